/*
 * Implements the companion command, which has two actions: status and seed. runCompanion parses
 * the options, resolves the data folder and checks that it exists. For status, reportStatus runs
 * for Brandel and then for Corvun. For seed, runCompanion validates --students and --seed and
 * passes them to seed. Both paths open a database through openCompanion, which builds a Connection
 * from that database's data-link file in the folder and then opens it. Status prints where each
 * database is and what it holds. Seed refuses to overwrite existing students unless --replace is
 * given, then fills both databases through SampleCompanionData.
 */
#include "cli/CliCommand.h"
#include "cli/SampleCompanionData.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "data/DataLink.h"
#include "domain/Clock.h"

#include <QCommandLineParser>
#include <QDir>

namespace kelvora::cli {

namespace {

// Pairs a connection role with its data-link file name and the caption status prints; Brandel and
// Corvun below are the two instances the command uses.
struct CompanionDatabase {
    QString role;
    const char* dataLinkFile;
    const char* caption;
};
const CompanionDatabase Brandel{Connection::Brandel, DataLinkFile::Brandel,
                                "Brandel (gestão da academia)"};
const CompanionDatabase Corvun{Connection::Corvun, DataLinkFile::Corvun, "Corvun (treinos)"};

// Both callers run this inside a try that catches ConfigError and DataError, so a failure to build
// or open the connection is reported there and not here.
std::unique_ptr<Connection> openCompanion(const CompanionDatabase& database, const QString& folder)
{
    auto connection =
        Connection::fromFile(database.role, folder, QLatin1String(database.dataLinkFile));
    connection->open();
    return connection;
}

// Reads the first column of the first row as an int, and gives 0 when the query returns no row;
// the table name goes to select alongside the SQL.
int count(const Connection& connection, const QString& table, const QString& sql,
          const QVariantList& params = {})
{
    ResultRows query = connection.select(table, sql, params);
    return query.next() ? query.value(0).toInt() : 0;
}

// What a companion database holds, as lines for people to read.
QStringList contents(const CompanionDatabase& database, const Connection& connection)
{
    // Corvun gets one line: the number of distinct (MATRICULA, TREINO, DATA) triples in TREINO, so
    // a sheet counts once however many exercise rows it has. For example, routines A and B on one
    // date, with 6 rows each, count as 2.
    if (database.role == Connection::Corvun)
        return {QStringLiteral("fichas de treino: %1")
                    .arg(count(connection, QStringLiteral("TREINO"),
                               QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT MATRICULA, "
                                              "TREINO, DATA FROM TREINO) fichas")))};
    const QDate today = Clock::today();
    // Uses a half-open window [today, today+1) on each table, so any time on today's date matches.
    // UNION counts a student booked in both tables once. The four parameters bind in order as
    // today, tomorrow, today, tomorrow.
    const QString scheduled = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT MATRICULA FROM AgendadoFuncional WHERE DATA >= ? AND DATA < "
        "? "
        "UNION SELECT MATRICULA FROM AgendadoMedica WHERE DATA >= ? AND DATA < ?) hoje");
    // Brandel gets two lines: registered and active student counts, then the students scheduled
    // today.
    return {QStringLiteral("alunos: %1 (ativos: %2)")
                .arg(count(connection, QStringLiteral("Alunos"),
                           QStringLiteral("SELECT COUNT(*) FROM Alunos")))
                .arg(count(connection, QStringLiteral("AlunosAtivos"),
                           QStringLiteral("SELECT COUNT(*) FROM AlunosAtivos"))),
            QStringLiteral("agendados hoje: %1")
                .arg(count(connection, QStringLiteral("AgendadoFuncional"), scheduled,
                           {today, today.addDays(1), today, today.addDays(1)}))};
}

