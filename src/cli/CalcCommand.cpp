/*
 * Implements the `calc` command, which runs a body-composition protocol outside the windows and
 * prints the resulting columns as one JSON object. `readRequest` turns the options and
 * COLUNA=VALOR arguments into a `Request`, reporting the first problem it finds.
 * `calculateAndPrint` loads a `Reference` from the shipped tables or the `--dir` database, refuses
 * ages outside a hard rule, picks the BMI table, fills in ideal fat, and calls `calculate`. Exit
 * statuses are 1 for bad options and 2 for a refusal; a `ConfigError` gives `ExitFailed` and a
 * `DataError` goes to `databaseFailure`.
 */
#include "cli/CliCommand.h"

#include "data/BodyCompositionReference.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "data/Schema.h"
#include "domain/bodycomp/Calculation.h"
#include "domain/MessageTexts.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace kelvora::cli {

using namespace assessment;
using namespace bodycomp;

namespace {

// Looked up in order by exact, case-sensitive comparison, so "Pollock3" is unknown.
const QVector<QPair<QString, Protocol>> ProtocolNames{
    {QStringLiteral("pollock3"), Protocol::Pollock3},
    {QStringLiteral("pollock7"), Protocol::Pollock7},
    {QStringLiteral("faulkner"), Protocol::Faulkner},
    {QStringLiteral("slaughter"), Protocol::Slaughter},
    {QStringLiteral("lohman"), Protocol::Lohman},
    {QStringLiteral("tran-weltman"), Protocol::TranWeltman},
    {QStringLiteral("bmi"), Protocol::BodyMassIndex},
    {QStringLiteral("waist-hip"), Protocol::WaistHip},
};

// Matched case-insensitively against the names of COLUNA=VALOR arguments, so "imc_1_2=1" also sets
// it.
const QString BmiSetting = QStringLiteral("IMC_1_2");
// `contains` compares case-sensitively, so "branca" is refused.
const QStringList Races{QStringLiteral("Branca"), QStringLiteral("Negra"), QStringLiteral("Parda")};
// Inclusive upper bound: an age of 150 passes, 151 is refused.
constexpr int OldestAge = 150;

// What the command line asks for, once its options are known to make sense.
struct Request {
    Protocol protocol;
    QString dir;                 // empty: the reference data shipped with the program
    Circumstances circumstances; // the table of the body-mass index is chosen later
    HubMode mode;
    // Keyed by the column name the schema gives (`column->name`), holding the values as typed.
    FieldTexts fields;
    std::optional<QString> bmiSetting; // none: the database's setting
};

// The reference tables and the body-mass-index setting that classify the results.
struct Reference {
    FatTables tables;
    QString bmiSetting;
};

// An empty name, as when no protocol was given, matches no entry and yields nothing.
std::optional<Protocol> protocolNamed(const QString& name)
{
    for (const auto& [protocolName, protocol] : ProtocolNames) {
        if (protocolName == name)
            return protocol;
    }
    return std::nullopt;
}

// Reads the options; nothing, after a message in `problem`, when they make no sense.
std::optional<Request> readRequest(const QCommandLineParser& parser, QString* problem)
{
    // A copy, because the protocol is taken off the front and the remaining arguments are then
    // read as COLUNA=VALOR.
    QStringList positional = parser.positionalArguments();
    const QString protocolName = positional.isEmpty() ? QString() : positional.takeFirst();
    const std::optional<Protocol> protocol = protocolNamed(protocolName);
    const QString sex = parser.value(QStringLiteral("sex"));
    bool whole = false;
    // `whole` stays false for an empty or non-integer text, so "12.5" or a missing `--age` is
    // refused.
    const int age = parser.value(QStringLiteral("age")).toInt(&whole);
    const QString mode = parser.value(QStringLiteral("mode"));
    const QString race = parser.value(QStringLiteral("race"));
    // Only the first problem found is reported: protocol, then sex, age, mode and race. `--mode`
    // and `--race` have defaults, so they fail only on an explicit bad value.
    if (!protocol)
        *problem = QStringLiteral("Protocolo desconhecido: \"%1\".").arg(protocolName);
    else if (sex != QLatin1String("M") && sex != QLatin1String("F"))
        *problem = QStringLiteral("--sex deve ser M ou F.");
    else if (!whole || age < 0 || age > OldestAge)
        *problem =
            QStringLiteral("--age deve ser a idade em anos completos, de 0 a %1.").arg(OldestAge);
    else if (mode != QLatin1String("inclusao") && mode != QLatin1String("alteracao"))
        *problem = QStringLiteral("--mode deve ser inclusao ou alteracao.");
    else if (!Races.contains(race))
        *problem = QStringLiteral("--race deve ser Branca, Negra ou Parda.");
    // Relies on `problem` being empty on entry; `runCalc` passes a fresh string.
    if (!problem->isEmpty())
        return std::nullopt;

    // `BmiTable::Simple` is only a placeholder; `calculateAndPrint` replaces it once the reference
    // setting is known.
    Request request{*protocol,
                    parser.value(QStringLiteral("dir")),
                    {{sexFromCode(sex), age}, race, BmiTable::Simple},
                    mode == QLatin1String("inclusao") ? HubMode::Inclusion : HubMode::Change,
                    {},
                    std::nullopt};
    const Table& corporal = Schema::ownTable(QStringLiteral("Corporal"));
    for (const QString& argument : positional) {
        // For "G_PESO=80", `equals` is 6, the name "G_PESO" and the value "80". With no '='
        // `equals` is -1, and with "=80" it is 0; both fail the `equals > 0` test and are refused.
        const int equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.left(equals);
        const QString value = argument.mid(equals + 1);
        // IMC_1_2 is checked before the Corporal columns; when it is given more than once, the
        // last value is kept.
        if (equals > 0 && name.compare(BmiSetting, Qt::CaseInsensitive) == 0) {
            request.bmiSetting = value;
        } else if (const Column* column = equals > 0 ? corporal.column(name) : nullptr) {
            request.fields.insert(column->name, value);
        } else {
            *problem = QStringLiteral("\"%1\" não é COLUNA=VALOR de uma coluna de Corporal.")
                           .arg(argument);
            return std::nullopt;
        }
    }
    return request;
}

Reference readReference(const QString& dir)
{
    // Without `--dir`, the shipped tables are used with the setting "0", the value the help text
    // names for runs without `--dir`.
    if (dir.isEmpty())
        return {BodyCompositionReference::installed(), QStringLiteral("0")};
    // Opened through `openOwnDatabase`, so a missing data-link file or a damaged database throws
    // and never reaches the query.
    const std::unique_ptr<Connection> own = openOwnDatabase(DataFolder::resolve(dir));
    QSqlQuery settings =
        own->select(QStringLiteral("Moxcvar"), QStringLiteral("SELECT IMC_1_2 FROM Moxcvar"));
    // A settings table with no row gives an empty setting.
    return {BodyCompositionReference::load(*own),
            settings.next() ? settings.value(0).toString() : QString()};
}

void reportRefusal(const QString& message, const QString& detail, const QString& field = {})
{
    err() << message << '\n';
    if (!detail.isEmpty())
        err() << detail << '\n';
    if (!field.isEmpty())
        err() << "Campo: " << field << '\n';
}

// Taken by value because the BMI table in its circumstances is filled in here.
int calculateAndPrint(Request request)
{
    const Reference reference = readReference(request.dir);
    const Student& student = request.circumstances.student;
    // No rule means no age limit for this protocol and sex.
    const std::optional<AgeRule> rule = ageRule(request.protocol, student.sex);
    // A screen outside its hard age rule does not open; an advisory rule only asks, and
    // asking for the computation here is the answer.
    if (rule && rule->kind == AgeRule::Kind::Hard && !rule->admits(student.age)) {
        reportRefusal(Msg::IdadeNaoConsiderada, rule->detail());
        return ExitRefused;
    }
    // An IMC_1_2 argument wins over the reference's setting.
    request.circumstances.bmiTable =
        bmiTableFromSetting(request.bmiSetting.value_or(reference.bmiSetting));
    // As on a new row: every ideal fat column not given takes the FaixaGordura value.
    const FieldTexts fields = withIdealFat(
        request.fields, idealFatPercentage(reference.tables.idealFat, request.mode, student));
    // Only `Refused` is caught here; a `ConfigError` or `DataError`, including those from
    // `readReference`, reaches `runCalc`.
    try {
        QJsonObject result;
        for (const auto& [column, value] :
             calculate(request.protocol, fields, request.circumstances, reference.tables))
            result.insert(column, QJsonValue::fromVariant(value));
        // Compact, so the whole result is a single line of standard output.
        out() << QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)) << '\n';
        return ExitOk;
    } catch (const Refused& refused) {
        reportRefusal(refused.message(), refused.detail(), refused.field());
        return ExitRefused;
    }
}

} // namespace

