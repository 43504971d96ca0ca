/*
 * Checks the `calc` command. It takes a protocol, sex, age, options and COLUMN=VALUE measures, and
 * prints the computed columns as one line of JSON. initTestCase makes one data folder with `init`,
 * and every table-driven test shares it. Each worked example runs twice, against that folder and
 * with no `--dir`, and the output must equal `json()` of the expected map. Refusals are split by
 * status: 2 for values the protocol rejects, with every message line compared; 1 for malformed
 * command lines; 3 for a folder without a database. classifiesWithTheTablesOfTheDatabase edits the
 * tables of its own folder to show that the classification follows them.
 */
#include "data/Connection.h"
#include "data/DataLink.h"

#include "support/CliRun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;
using kelvora::test::cli;
using kelvora::test::CliRun;

namespace {

// A data folder with a database made by `kelvora-cli init`.
QString initialised(const QTemporaryDir& dir)
{
    // The database goes in a subfolder that `init` creates inside the temporary folder.
    const QString folder = dir.filePath(QStringLiteral("dados"));
    // `init` reads the answer "MESTR1\n" from standard input; qFatal stops the whole run, since no
    // test can go on without the folder.
    const CliRun init = cli({"init", "--dir", folder, "--gym", "ACADEMIA"}, "MESTR1\n");
    if (init.exitCode != 0)
        qFatal("init failed: %s", qPrintable(init.err));
    return folder;
}

// The JSON text `kelvora-cli calc` prints for these columns (keys sorted, shortest numbers).
QString json(const QVariantMap& columns)
{
    // QJsonObject keeps its keys sorted and Compact output has no spaces, so the comparison holds
    // byte for byte, trailing newline included.
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(columns)).toJson(QJsonDocument::Compact)) + '\n';
}

} // namespace

class CliCalc : public QObject {
    Q_OBJECT
private:
    // Owned by the test object, so the folder lasts across all test functions and is removed with
    // the object.
    QTemporaryDir m_dir;
    QString m_folder;

private slots:
    // initTestCase runs once before the other slots, so every test function sees the same
    // initialised folder.
    void initTestCase() { m_folder = initialised(m_dir); }

