/*
 * Drives the config action's show and set subcommands against a database installed by
 * TestDatabase, on each backend added by addBackendRows. The tests check that show prints one line
 * per settings column with the mail password masked and binary or multi-line values rendered. They
 * also check that set stores normalized values, that a single refused assignment leaves the whole
 * row as it was, and how PASSWORD=- takes the mail password from standard input. The stored row is
 * read through db.settingsRow before and after each command, and outputs are split with lines().
 */
#include "data/Connection.h"
#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QSqlRecord>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// `input`: what the command reads on standard input (the mail password for PASSWORD=-).
CliRun config(const TestDatabase& db, const QStringList& arguments, const QByteArray& input = {})
{
    // The subcommand stays right after "config" and --dir goes between it and its assignments:
    // {"set","VOZ=Sim"} becomes config set --dir <folder> VOZ=Sim; an empty list gives config
    // --dir <folder>.
    return cli(QStringList{QStringLiteral("config")} + arguments.mid(0, 1) +
                   QStringList{QStringLiteral("--dir"), db.folder()} + arguments.mid(1),
               input);
}

QStringList lines(const QString& text)
{
    // Empty pieces, including the one after the final newline, are dropped, so the line count
    // equals the number of printed settings.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class CliConfig : public QObject {
    Q_OBJECT
private slots:
    void showHidesThePassword_data() { addBackendRows(); }
    void showHidesThePassword()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        // A password, a short binary value and a two-line memo are stored so that show must mask,
        // summarize and escape them respectively.
        own->execute(QStringLiteral("Moxcvar"), QStringLiteral("UPDATE Moxcvar SET PASSWORD = ?, LOGOACADEMIA1 = ?, MEMOINTRODUCAO = ?"),
                     {QStringLiteral("s3Gredo!"), QByteArray("\xFF\xD8\xFF\xE0 jpeg", 9), QStringLiteral("Linha 1\nLinha 2")});

        const CliRun run = config(db, {QStringLiteral("show")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(!run.out.contains(QStringLiteral("s3Gredo!")));
        const QStringList shown = lines(run.out);
        // show must print exactly one line per column of the settings row.
        QCOMPARE(shown.size(), db.settingsRow().size());
        // The binary column is shown by its kind and byte count, an empty column as a bare NAME=,
        // and the memo's newline as a literal backslash and n on one line.
        for (const char* line : {"PASSWORD=********", "PATH_AVALIA=Sim", "TEMPO_REAVALIACAO=6", "PRAZOAVALMED=12",
                                 "IdSMTP_UseTLS=utUseExplicitTLS", "VOZ_IMP=1", "IMC_1_2=0", "ACADEMIA=ACADEMIA TESTE",
                                 "LOGOACADEMIA1=(imagem JPEG, 9 bytes)", "VISTAFRENTE=", "MEMOINTRODUCAO=Linha 1\\nLinha 2"})
            QVERIFY2(shown.contains(QLatin1String(line)), line);
    }

    void setChangesTheRow_data() { addBackendRows(); }
    void setChangesTheRow()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // The column name is matched regardless of case and "04" is stored as 4; the mail password
        // comes from standard input, so it may hold '=' and spaces, as "a=b c" does.
        const CliRun run = config(db, {QStringLiteral("set"), QStringLiteral("PRAZOAVALMED=3"), QStringLiteral("tempo_reavaliacao=04"),
                                       QStringLiteral("SMTP_PROVEDOR=smtp.gmail.com * 587"), QStringLiteral("PASSWORD=-"),
                                       QStringLiteral("IdSMTP_UseTLS=utUseImplicitTLS"), QStringLiteral("VOZ=Não"),
                                       QStringLiteral("VOZ_IMP=0"), QStringLiteral("IMC_1_2=1")},
                                  "a=b c\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The password read from standard input must never be echoed in the output.
        QVERIFY(!run.out.contains(QStringLiteral("a=b c")));
        QVERIFY(lines(run.out).contains(QStringLiteral("TEMPO_REAVALIACAO=4")));
        const QStringList row = db.settingsRow();
        // settingsRow reports the TLS column as IDSMTP_USETLS, in upper case, even though set was
        // given IdSMTP_UseTLS.
        for (const char* value : {"PRAZOAVALMED=3", "TEMPO_REAVALIACAO=4", "SMTP_PROVEDOR=smtp.gmail.com * 587", "PASSWORD=a=b c",
                                  "IDSMTP_USETLS=utUseImplicitTLS", "VOZ=Não", "VOZ_IMP=0", "IMC_1_2=1"})
            QVERIFY2(row.contains(QString::fromUtf8(value)), value);

        // Companion mode takes its periods from the companion database.
        const CliRun companion = config(db, {QStringLiteral("set"), QStringLiteral("PATH_AVALIA=Não")});
        QCOMPARE(companion.exitCode, 0);
        // Setting only PATH_AVALIA=Não also prints both periods as 0, so set reports columns it
        // changed beyond the ones named.
        QCOMPARE(lines(companion.out), (QStringList{"PATH_AVALIA=Não", "PRAZOAVALMED=0", "TEMPO_REAVALIACAO=0"}));
    }

    // One refused value changes nothing, not even the values before it.
    void refusedValuesChangeNothing_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("assignments");
        QTest::addColumn<QString>("reason");
        for (const QString& backend : backends()) {
            // Each row is named "<backend>, <name>" and already holds the backend; the pointer
            // lets the remaining columns be streamed through *row(...).
            const auto row = [&](const char* name) { return &(QTest::addRow("%s, %s", qPrintable(backend), name) << backend); };
            *row("period 0") << QStringList{"CODIGOSEQ=Não", "PRAZOAVALMED=0"} << "PRAZOAVALMED aceita de 01 a 12 meses";
            *row("period 13") << QStringList{"TEMPO_REAVALIACAO=13"} << "TEMPO_REAVALIACAO aceita de 01 a 12 meses";
            *row("period not a number") << QStringList{"TEMPO_REAVALIACAO=+1"} << "TEMPO_REAVALIACAO aceita de 01 a 12 meses";
            *row("yes/no in lower case") << QStringList{"CODIGOSEQ=Não", "CAPTURA_WEB=sim"} << "CAPTURA_WEB aceita apenas Sim ou Não";
            *row("unknown TLS mode") << QStringList{"IdSMTP_UseTLS=STARTTLS"} << "IdSMTP_UseTLS aceita apenas utNoTLSSupport";
            *row("page flag") << QStringList{"VOZ_IMP=Sim"} << "VOZ_IMP aceita 0 ou 1";
            *row("BMI type") << QStringList{"IMC_1_2=2"} << "IMC_1_2 aceita 0 (Simples) ou 1";
            *row("text too long") << QStringList{"NOME_PROVEDOR=" + QString(41, QLatin1Char('A'))} << "NOME_PROVEDOR aceita no máximo 40";
            *row("unknown column") << QStringList{"CODIGOSEQ=Não", "COR=azul"} << "COR não é uma configuração";
            *row("picture") << QStringList{"LOGOACADEMIA1=x"} << "LOGOACADEMIA1 não é uma configuração";
            *row("mail password as an argument") << QStringList{"CODIGOSEQ=Não", "PASSWORD=segredo"} << "use PASSWORD=-";
            *row("own register needs the medical period first")
                << QStringList{"PATH_AVALIA=Não", "CODIGOSEQ=Não"} << "";
        }
    }
    void refusedValuesChangeNothing()
    {
        QFETCH(QString, backend);
        QFETCH(QStringList, assignments);
        QFETCH(QString, reason);
        TestDatabase db(backend);
        db.install();
        if (reason.isEmpty()) {
            // A row written in companion mode, switched back without its periods.
            QCOMPARE(config(db, {QStringLiteral("set"), QStringLiteral("PATH_AVALIA=Não")}).exitCode, 0);
            assignments = QStringList{"PATH_AVALIA=Sim", "CODIGOSEQ=Não"};
            reason = QStringLiteral("Nºde meses Reavaliação não pode ser (0) zero ! Médica (PRAZOAVALMED)");
        }
        const QStringList before = db.settingsRow();
        const CliRun run = config(db, QStringList{QStringLiteral("set")} + assignments);
        // Every refusal exits with 2, names its reason on standard error, prints nothing on
        // standard output and leaves the row equal to before.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(reason), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QCOMPARE(db.settingsRow(), before);
    }

    // Standard input that brings no password changes nothing; only PASSWORD= with no
    // value erases the one stored.
    void passwordIsErasedOnlyWhenAskedTo()
    {
        TestDatabase db(Sqlite);
        db.install();
        // A known password is stored first so the failed runs below can be seen not to erase it.
        QCOMPARE(config(db, {QStringLiteral("set"), QStringLiteral("PASSWORD=-")}, "s3Gredo!\n").exitCode, 0);
        // Both an empty standard input and a lone newline count as bringing no password.
        for (const QByteArray& input : {QByteArray(), QByteArray("\n")}) {
            const CliRun run = config(db, {QStringLiteral("set"), QStringLiteral("PASSWORD=-")}, input);
            QCOMPARE(run.exitCode, 2);
            QVERIFY2(run.err.contains(QStringLiteral("a entrada padrão não trouxe a senha do e-mail")), qPrintable(run.err));
            QVERIFY(db.settingsRow().contains(QStringLiteral("PASSWORD=s3Gredo!")));
        }
        // PASSWORD= with nothing after it differs from PASSWORD=-: it clears the stored value
        // without reading standard input.
        const CliRun erased = config(db, {QStringLiteral("set"), QStringLiteral("PASSWORD=")});
        QVERIFY2(erased.exitCode == 0, qPrintable(erased.err));
        // QStringList::contains matches a whole entry, so this requires the stored password to be
        // exactly empty.
        QVERIFY(db.settingsRow().contains(QStringLiteral("PASSWORD=")));
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no action") << QStringList{};
        QTest::newRow("unknown action") << QStringList{"list"};
        QTest::newRow("set without values") << QStringList{"set"};
        QTest::newRow("value without column") << QStringList{"set", "=Sim"};
        QTest::newRow("show with values") << QStringList{"show", "VOZ=Sim"};
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        TestDatabase db(Sqlite);
        db.install();
        const CliRun run = config(db, arguments);
        // Each malformed request exits with 1 and prints nothing on standard output.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_MAIN(CliConfig)
#include "tst_cli_config.moc"
