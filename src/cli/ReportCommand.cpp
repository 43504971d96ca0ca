/*
 * Writes one of five reports to a PDF file with no window. runReport builds its help text from the
 * documents table and checks the arguments in a fixed order: one report name, a known name, --out,
 * then the closed-value options. It normalises --student through registrationNumber, then calls
 * the chosen builder inside onOwnDatabase. Each builder either returns a Printable or prints its
 * reason on err() and returns null. The result is paginated with the current time and written with
 * writePdf. Companion databases are reached through brandelBeside and besideOwn, next to the own
 * database.
 */
#include "cli/CliCommand.h"

#include "data/AssessmentRecord.h"
#include "data/Companion.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataLink.h"
#include "data/FollowUpLists.h"
#include "data/TrainingSheet.h"
#include "data/Users.h"
#include "domain/Clock.h"
#include "domain/DateText.h"
#include "domain/MessageTexts.h"
#include "domain/Period.h"
#include "domain/students/StudentRules.h"
#include "domain/YesNo.h"
#include "report/assessment/AssessmentReport.h"
#include "report/lists/FollowUpReports.h"
#include "report/Output.h"
#include "report/training/TrainingSheetReport.h"
#include "report/users/UserListReport.h"

#include <QCommandLineParser>

namespace kelvora::cli {

namespace {

using namespace kelvora::report;

// Filled by a braced list in runReport, in this field order, so the list must keep the same order
// as the fields.
struct ReportOptions {
    QString from;
    QString to;
    QString type;
    QString order;
    QString user;
    QString student;
    QString routine;
    QString date;
    QString pages;
};

// The gym's name as the reports print it.
QString gymName(const Connection& own)
{
    // Reads the ACADEMIA column of the first row, or gives an empty name when the table has no
    // row.
    ResultRows query =
        own.select(QStringLiteral("Moxcvar"), QStringLiteral("SELECT ACADEMIA FROM Moxcvar"));
    return query.next() ? query.value(0).toString() : QString();
}

// Builds the user list, or explains on err() why not (returning nothing).
std::shared_ptr<Printable> usersReport(Connection& own, const ReportOptions& options)
{
    // settle fills refusal when the --from/--to codes cannot be used; the list is built only when
    // it is empty.
    const Users::Interval interval = Users::settle(own, options.from, options.to);
    if (!interval.refusal.isEmpty()) {
        err() << interval.refusal << ' ' << interval.refusalDetail << '\n';
        return nullptr;
    }
    return UserListReport::build(gymName(own), interval, Users::list(own, interval));
}

// Always returns null, so builders can return its result directly after the message.
std::shared_ptr<Printable> nothingFound()
{
    err() << Msg::NenhumResultado << '\n';
    return nullptr;
}

std::shared_ptr<Printable> overdueReport(Connection& own, const ReportOptions& options)
{
    // Any value other than "funcional" means medical, and any order other than "nome" means by
    // number. choiceProblem has already limited both options to their listed values.
    const auto kind = options.type == QLatin1String("funcional") ? FollowUpLists::Kind::Functional
                                                                 : FollowUpLists::Kind::Medical;
    const auto order = options.order == QLatin1String("nome") ? FollowUpLists::Order::ByName
                                                              : FollowUpLists::Order::ByNumber;
    // Reads the Brandel database beside the own one and measures lateness against today's date.
    const auto students =
        FollowUpLists::overdueStudents(own, *brandelBeside(own), kind, order, Clock::today());
    if (students.isEmpty())
        return nothingFound();
    return OverdueListReport::build(gymName(own), kind, students);
}

std::shared_ptr<Printable> doneReport(Connection& own, const ReportOptions& options)
{
    // settle parses --from and --to; when they don't make a valid period, it names the problem in
    // refusal and detail.
    const Period period = Period::settle(options.from, options.to);
    if (!period.refusal.isEmpty()) {
        err() << period.refusal << ' ' << period.detail << '\n';
        return nullptr;
    }
    // An empty --user is passed as it is.
    const auto done = FollowUpLists::assessmentsDone(own, *brandelBeside(own), period.first,
                                                     period.last, options.user);
    if (done.isEmpty())
        return nothingFound();
    return DoneListReport::build(gymName(own), DateText::format(period.first),
                                 DateText::format(period.last), done);
}

std::shared_ptr<Printable> trainingReport(Connection& own, const ReportOptions& options)
{
    const auto brandel = brandelBeside(own);
    const auto corvun = besideOwn(own, Connection::Corvun, DataLinkFile::Corvun);
    // Any student ever registered, from the register the settings choose.
    const std::optional<QSqlRecord> student =
        Companion::fromSettings(own, *brandel, Nao).student(options.student);
    if (!student) {
        err() << Msg::MatriculaIncorreta << ' ' << options.student << '\n';
        return nullptr;
    }
    // Reads the sheet from Corvun for one routine letter; when there is none, the message names
    // that routine.
    const auto sheet = TrainingSheet::read(*corvun, *brandel, options.student, options.routine);
    if (!sheet) {
        err() << Msg::DadoIncorreto << ' ' << TrainingSheet::noExercises(options.routine) << '\n';
        return nullptr;
    }
    return TrainingSheetReport::build(
        gymName(own), {options.student, student->value(QStringLiteral("NOME")).toString()}, *sheet);
}

// The pages named in `names` (comma-separated), or the default ticks of the settings
// among those the assessment offers; nothing, after saying why, for a name unknown.
std::optional<reportpages::PageSet> chosenPages(const QString& names,
                                                const AssessmentRecord& record)
{
    if (names.isEmpty()) // as the selection dialog ticks them for a user who may change assessments
        return reportpages::defaultTicks(offeredPages(record, true), record.settings());
    const reportpages::PageSet printable = printablePages();
    reportpages::PageSet ticks;
    // SkipEmptyParts and trimmed let "a, b" and "a,,b," work. Each name must be a known page and
    // also one of the printable pages.
    for (const QString& name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<reportpages::PageBox> page = reportpages::pageBoxNamed(name.trimmed());
        if (!page || !printable.count(*page)) {
            err() << Msg::DadoIncorreto << " --pages " << name.trimmed() << '\n';
            return std::nullopt;
        }
        // withTick returns a new set, which replaces ticks.
        ticks = reportpages::withTick(ticks, *page);
    }
    return ticks;
}

std::shared_ptr<Printable> assessmentDocument(Connection& own, const ReportOptions& options)
{
    // A date that does not parse gives an invalid QDate, and that is reported with the same
    // message as a missing --student.
    const QDate date = DateText::parse(options.date);
    if (options.student.isEmpty() || !date.isValid()) {
        err() << Msg::DadoIncorreto << " --student MATRÍCULA --date DD/MM/AAAA\n";
        return nullptr;
    }
    const auto brandel = brandelBeside(own);
    const Companion companion = Companion::fromSettings(own, *brandel, Nao);
    std::optional<AssessmentRecord> record;
    try {
        record = AssessmentRecord::read(own, companion, options.student, date);
    } catch (const NotFound& missing) {
        // NotFound on the Exame table means the student exists but has no assessment that day; any
        // other table is reported as an unregistered number.
        if (missing.table() == QLatin1String("Exame"))
            err() << Msg::NenhumResultado << " Exame: o aluno não tem avaliação em "
                  << DateText::format(date) << '\n';
        else
            err() << Msg::MatriculaNaoCadastrada << '\n';
        return nullptr;
    }
    const std::optional<reportpages::PageSet> ticks = chosenPages(options.pages, *record);
    if (!ticks)
        return nullptr;
    // An empty set can come from default ticks that mark nothing; it is reported here before any
    // page is built.
    if (ticks->empty()) {
        err() << Msg::SelecioneItem << '\n';
        return nullptr;
    }
    // Said page by page, so that nobody takes a missing page for a forgotten tick.
    for (const reportpages::PageBox page : pagesLeftOut(*record, *ticks))
        err() << Msg::NenhumResultado << ' '
              << QString::fromUtf8(reportpages::info(page).caption).trimmed() << '\n';
    return report::assessmentReport(*record, *ticks);
}

// "a, b ou c": the values an option takes.
QString alternatives(const QStringList& values)
{
    // For example, {} gives "", {"a"} gives "a", and {"a","b","c"} gives "a, b ou c".
    return values.size() < 2 ? values.join(QString())
                             : values.mid(0, values.size() - 1).join(QStringLiteral(", ")) +
                                   QStringLiteral(" ou ") + values.last();
}

// A choice of the command line and the values it takes.
struct Choice {
    // Holds a reference, so the options it names must outlive the Choice; runReport passes its
    // locals in a temporary list that lasts only for the call.
    const QCommandLineOption& option;
    QStringList values;
};

// What is wrong with a choice, naming the value given and those it takes; empty when
// nothing is.
QString choiceProblem(const QCommandLineParser& parser, const QVector<Choice>& choices)
{
    // Every choice is checked whichever report was chosen, and the first bad one is reported. For
    // example, --routine F gives: --routine "F" não existe: use A, B, C, D ou E.
    for (const Choice& choice : choices) {
        const QString value = parser.value(choice.option);
        if (!choice.values.contains(value))
            return QStringLiteral("--%1 \"%2\" não existe: use %3.")
                .arg(choice.option.names().first(), value, alternatives(choice.values));
    }
    return {};
}

// One report: its command-line name, its help summary, and the builder called with the own
// connection and the options.
struct Document {
    const char* name;
    const char* summary;
    std::shared_ptr<Printable> (*build)(Connection& own, const ReportOptions& options);
};

// The order here is both the order of the help listing and the order of the alternatives in error
// messages.
const Document documents[] = {
    {"users", "lista de usuários (código e nome), com --from e --to", usersReport},
    {"overdue", "avaliações vencidas, com --type medica|funcional e --order matricula|nome",
     overdueReport},
    {"done", "avaliações feitas de --from a --to (dd/mm/aaaa), com --user CÓDIGO", doneReport},
    {"training", "ficha de exercício do aluno --student, treino --routine A a E", trainingReport},
    {"assessment", "avaliação do aluno --student na data --date DD/MM/AAAA, com --pages PÁGINA,...",
     assessmentDocument},
};

} // namespace

int runReport(const QStringList& arguments)
{
    QCommandLineParser parser;
    QString description =
        QStringLiteral("Grava um relatório num arquivo PDF, sem janela.\n\nRelatórios:\n");
    for (const Document& document : documents)
        description += QStringLiteral("  %1  %2\n")
                           .arg(QLatin1String(document.name), QString::fromUtf8(document.summary));
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("relatório"),
                                 QStringLiteral("Qual relatório gravar."));
    const QCommandLineOption dir = dataFolderOption();
    const QCommandLineOption outFile(QStringLiteral("out"),
                                     QStringLiteral("Arquivo PDF a gravar (obrigatório)."),
                                     QStringLiteral("ARQUIVO"));
    const QCommandLineOption from(
        QStringLiteral("from"),
        QStringLiteral("users: código inicial (vazio: o primeiro); done: data inicial."),
        QStringLiteral("INÍCIO"));
    const QCommandLineOption to(
        QStringLiteral("to"),
        QStringLiteral("users: código final (vazio: o último); done: data final."),
        QStringLiteral("FIM"));
    const QCommandLineOption type(QStringLiteral("type"),
                                  QStringLiteral("overdue: medica (padrão) ou funcional."),
                                  QStringLiteral("TIPO"), QStringLiteral("medica"));
    const QCommandLineOption order(QStringLiteral("order"),
                                   QStringLiteral("overdue: matricula (padrão) ou nome."),
                                   QStringLiteral("ORDEM"), QStringLiteral("matricula"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("done: só as avaliações deste avaliador."),
                                  QStringLiteral("CÓDIGO"));
    const QCommandLineOption student(QStringLiteral("student"),
                                     QStringLiteral("training, assessment: a matrícula do aluno."),
                                     QStringLiteral("MATRÍCULA"));
    const QCommandLineOption date(QStringLiteral("date"),
                                  QStringLiteral("assessment: a data do exame (DD/MM/AAAA)."),
                                  QStringLiteral("DATA"));
    QString pageNames;
    // Lists the printable page names in the --pages help, comma-separated, in the order
    // printablePages gives.
    for (const reportpages::PageBox page : printablePages())
        pageNames += (pageNames.isEmpty() ? QString() : QStringLiteral(", ")) +
                     QLatin1String(reportpages::info(page).name);
    const QCommandLineOption pageList(
        QStringLiteral("pages"),
        QStringLiteral("assessment: as páginas, separadas por vírgulas (padrão: as marcadas "
                       "nas configurações): ") +
            pageNames + QLatin1Char('.'),
        QStringLiteral("PÁGINAS"));
    const QCommandLineOption routine(QStringLiteral("routine"),
                                     QStringLiteral("training: o treino, de A a E (padrão A)."),
                                     QStringLiteral("TREINO"), QStringLiteral("A"));
    parser.addOptions(
        {dir, outFile, from, to, type, order, user, student, routine, date, pageList});

    if (const std::optional<int> done = parseOrFinish(parser, arguments))
        return *done;
    const QStringList names = parser.positionalArguments();
    QStringList known;
    const Document* chosen = nullptr;
    // known collects every report name for the messages. chosen is set only when exactly one
    // positional argument matches a name.
    for (const Document& document : documents) {
        known << QLatin1String(document.name);
        if (names.size() == 1 && names.first() == known.last())
            chosen = &document;
    }
    QString problem;
    // The checks run in order: argument count, report name, --out, then option values. Only the
    // first problem found is printed.
    if (names.size() != 1)
        problem =
            QStringLiteral("report precisa do nome de um relatório: %1.").arg(alternatives(known));
    else if (!chosen)
        problem = QStringLiteral("O relatório \"%1\" não existe: use %2.")
                      .arg(names.first(), alternatives(known));
    else if (!parser.isSet(outFile))
        problem = QStringLiteral("report precisa de --out ARQUIVO.pdf.");
    else
        problem =
            choiceProblem(parser, {{type, {QStringLiteral("medica"), QStringLiteral("funcional")}},
                                   {order, {QStringLiteral("matricula"), QStringLiteral("nome")}},
                                   {routine,
                                    {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D"), QStringLiteral("E")}}});
    if (!problem.isEmpty()) {
        err() << problem << "\n\n" << parser.helpText();
        return ExitUsage;
    }
    // The number as the register keeps it, however it was typed.
    const std::optional<QString> number =
        parser.isSet(student) ? registrationNumber(parser.value(student)) : QString();
    if (!number)
        return int(ExitRefused);

    return onOwnDatabase(parser.value(dir), [&](Connection& own) {
        // The values follow ReportOptions' field order: from, to, type, order, user, student,
        // routine, date, pages.
        const std::shared_ptr<Printable> report =
            chosen->build(own, {parser.value(from), parser.value(to), parser.value(type),
                                parser.value(order), parser.value(user), *number,
                                parser.value(routine), parser.value(date), parser.value(pageList)});
        if (!report)
            return int(ExitRefused);
        // Paginated with the current time.
        const Pages pages = report->paginate(Clock::now());
        if (pages.count() == 0) { // every page asked for was left out
            nothingFound();
            return int(ExitRefused);
        }
        // An empty failure string means the PDF was written.
        const QString failure = writePdf(pages, parser.value(outFile));
        if (!failure.isEmpty()) {
            err() << "Não foi possível gravar " << parser.value(outFile) << ": " << failure << '\n';
            return int(ExitFailed);
        }
        // Prints "página" for one page and "páginas" for any other count.
        out() << "Relatório gravado em " << parser.value(outFile) << " (" << pages.count()
              << (pages.count() == 1 ? " página)\n" : " páginas)\n");
        return int(ExitOk);
    });
}

} // namespace kelvora::cli