    void reproducesTheWorkedExamples_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QVariantMap>("printed");
        // The weights follow from fat percent: 80 × 13.62 % = 10.896, which prints as 10.9; lean
        // is 80 − 10.9 = 69.1; ideal is 69.1 / (1 − 0.15) = 81.29.
        QTest::newRow("pollock 3, man of 30")
            << QStringList{"pollock3", "--sex", "M", "--age", "30", "G_PESO=80", "G_ALTURA=180", "G_PEITORAL=10",
                           "G_ABDOMEM=20", "G_COXA=15", "G_3DOBRASGORDURA_IDEAL=15"}
            << QVariantMap{{"G_3DOBRASGORDURA_A", 13.62}, {"G_3DOBRASGORDURA_FAIXA", "12% a 15 %"},
                           {"G_3DOBRASGORDURA_M", "Bom"}, {"G_3DOBRASPESO_GORDO", 10.9},
                           {"G_3DOBRASPESO_MAGRO", 69.1}, {"G_3DOBRASPESO_IDEAL", 81.29},
                           {"G_3DOBRASGORDURA_IDEAL", 15}, {"G_TIPOPROTOCOLO", "3XXXXXXXXX"}};
        // Both decimal forms are accepted, 60.0 and 165,5. Fat is 60 × 23.82 % = 14.29, lean is
        // 45.71, and 45.71 / 0.80 gives an ideal of 57.14.
        QTest::newRow("pollock 3, woman of 25, decimal points")
            << QStringList{"pollock3", "--sex", "F", "--age", "25", "G_PESO=60.0", "G_ALTURA=165,5", "G_TRICIPES=20",
                           "G_SUPRAILIACA=20", "G_COXA=20", "G_3DOBRASGORDURA_IDEAL=20"}
            << QVariantMap{{"G_3DOBRASGORDURA_A", 23.82}, {"G_3DOBRASGORDURA_FAIXA", "23% a 25 %"},
                           {"G_3DOBRASGORDURA_M", "Média"}, {"G_3DOBRASPESO_GORDO", 14.29},
                           {"G_3DOBRASPESO_MAGRO", 45.71}, {"G_3DOBRASPESO_IDEAL", 57.14},
                           {"G_3DOBRASGORDURA_IDEAL", 20}, {"G_TIPOPROTOCOLO", "3XXXXXXXXX"}};
        // 62 × 24.05 % = 14.91, so lean is 47.09, and 47.09 / 0.78 gives an ideal of 60.37.
        QTest::newRow("pollock 7, woman of 35")
            << QStringList{"pollock7", "--sex", "F", "--age", "35", "G_PESO=62", "G_ALTURA=165", "G_SUBESCAPULAR=20",
                           "G_TRICIPES=10", "G_PEITORAL=10", "G_AXILARMEDIA=20", "G_SUPRAILIACA=20",
                           "G_ABDOMEM=20", "G_COXA=20", "G_7DOBRASGORDURA_IDEAL=22"}
            << QVariantMap{{"G_7DOBRASGORDURA_A", 24.05}, {"G_7DOBRASGORDURA_FAIXA", "24% a 25 %"},
                           {"G_7DOBRASGORDURA_M", "Média"}, {"G_7DOBRASPESO_GORDO", 14.91},
                           {"G_7DOBRASPESO_MAGRO", 47.09}, {"G_7DOBRASPESO_IDEAL", 60.37},
                           {"G_7DOBRASGORDURA_IDEAL", 22}, {"G_TIPOPROTOCOLO", "X7XXXXXXXX"}};
        // No ideal fat is given, so 17 comes from his band; the ideal weight is 71.5 / 0.83 =
        // 86.14.
        QTest::newRow("pollock 7, man of 40, ideal fat of his band")
            << QStringList{"pollock7", "--sex", "M", "--age", "40", "G_PESO=85", "G_ALTURA=175", "G_SUBESCAPULAR=15",
                           "G_TRICIPES=10", "G_PEITORAL=15", "G_AXILARMEDIA=15", "G_SUPRAILIACA=15",
                           "G_ABDOMEM=20", "G_COXA=10"}
            << QVariantMap{{"G_7DOBRASGORDURA_A", 15.88}, {"G_7DOBRASGORDURA_FAIXA", "15% a 18 %"},
                           {"G_7DOBRASGORDURA_M", "Bom"}, {"G_7DOBRASPESO_GORDO", 13.5},
                           {"G_7DOBRASPESO_MAGRO", 71.5}, {"G_7DOBRASPESO_IDEAL", 86.14},
                           {"G_7DOBRASGORDURA_IDEAL", 17}, {"G_TIPOPROTOCOLO", "X7XXXXXXXX"}};
        // Same input as the row above plus `--mode alteracao`: the band text is unchanged, but the
        // ideal fat becomes 14, giving 71.5 / 0.86 = 83.14.
        QTest::newRow("pollock 7, change mode takes the first band")
            << QStringList{"pollock7", "--sex", "M", "--age", "40", "--mode", "alteracao", "G_PESO=85", "G_ALTURA=175",
                           "G_SUBESCAPULAR=15", "G_TRICIPES=10", "G_PEITORAL=15", "G_AXILARMEDIA=15",
                           "G_SUPRAILIACA=15", "G_ABDOMEM=20", "G_COXA=10"}
            << QVariantMap{{"G_7DOBRASGORDURA_A", 15.88}, {"G_7DOBRASGORDURA_FAIXA", "15% a 18 %"},
                           {"G_7DOBRASGORDURA_M", "Bom"}, {"G_7DOBRASPESO_GORDO", 13.5},
                           {"G_7DOBRASPESO_MAGRO", 71.5}, {"G_7DOBRASPESO_IDEAL", 83.14},
                           {"G_7DOBRASGORDURA_IDEAL", 14}, {"G_TIPOPROTOCOLO", "X7XXXXXXXX"}};
        // 70 × 14.5 % = 10.15, so lean is 59.85, and 59.85 / 0.85 gives an ideal of 70.41.
        QTest::newRow("faulkner")
            << QStringList{"faulkner", "--sex", "F", "--age", "50", "G_PESO=70", "G_ALTURA=170", "G_SUBESCAPULAR=10",
                           "G_TRICIPES=12", "G_SUPRAILIACA=15", "G_ABDOMEM=20", "G_FAULKNERGORDURA_IDEAL=15"}
            << QVariantMap{{"G_FAULKNER_GORDURA", 14.5}, {"G_FAULKNERPESO_GORDO", 10.15},
                           {"G_FAULKNERPESO_MAGRO", 59.85}, {"G_FAULKNERPESO_IDEAL", 70.41},
                           {"G_FAULKNERGORDURA_IDEAL", 15}, {"G_TIPOPROTOCOLO", "XXXXXFXXXX"}};
        // Slaughter prints no ideal weight, and it echoes G_TIPOIDADECRIANCA back as the string
        // "2"; the fat weight is 40 × 15.79 % = 6.32.
        QTest::newRow("slaughter, white pubertal boy")
            << QStringList{"slaughter", "--sex", "M", "--age", "12", "G_SUBESCAPULAR=8", "G_TRICIPES=10",
                           "G_PESO=40", "G_TIPOIDADECRIANCA=2"}
            << QVariantMap{{"G_CRIANCAGORDURA_A", 15.79}, {"G_CRIANCAGORDURA_FAIXA", "10,01% a 20%"},
                           {"G_CRIANCAGORDURA_M", "Ótima"}, {"G_CRIANCAPESO_GORDO", 6.32},
                           {"G_CRIANCAPESO_MAGRO", 33.68}, {"G_TIPOIDADECRIANCA", "2"},
                           {"G_TIPOPROTOCOLO", "XXXCXXXXXX"}};
        // The same measures with `--race Parda` give 13.99 % instead of 15.79 %, so the race
        // changes the equation.
        QTest::newRow("slaughter, boy of race Parda")
            << QStringList{"slaughter", "--sex", "M", "--age", "12", "--race", "Parda", "G_SUBESCAPULAR=8",
                           "G_TRICIPES=10", "G_PESO=40", "G_TIPOIDADECRIANCA=2"}
            << QVariantMap{{"G_CRIANCAGORDURA_A", 13.99}, {"G_CRIANCAGORDURA_FAIXA", "10,01% a 20%"},
                           {"G_CRIANCAGORDURA_M", "Ótima"}, {"G_CRIANCAPESO_GORDO", 5.6},
                           {"G_CRIANCAPESO_MAGRO", 34.4}, {"G_TIPOIDADECRIANCA", "2"},
                           {"G_TIPOPROTOCOLO", "XXXCXXXXXX"}};
        QTest::newRow("slaughter, girl")
            << QStringList{"slaughter", "--sex", "F", "--age", "12", "G_SUBESCAPULAR=8", "G_TRICIPES=10",
                           "G_PESO=40", "G_TIPOIDADECRIANCA=1"}
            << QVariantMap{{"G_CRIANCAGORDURA_A", 17.23}, {"G_CRIANCAGORDURA_FAIXA", "15,01% a 25 %"},
                           {"G_CRIANCAGORDURA_M", "Ótima"}, {"G_CRIANCAPESO_GORDO", 6.89},
                           {"G_CRIANCAPESO_MAGRO", 33.11}, {"G_TIPOIDADECRIANCA", "1"},
                           {"G_TIPOPROTOCOLO", "XXXCXXXXXX"}};
        // 35 × 16.01 % = 5.60, so lean is 29.4, and 29.4 / 0.85 gives an ideal of 34.59.
        QTest::newRow("lohman, boy of 10")
            << QStringList{"lohman", "--sex", "M", "--age", "10", "G_PESO=35", "G_ALTURA=140", "G_SUBESCAPULAR=8",
                           "G_TRICIPES=10", "G_LOHMANGORDURA_IDEAL=15"}
            << QVariantMap{{"G_LOHMAN_GORDURA", 16.01}, {"G_LOHMANPESO_GORDO", 5.6},
                           {"G_LOHMANPESO_MAGRO", 29.4}, {"G_LOHMANPESO_IDEAL", 34.59},
                           {"G_LOHMANGORDURA_IDEAL", 15}, {"G_TIPOPROTOCOLO", "XXXXXXLXXX"}};
        // 65 × 40.65 % = 26.42, so lean is 38.58, and 38.58 / 0.75 gives an ideal of 51.44.
        QTest::newRow("tran & weltman, 65 years")
            << QStringList{"tran-weltman", "--sex", "F", "--age", "65", "G_PESO=65", "G_ALTURA=160",
                           "G_TRANABDOMEM1=90", "G_TRANABDOMEM2=92", "G_QUADRIL=100", "G_TRANGORDURA_IDEAL=25"}
            << QVariantMap{{"G_TRAN_GORDURA", 40.65}, {"G_TRANPESO_GORDO", 26.42},
                           {"G_TRANPESO_MAGRO", 38.58}, {"G_TRANPESO_IDEAL", 51.44},
                           {"G_TRANGORDURA_IDEAL", 25}, {"G_TIPOPROTOCOLO", "XXXXXXXTXX"}};
        // The height is given in centimetres: 70 / 1.75² = 22.86.
        QTest::newRow("body-mass index, simple table")
            << QStringList{"bmi", "--sex", "M", "--age", "30", "G_PESO=70", "G_ALTURA=175"}
            << QVariantMap{{"G_IMCVALOR", 22.86}, {"G_IMCRESULTADO", "Peso normal"},
                           {"G_TIPOPROTOCOLO", "XXIXXXXXXX"}};
        // IMC_1_2=1 selects the other table; with IMC_1_2=0, the same 25.71 classifies as "Acima
        // do peso", as classifiesWithTheTablesOfTheDatabase shows.
        QTest::newRow("body-mass index, survey table")
            << QStringList{"bmi", "--sex", "F", "--age", "30", "IMC_1_2=1", "G_PESO=70", "G_ALTURA=165"}
            << QVariantMap{{"G_IMCVALOR", 25.71}, {"G_IMCRESULTADO", "Peso normal"},
                           {"G_TIPOPROTOCOLO", "XXIXXXXXXX"}};
        // In every example, G_TIPOPROTOCOLO has the protocol's own mark at its own position and X
        // everywhere else.
        QTest::newRow("waist-hip, man of 45")
            << QStringList{"waist-hip", "--sex", "M", "--age", "45", "G_CINTURA=90", "G_QUADRIL=100"}
            << QVariantMap{{"G_CINTURA_QUADRIL_VALOR", 0.9}, {"G_RESULTADO_CINTURA", "Risco Moderado"},
                           {"G_TIPOPROTOCOLO", "XXXXQXXXXX"}};
        // 78.5 / 100 = 0.785 must print as 0.78, not 0.79.
        QTest::newRow("waist-hip, halfway ratio")
            << QStringList{"waist-hip", "--sex", "F", "--age", "25", "G_CINTURA=78,5", "G_QUADRIL=100"}
            << QVariantMap{{"G_CINTURA_QUADRIL_VALOR", 0.78}, {"G_RESULTADO_CINTURA", "Risco Alto"},
                           {"G_TIPOPROTOCOLO", "XXXXQXXXXX"}};
    }
    void reproducesTheWorkedExamples()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QVariantMap, printed);
        // The database made by init and the data shipped with the program agree.
        for (const QStringList& where : {QStringList{"--dir", m_folder}, QStringList{}}) {
            // The empty `where` list leaves out `--dir`, so the second run uses the data shipped
            // with the program.
            const CliRun run = cli(QStringList{"calc"} + arguments + where);
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QCOMPARE(run.out, json(printed));
        }
    }

    void refusalsExitWithStatus2_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("messageLines");
        // Height is the divisor of the body-mass index, so a zero written with a comma must be
        // refused, not computed.
        QTest::newRow("height 0,0 for the body-mass index")
            << QStringList{"bmi", "--sex", "M", "--age", "30", "G_PESO=70", "G_ALTURA=0,0"}
            << QStringList{"Dado INCORRETO !", "Valor", "Campo: G_ALTURA"};
        QTest::newRow("hip 0,0 for the waist-hip ratio")
            << QStringList{"waist-hip", "--sex", "M", "--age", "45", "G_CINTURA=90", "G_QUADRIL=0,0"}
            << QStringList{"Dado INCORRETO !", "Valor", "Campo: G_QUADRIL"};
        // An ideal fat of 100 would make the ideal weight lean / (1 − 1.00), a division by zero.
        QTest::newRow("ideal fat 100")
            << QStringList{"faulkner", "--sex", "M", "--age", "30", "G_FAULKNERGORDURA_IDEAL=100", "G_PESO=70",
                           "G_ALTURA=170", "G_SUBESCAPULAR=10", "G_TRICIPES=12", "G_SUPRAILIACA=15", "G_ABDOMEM=20"}
            << QStringList{"Dado INCORRETO !", "Valor", "Campo: G_FAULKNERGORDURA_IDEAL"};
        // An omitted G_PESO is refused the same way as a bad value.
        QTest::newRow("empty weight for tran & weltman")
            << QStringList{"tran-weltman", "--sex", "M", "--age", "65", "G_ALTURA=160", "G_TRANABDOMEM1=90",
                           "G_TRANABDOMEM2=92", "G_QUADRIL=100"}
            << QStringList{"Dado INCORRETO !", "Valor", "Campo: G_PESO"};
        // A missing maturation stage gets its own message, not the generic value refusal.
        QTest::newRow("no maturation stage")
            << QStringList{"slaughter", "--sex", "M", "--age", "12", "G_SUBESCAPULAR=8", "G_TRICIPES=10", "G_PESO=40"}
            << QStringList{"Faixa de Idade Inválida!", "Campo: G_TIPOIDADECRIANCA"};
        // A Lohman age of 6 falls outside the table's bands, so no result is found.
        QTest::newRow("lohman at six")
            << QStringList{"lohman", "--sex", "F", "--age", "6", "G_PESO=25", "G_ALTURA=120", "G_SUBESCAPULAR=8",
                           "G_TRICIPES=10"}
            << QStringList{"Nenhum resultado encontrado !", "Fora Faixa"};
        // No measures are given at all, so the age rule is checked before any of them.
        QTest::newRow("outside a hard age rule")
            << QStringList{"tran-weltman", "--sex", "M", "--age", "61"}
            << QStringList{"Idade não considerada para este protocolo!", "Entre 62 e 79 anos!"};
        // Absurd measures: what no body has is refused, never printed as a result.
        const QStringList refusedResult{"Dado INCORRETO !", "Valor"};
        QTest::newRow("pollock 3, three skinfolds of 999999 (fat below 0 %)")
            << QStringList{"pollock3", "--sex", "M", "--age", "30", "G_PESO=80", "G_ALTURA=180", "G_PEITORAL=999999",
                           "G_ABDOMEM=999999", "G_COXA=999999", "G_3DOBRASGORDURA_IDEAL=15"}
            << refusedResult;
        QTest::newRow("pollock 7, a thigh of 999999")
            << QStringList{"pollock7", "--sex", "F", "--age", "35", "G_PESO=62", "G_ALTURA=165", "G_SUBESCAPULAR=20",
                           "G_TRICIPES=22", "G_PEITORAL=12", "G_AXILARMEDIA=14", "G_SUPRAILIACA=18", "G_ABDOMEM=25",
                           "G_COXA=999999", "G_7DOBRASGORDURA_IDEAL=20"}
            << refusedResult;
        QTest::newRow("faulkner, a fat of 100 % or more")
            << QStringList{"faulkner", "--sex", "F", "--age", "50", "G_PESO=70", "G_ALTURA=170", "G_SUBESCAPULAR=10",
                           "G_TRICIPES=12", "G_SUPRAILIACA=15", "G_ABDOMEM=999", "G_FAULKNERGORDURA_IDEAL=20"}
            << refusedResult;
        QTest::newRow("slaughter, a girl's skinfolds of 9999")
            << QStringList{"slaughter", "--sex", "F", "--age", "12", "G_SUBESCAPULAR=9999", "G_TRICIPES=9999",
                           "G_PESO=40", "G_TIPOIDADECRIANCA=2"}
            << refusedResult;
        QTest::newRow("lohman, skinfolds of 999")
            << QStringList{"lohman", "--sex", "M", "--age", "10", "G_PESO=35", "G_ALTURA=140", "G_SUBESCAPULAR=999",
                           "G_TRICIPES=999", "G_LOHMANGORDURA_IDEAL=15"}
            << refusedResult;
        QTest::newRow("tran & weltman, abdomens of 9999")
            << QStringList{"tran-weltman", "--sex", "F", "--age", "65", "G_PESO=65", "G_ALTURA=160",
                           "G_TRANABDOMEM1=9999", "G_TRANABDOMEM2=9999", "G_QUADRIL=100", "G_TRANGORDURA_IDEAL=25"}
            << refusedResult;
        // A nonzero but implausible height is refused with a hint of the expected form, so the
        // check covers the value's range and not only zero.
        QTest::newRow("body-mass index, a height of 5 cm")
            << QStringList{"bmi", "--sex", "M", "--age", "30", "G_PESO=80", "G_ALTURA=5"}
            << QStringList{"Dado INCORRETO !", "Valor Ex.: 171,5 ", "Campo: G_ALTURA"};
        // A height in metres is refused like 5 cm, so no conversion from metres is made.
        QTest::newRow("pollock 3, a height in metres")
            << QStringList{"pollock3", "--sex", "M", "--age", "30", "G_PESO=80", "G_ALTURA=1,80", "G_PEITORAL=10",
                           "G_ABDOMEM=20", "G_COXA=15", "G_3DOBRASGORDURA_IDEAL=15"}
            << QStringList{"Dado INCORRETO !", "Valor Ex.: 171,5 ", "Campo: G_ALTURA"};
    }
    void refusalsExitWithStatus2()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, messageLines);
        const CliRun run = cli(QStringList{"calc", "--dir", m_folder} + arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        // Lines starting with QStandardPaths are dropped so that only the program's own message
        // lines are compared, in order and exactly.
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("QStandardPaths")); });
        QCOMPARE(lines, messageLines);
    }

    void badOptionsExitWithStatus1_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown protocol") << QStringList{"jackson", "--sex", "M", "--age", "30"} << "jackson";
        QTest::newRow("no protocol") << QStringList{"--sex", "M", "--age", "30"} << "Protocolo";
        QTest::newRow("no sex") << QStringList{"bmi", "--age", "30"} << "--sex";
        QTest::newRow("age not a number") << QStringList{"bmi", "--sex", "M", "--age", "trinta"} << "--age";
        QTest::newRow("unknown mode") << QStringList{"bmi", "--sex", "M", "--age", "30", "--mode", "exclusao"} << "--mode";
        QTest::newRow("unknown race") << QStringList{"slaughter", "--sex", "M", "--age", "12", "--race", "Azul"} << "--race";
        QTest::newRow("not a Corporal column") << QStringList{"bmi", "--sex", "M", "--age", "30", "A_PESO=70"} << "A_PESO=70";
        QTest::newRow("not COLUMN=VALUE") << QStringList{"bmi", "--sex", "M", "--age", "30", "70"} << "\"70\"";
        QTest::newRow("unknown option") << QStringList{"bmi", "--sex", "M", "--age", "30", "--peso", "70"} << "peso";
        // Column names match regardless of case, so `g_peso` repeats G_PESO and is named as that
        // column.
        QTest::newRow("a column twice")
            << QStringList{"bmi", "--sex", "M", "--age", "30", "G_PESO=70", "G_ALTURA=175", "g_peso=80"}
            << "\"g_peso=80\": a coluna G_PESO foi dada mais de uma vez.";
        // IMC_1_2 is a setting, not a measure, but a repeat of it is refused in the same way.
        QTest::newRow("the table setting twice")
            << QStringList{"bmi", "--sex", "M", "--age", "30", "IMC_1_2=0", "IMC_1_2=1"}
            << "a coluna IMC_1_2 foi dada mais de uma vez.";
    }
    void badOptionsExitWithStatus1()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliRun run = cli(QStringList{"calc"} + arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Every usage error also prints the usage text, which mentions COLUNA=VALOR.
        QVERIFY(run.err.contains(QLatin1String("COLUNA=VALOR")));
        QVERIFY(run.out.isEmpty());
    }

    void classifiesWithTheTablesOfTheDatabase()
    {
        QTemporaryDir dir;
        const QString folder = initialised(dir);
        {
            // The connection reads its link from Kelvora.udl and lives only inside this block, so
            // it is closed before the command runs.
            Connection own(Connection::Kelvora, DataLinkFile::read(folder + "/Kelvora.udl"), folder);
            own.open();
            own.execute("GorduraHomem", "UPDATE GorduraHomem SET NIVEL = 'Bom na academia' WHERE NIVEL = 'Bom'");
            // Band 2 is the one that covers this man's 13.62 %, so the next checks see the new
            // default ideal of 12.
            own.execute("FaixaGordura", "UPDATE FaixaGordura SET HOMEM_DEFAULT = '12' WHERE FAIXA = 2");
            own.execute("Moxcvar", "UPDATE Moxcvar SET IMC_1_2 = '1'");
        }
        const QStringList pollock{"calc", "pollock3", "--sex", "M", "--age", "30", "G_PESO=80", "G_ALTURA=180",
                                  "G_PEITORAL=10", "G_ABDOMEM=20", "G_COXA=15"};
        // No ideal fat is given, so the edited band default of 12 applies: 69.1 / 0.88 = 78.52.
        const QJsonObject own = QJsonDocument::fromJson(cli(pollock + QStringList{"--dir", folder}).out.toUtf8()).object();
        QCOMPARE(own.value("G_3DOBRASGORDURA_M").toString(), QStringLiteral("Bom na academia"));
        QCOMPARE(own.value("G_3DOBRASGORDURA_IDEAL").toInt(), 12);
        QCOMPARE(own.value("G_3DOBRASPESO_IDEAL").toDouble(), 78.52);
        // Without `--dir`, the shipped tables still give "Bom" and a default of 16, so the edits
        // stayed in the folder's database.
        const QJsonObject shipped = QJsonDocument::fromJson(cli(pollock).out.toUtf8()).object();
        QCOMPARE(shipped.value("G_3DOBRASGORDURA_M").toString(), QStringLiteral("Bom"));
        QCOMPARE(shipped.value("G_3DOBRASGORDURA_IDEAL").toInt(), 16);

        // The body-mass-index table follows the database's setting unless IMC_1_2 is given.
        const QStringList bmi{"calc", "bmi", "--dir", folder, "--sex", "F", "--age", "30", "G_PESO=70", "G_ALTURA=165"};
        const auto category = [](const CliRun& run) {
            return QJsonDocument::fromJson(run.out.toUtf8()).object().value("G_IMCRESULTADO").toString();
        };
        // The database setting, now 1, chooses "Peso normal"; IMC_1_2=0 on the command line
        // overrides it and gives "Acima do peso".
        QCOMPARE(category(cli(bmi)), QStringLiteral("Peso normal"));
        QCOMPARE(category(cli(bmi + QStringList{"IMC_1_2=0"})), QStringLiteral("Acima do peso"));
    }

    void folderWithoutDatabaseExitsWithStatus3()
    {
        QTemporaryDir empty;
        // An empty folder has no Kelvora.udl, which ends the run in status 3 with a message naming
        // that file.
        const CliRun run = cli({"calc", "bmi", "--dir", empty.path(), "--sex", "M", "--age", "30", "G_PESO=70", "G_ALTURA=175"});
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(QLatin1String("Kelvora.udl")), qPrintable(run.err));
    }

    void helpDocumentsTheCommand()
    {
        const CliRun overview = cli({"--help"});
        QVERIFY(overview.out.contains(QLatin1String("calc")));
        const CliRun help = cli({"calc", "--help"});
        QCOMPARE(help.exitCode, 0);
        // Each option, protocol and special column must appear in the `calc` help text.
        for (const char* text : {"--dir", "--sex", "--age", "--mode", "--race", "COLUNA=VALOR", "pollock3", "pollock7",
                                 "faulkner", "slaughter", "lohman", "tran-weltman", "bmi", "waist-hip", "IMC_1_2",
                                 "G_TIPOIDADECRIANCA"})
            QVERIFY2(help.out.contains(QLatin1String(text)), text);
    }
};

QTEST_GUILESS_MAIN(CliCalc)
#include "tst_cli_calc.moc"