// Entry point of `calc`: it parses, validates and calculates, and maps each failure to its exit
// status as listed in the help text.
int runCalc(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Calcula um protocolo de composição corporal como a tela dele o calcularia e mostra um\n"
        "objeto JSON com as colunas de Corporal que ela gravaria: resultados (números), textos\n"
        "de faixa e nível, a gordura ideal usada e G_TIPOPROTOCOLO de uma linha nova.\n"
        "\n"
        "Protocolos: pollock3, pollock7, faulkner, slaughter, lohman, tran-weltman, bmi,\n"
        "waist-hip.\n"
        "\n"
        "As medidas vão como COLUNA=VALOR, com o nome da coluna de Corporal e vírgula ou\n"
        "ponto decimal (até 6 caracteres, como nos campos): G_PESO=80 G_ALTURA=180\n"
        "G_PEITORAL=10 ... Slaughter: G_TIPOIDADECRIANCA=1, 2 ou 3 (pré-púbere, púbere,\n"
        "pós-púbere). Uma coluna de gordura ideal (G_3DOBRASGORDURA_IDEAL=15, ...) substitui\n"
        "o valor de FaixaGordura. IMC_1_2=0 usa a tabela simples do IMC, outro valor a\n"
        "NHANES II; sem ele vale a configuração do banco (0 sem --dir).\n"
        "\n"
        "A classificação lê as tabelas de referência do banco da pasta --dir ou, sem --dir,\n"
        "as que acompanham o programa. Fora da faixa de idade de Slaughter (7 a 17),\n"
        "Lohman (6 a 16), Tran & Weltman (62 a 79) e cintura-quadril (20 a 69) o cálculo é\n"
        "recusado; a faixa de Pollock só é consultiva e não impede o cálculo.\n"
        "\n"
        "Saída: 0 calculado; 1 opções incorretas; 2 dado recusado (mensagem e detalhe na\n"
        "saída de erro); 3 banco de dados inacessível."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("dir"), QStringLiteral("Pasta de dados com o Kelvora.udl do banco."),
         QStringLiteral("DIR")},
        {QStringLiteral("sex"), QStringLiteral("Sexo do aluno: M ou F (obrigatório)."),
         QStringLiteral("M|F")},
        {QStringLiteral("age"), QStringLiteral("Idade em anos completos (obrigatória)."),
         QStringLiteral("N")},
        {QStringLiteral("mode"),
         QStringLiteral("Inclusão ou alteração da avaliação; na alteração a gordura ideal é a da "
                        "primeira faixa (padrão: inclusao)."),
         QStringLiteral("inclusao|alteracao"), QStringLiteral("inclusao")},
        {QStringLiteral("race"), QStringLiteral("Raça, para Slaughter (padrão: Branca)."),
         QStringLiteral("Branca|Negra|Parda"), QStringLiteral("Branca")},
    });
    parser.addPositionalArgument(QStringLiteral("PROTOCOLO"),
                                 QStringLiteral("O protocolo a calcular."));
    parser.addPositionalArgument(QStringLiteral("COLUNA=VALOR"),
                                 QStringLiteral("Medidas e escolhas, pelas colunas de Corporal."),
                                 QStringLiteral("[COLUNA=VALOR ...]"));

    // `--help` and parse errors end here, before any option is checked.
    if (const std::optional<int> done = parseOrFinish(parser, arguments))
        return *done;
    QString problem;
    const std::optional<Request> request = readRequest(parser, &problem);
    if (!request) {
        err() << problem << "\n\n" << parser.helpText();
        return ExitUsage;
    }
    // Configuration problems end in `ExitFailed`; database failures are printed by
    // `databaseFailure`, which also returns `ExitFailed`.
    try {
        return calculateAndPrint(*request);
    } catch (const ConfigError& error) {
        err() << error.message() << '\n';
        return ExitFailed;
    } catch (const DataError& error) {
        return databaseFailure(error);
    }
}

} // namespace kelvora::cli