// One database's part of the status; false when it cannot be reached.
bool reportStatus(const CompanionDatabase& database, const QString& folder)
{
    // The caption goes out before anything can fail, so both the success line and the failure line
    // continue it.
    out() << database.caption << ": ";
    // Declared outside the try so the DataError handler can print it; it stays empty when reading
    // the data-link file itself is what threw.
    QString where;
    try {
        where = DataLinkFile::read(QDir(folder).filePath(QLatin1String(database.dataLinkFile)))
                    .location(folder);
        // The contents are gathered before "acessível" is printed, so a failing query lands in a
        // catch and never follows a half-printed success line.
        const auto connection = openCompanion(database, folder);
        const QStringList lines = contents(database, *connection);
        out() << "acessível — " << where << '\n';
        for (const QString& line : lines)
            out() << "  " << line << '\n';
        return true;
    } catch (const ConfigError& error) {
        out() << "inacessível — " << error.message() << '\n';
    } catch (const DataError& error) {
        out() << "inacessível — " << where << ": " << error.messageText() << ' ' << error.table()
              << '\n';
    }
    return false;
}

// Opens both connections before checking anything, so a database that cannot be reached stops the
// command before either one is written.
int seed(const QString& folder, int students, quint32 seedValue, bool replace)
{
    try {
        const auto brandel = openCompanion(Brandel, folder);
        const auto corvun = openCompanion(Corvun, folder);
        // Only Brandel's Alunos table is checked; whatever Corvun holds is replaced without
        // asking.
        if (!replace && SampleCompanionData::holdsStudents(*brandel)) {
            err() << "Os bancos companheiros já têm alunos; use --replace para substituí-los.\n";
            return ExitRefused;
        }
        // The same student count, seed and date give the same data, since every value comes from a
        // generator seeded with seedValue.
        SampleCompanionData::fill(*brandel, *corvun, {students, seedValue, Clock::today()});
    } catch (const ConfigError& error) {
        err() << error.message() << '\n';
        return ExitFailed;
    } catch (const DataError& error) {
        return databaseFailure(error);
    }
    out() << "Dados de exemplo gravados: " << students << " alunos.\n";
    return ExitOk;
}

} // namespace

int runCompanion(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Bancos companheiros (gestão da academia e treinos).\n"
        "  seed    preenche os bancos substitutos com dados de exemplo reproduzíveis\n"
        "  status  diz se cada banco companheiro responde, onde está e o que contém"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("ação"), QStringLiteral("seed ou status"));
    const QCommandLineOption dir = dataFolderOption();
    const QCommandLineOption students(QStringLiteral("students"),
                                      QStringLiteral("seed: quantos alunos (1 a 100000)."),
                                      QStringLiteral("N"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("seed: semente dos dados (padrão 1)."),
                                        QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption replace(QStringLiteral("replace"),
                                     QStringLiteral("seed: substitui os dados que já existem."));
    parser.addOptions({dir, students, seedOption, replace});
    if (const std::optional<int> done = parseOrFinish(parser, arguments))
        return *done;

    const QStringList action = parser.positionalArguments();
    const QString folder = DataFolder::resolve(parser.value(dir));
    // The action must be the only positional argument; "status extra" falls through to the usage
    // error at the end.
    if (action == QStringList{QStringLiteral("status")}) {
        if (!QDir(folder).exists()) {
            err() << "A pasta de dados não existe: " << folder << '\n';
            return ExitFailed;
        }
        // Both databases are reported before the results are combined, so a failure on the first
        // still prints the second.
        const bool gym = reportStatus(Brandel, folder);
        const bool training = reportStatus(Corvun, folder);
        return gym && training ? ExitOk : ExitFailed;
    }
    if (action == QStringList{QStringLiteral("seed")}) {
        bool numberOk = false;
        bool seedOk = false;
        // --seed defaults to "1", so seedOk only fails on text the user typed. These argument
        // checks come before the folder check, so a bad argument gives ExitUsage even when the
        // folder is missing.
        const int count = parser.value(students).toInt(&numberOk);
        const quint32 seedValue = parser.value(seedOption).toUInt(&seedOk);
        // For example, --students 0, --students abc, or --seed -1 (which toUInt rejects) all end
        // here with ExitUsage.
        if (!numberOk || count < 1 || count > 100000 || !seedOk) {
            err() << "seed precisa de --students entre 1 e 100000 e de uma --seed numérica.\n";
            return ExitUsage;
        }
        if (!QDir(folder).exists()) {
            err() << "A pasta de dados não existe: " << folder << '\n';
            return ExitFailed;
        }
        return seed(folder, count, seedValue, parser.isSet(replace));
    }
    err() << "companion precisa de uma ação: seed ou status.\n\n" << parser.helpText();
    return ExitUsage;
}

} // namespace kelvora::cli
