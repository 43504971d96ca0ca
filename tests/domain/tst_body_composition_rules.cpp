/*
 * Unit tests for the body-composition rules, each run as a QTest data-driven pair where the _data
 * slot fills a table and the slot of the same name reads each row with QFETCH. The small tables in
 * the anonymous namespace stand in for the published adult, child and ideal-fat tables, so each
 * row can check which table row the look-ups pick: adult and child fat levels, the ideal-fat
 * percentage by age band, and how ideal-fat columns are filled. Other slots check the entry checks
 * for height, weight and ideal fat, the protocol marker string and type code, and the age rules.
 * No slot depends on another's state.
 */
#include "domain/bodycomp/Corporal.h"
#include "domain/bodycomp/FatTables.h"
#include "domain/bodycomp/Protocol.h"
#include "domain/bodycomp/Texts.h"
#include "domain/MessageTexts.h"

#include <QTest>

using namespace kelvora;
using namespace kelvora;
using namespace kelvora::assessment;
using namespace kelvora::bodycomp;
using namespace kelvora::bodycomp::Corporal;

// QTest data columns can hold only registered metatypes, so each enum used as a column is declared
// here.
Q_DECLARE_METATYPE(kelvora::bodycomp::Protocol)
Q_DECLARE_METATYPE(kelvora::assessment::Sex)
Q_DECLARE_METATYPE(kelvora::assessment::HubMode)

namespace kelvora::bodycomp {
// How QCOMPARE shows a level that differs.
char* toString(const FatLevel& level)
{
    // Declared in the type's own namespace so QCOMPARE finds it by argument-dependent lookup; the
    // string comes from qstrdup because QTest frees what toString returns.
    return qstrdup(("\"" + level.name + "\" / \"" + level.range + "\"").toUtf8().constData());
}
} // namespace kelvora::bodycomp

namespace {

const Sex Male = Sex::Male;
const Sex Female = Sex::Female;

Decimal dec(const char* text)
{
    // Test text here is always well formed, so the parsed optional is dereferenced without a
    // check.
    return *Decimal::parse(QString::fromLatin1(text));
}

// Typed values are never negative; a computed fat percentage can be.
Decimal signedDecimal(const QString& text)
{
    // Parse has no sign, so a leading '-' is handled by subtracting the parsed magnitude from a
    // default Decimal, which acts as zero: "-0,5" gives 0 - 0,5.
    return text.startsWith(QLatin1Char('-')) ? Decimal() - *Decimal::parse(text.mid(1))
                                             : *Decimal::parse(text);
}

// Men's levels as published for three age bands, with the 36-45 band stopping at 29.
const QVector<AdultFatLevel> MenWithShortBand{
    {"18", "25", "0", "6", "Excelente"}, {"18", "25", "7", "10", "Bom"},
    {"18", "25", "11", "99", "Ruim"},    {"36", "45", "0", "14", "Excelente"},
    {"36", "45", "15", "29", "Média"},   {"46", "55", "0", "16", "Excelente"},
    {"46", "55", "17", "30", "Bom"},     {"46", "55", "31", "99", "Ruim"}};

// The girls' block skips from 25 to 30,01, leaving a gap, and the last M row after the F rows sits
// outside the boys' block; two M rows overlap between 15 and 20.
const QVector<ChildFatLevel> Children{
    {"M", "0", "6", "Muito Baixa"},        {"M", "6,01", "10", "Baixa"},
    {"M", "10,01", "20", "Ótima"},         {"M", "15", "25", "Sobreposta"},
    {"F", "0", "12", "Muito Baixa"},       {"F", "12,01", "15", "Baixa"},
    {"F", "15,01", "25", "Ótima"},         {"F", "30,01", "35,5", "Alta"},
    {"M", "0", "100", "Fora da sequência"}};

// Five bands in the expected age order; the last field of each is empty, and the test sets the
// first one's value per row.
const QVector<IdealFatBand> PublishedBands{
    {"14", "19", ""}, {"16", "21", ""}, {"17", "22", ""}, {"18", "23", ""}, {"21", "26", ""}};

} // namespace

class BodyCompositionRules : public QObject {
    Q_OBJECT
private slots:
    void adultLevel_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("fat");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("range");
        // As text "8" sorts after "10"; only a numeric comparison puts 8 inside 7 to 10.
        QTest::newRow("bounds compare as numbers") << 20 << "8"
                                                   << "Bom"
                                                   << "7% a 10 %";
        QTest::newRow("lower bound inclusive") << 20 << "7"
                                               << "Bom"
                                               << "7% a 10 %";
        // 6,99 lands in the 0-6 row, not in a gap before 7, because only the whole part is
        // compared: its whole part is 6, within 0 to 6.
        QTest::newRow("upper bound inclusive") << 20 << "6,99"
                                               << "Excelente"
                                               << "0% a 6 %";
        // 10,99 is cut to 10 and stays in the 7-10 row.
        QTest::newRow("whole part of the fat") << 20 << "10,99"
                                               << "Bom"
                                               << "7% a 10 %";
        // Age 15 is below every band yet gets the 18-25 rows, so a row's lower age bound does not
        // exclude younger ages.
        QTest::newRow("younger than the table: first band") << 15 << "5"
                                                            << "Excelente"
                                                            << "0% a 6 %";
        QTest::newRow("last age of a band") << 25 << "12"
                                            << "Ruim"
                                            << "11% a 99 %";
        // Age 30 falls between the 18-25 and 36-45 bands and is given the next band up.
        QTest::newRow("band after a gap") << 30 << "16"
                                          << "Média"
                                          << "15% a 29 %";
        // The 36-45 band stops at 29, so fat 30 finds no row there and the 46-55 row 17-30 is
        // taken.
        QTest::newRow("45 with 30: a later band's row") << 45 << "30"
                                                        << "Bom"
                                                        << "17% a 30 %";
        // With no row at all the name is empty and the range carries the out-of-range text.
        QTest::newRow("older than the table") << 56 << "20"
                                              << ""
                                              << "Fora Faixa";
        // -0,5 has whole part 0, which the 0-6 row includes.
        QTest::newRow("negative fat") << 20 << "-0,5"
                                      << "Excelente"
                                      << "0% a 6 %";
        // -1,5 has whole part -1, below every lower bound.
        QTest::newRow("below every range") << 20 << "-1,5"
                                           << ""
                                           << "Fora Faixa";
    }
    void adultLevel()
    {
        QFETCH(int, age);
        QFETCH(QString, fat);
        QFETCH(QString, name);
        QFETCH(QString, range);
        const Decimal value = signedDecimal(fat);
        // Every adult row uses the men's table with its short band; FatLevel is compared by both
        // name and range text.
        QCOMPARE(adultFatLevel(MenWithShortBand, age, value), (FatLevel{name, range}));
    }

    void adultLevelSkipsRowsThatAreNoNumbers()
    {
        // A row with empty ages and one whose fat bound is letters are passed over rather than
        // refusing the look-up, so only the last row can match 20 years and 10 percent.
        const QVector<AdultFatLevel> rows{{"", "", "0", "99", "Vazia"},
                                          {"18", "25", "a", "99", "Letras"},
                                          {"18", "25", "0", "99", "Válida"}};
        QCOMPARE(adultFatLevel(rows, 20, dec("10")).name, QStringLiteral("Válida"));
    }

    void childLevel_data()
    {
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<QString>("fat");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("range");
        // For children the decimal bound 6,01 is compared as written, so 6,01 falls in the second
        // row and not in the first.
        QTest::newRow("boy, decimal bound") << Male << "6,01"
                                            << "Baixa"
                                            << "6,01% a 10%";
        QTest::newRow("boy, upper bound") << Male << "6"
                                          << "Muito Baixa"
                                          << "0% a 6%";
        // 16 lies in both the 10,01-20 and the 15-25 rows; the later row is the answer.
        QTest::newRow("boy, last matching row wins") << Male << "16"
                                                     << "Sobreposta"
                                                     << "15% a 25%";
        // 50 is only inside the final M row, which follows the F rows; the scan stops at the first
        // F row so it is never reached.
        QTest::newRow("boy, scan ends at the first F row") << Male << "50"
                                                           << ""
                                                           << "";
        // The girls' range text has a blank before its last percent sign, unlike the boys'.
        QTest::newRow("girl, blank before the last %") << Female << "12,01"
                                                       << "Baixa"
                                                       << "12,01% a 15 %";
        QTest::newRow("girl, decimal upper bound") << Female << "35,5"
                                                   << "Alta"
                                                   << "30,01% a 35,5 %";
        // 27 is between 25 and 30,01; a child with no matching row gets an empty name and an empty
        // range, not the adult out-of-range text.
        QTest::newRow("girl, in a gap") << Female << "27"
                                        << ""
                                        << "";
        // The girls' block ends at the next M row, so the catch-all 0-100 row does not apply to
        // girls.
        QTest::newRow("girl, scan ends at the next M row") << Female << "99"
                                                           << ""
                                                           << "";
        QTest::newRow("girl, negative") << Female << "-1"
                                        << ""
                                        << "";
    }
    void childLevel()
    {
        QFETCH(Sex, sex);
        QFETCH(QString, fat);
        QFETCH(QString, name);
        QFETCH(QString, range);
        const Decimal value = signedDecimal(fat);
        QCOMPARE(childFatLevel(Children, sex, value), (FatLevel{name, range}));
    }

    void childLevelOfATableWithoutGirls()
    {
        const QVector<ChildFatLevel> boysOnly{{"M", "0", "100", "Qualquer"}};
        // Without F rows a girl gets the default FatLevel.
        QCOMPARE(childFatLevel(boysOnly, Female, dec("20")), FatLevel{});
    }

    void idealFatByBand_data()
    {
        QTest::addColumn<HubMode>("mode");
        QTest::addColumn<QString>("firstHomem");
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("percentage");
        const auto inclusion = HubMode::Inclusion;
        // Men's values by age: under 30 the first band, then one band per decade from 30 to 59,
        // and the fifth band from 60 on, as 29, 30, 59 and 60 pin down.
        QTest::newRow("man 29") << inclusion << "" << Male << 29 << "14";
        QTest::newRow("man 30") << inclusion << "" << Male << 30 << "16";
        QTest::newRow("man 39") << inclusion << "" << Male << 39 << "16";
        QTest::newRow("man 40") << inclusion << "" << Male << 40 << "17";
        QTest::newRow("man 49") << inclusion << "" << Male << 49 << "17";
        QTest::newRow("man 50") << inclusion << "" << Male << 50 << "18";
        QTest::newRow("man 59") << inclusion << "" << Male << 59 << "18";
        QTest::newRow("man 60") << inclusion << "" << Male << 60 << "21";
        QTest::newRow("man 90") << inclusion << "" << Male << 90 << "21";
        // A girl of 10 and a woman of 45 both get a value from the same bands as the men of their
        // age.
        QTest::newRow("child") << inclusion << "" << Female << 10 << "19";
        QTest::newRow("woman 45") << inclusion << "" << Female << 45 << "22";
        // Outside inclusion mode the age is ignored and the first band is used.
        QTest::newRow("change mode: first band") << HubMode::Change << "" << Male << 45 << "14";
        QTest::newRow("exclusion mode: first band")
            << HubMode::Exclusion << "" << Female << 60 << "19";
        // Once the first band's homem text is filled in, the first band is used even in inclusion
        // mode.
        QTest::newRow("first HOMEM filled in: first band")
            << inclusion << "10" << Male << 45 << "14";
    }
    void idealFatByBand()
    {
        QFETCH(HubMode, mode);
        QFETCH(QString, firstHomem);
        QFETCH(Sex, sex);
        QFETCH(int, age);
        QFETCH(QString, percentage);
        QVector<IdealFatBand> bands = PublishedBands;
        // Each row sets only the first band's homem text; the other bands keep their published
        // values.
        bands.first().homem = firstHomem;
        QCOMPARE(idealFatPercentage(bands, mode, {sex, age}), percentage);
    }

    void idealFatOfShortTables()
    {
        const QVector<IdealFatBand> three = PublishedBands.mid(0, 3);
        // With three bands a man of 70 gets the last band present, and an empty table gives a null
        // string.
        QCOMPARE(idealFatPercentage(three, HubMode::Inclusion, {Male, 70}), QStringLiteral("17"));
        QCOMPARE(idealFatPercentage({}, HubMode::Inclusion, {Male, 70}), QString());
    }

    void idealFatColumnsOfANewRow()
    {
        const FieldTexts empty;
        // A row with no ideal-fat text yet asks for the look-up.
        QVERIFY(needsIdealFatLookup(empty));
        FieldTexts filled = withIdealFat(empty, QStringLiteral("16"));
        // withIdealFat writes the value into each column listed by idealFatColumns.
        for (const QString& column : idealFatColumns())
            QCOMPARE(filled.value(column), QStringLiteral("16"));
        QVERIFY(!needsIdealFatLookup(filled));

        // Lohman's column alone does not call for the look-up; a value typed stays.
        filled.insert(G_LOHMANGORDURA_IDEAL, QString());
        QVERIFY(!needsIdealFatLookup(filled));
        filled.insert(G_TRANGORDURA_IDEAL, QString());
        filled.insert(G_3DOBRASGORDURA_IDEAL, QStringLiteral("12"));
        // Clearing another ideal-fat column does bring the look-up back; refilling writes only
        // into empty columns, so typed 12 and the earlier 16 stay.
        QVERIFY(needsIdealFatLookup(filled));
        const FieldTexts refilled = withIdealFat(filled, QStringLiteral("21"));
        QCOMPARE(refilled.value(G_3DOBRASGORDURA_IDEAL), QStringLiteral("12"));
        QCOMPARE(refilled.value(G_LOHMANGORDURA_IDEAL), QStringLiteral("21"));
        QCOMPARE(refilled.value(G_TRANGORDURA_IDEAL), QStringLiteral("21"));
        QCOMPARE(refilled.value(G_FAULKNERGORDURA_IDEAL), QStringLiteral("16"));
    }

    void idealFatValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("percentage"); // -1: refused
        // Accepted values are whole numbers from 1 to 99, leading zeros allowed, plus "00", which
        // gives 0 while a single "0" is refused.
        QTest::newRow("whole number") << "15" << 15;
        QTest::newRow("double zero") << "00" << 0;
        QTest::newRow("largest") << "99" << 99;
        QTest::newRow("leading zero") << "099" << 99;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("a hundred") << "100" << -1;
        QTest::newRow("decimal") << "1,5" << -1;
        QTest::newRow("letters") << "ab" << -1;
        // A number too large for int is refused rather than wrapping.
        QTest::newRow("beyond int") << "99999999999" << -1;
    }
    void idealFatValues()
    {
        QFETCH(QString, typed);
        QFETCH(int, percentage);
        const FieldTexts fields{{G_FAULKNERGORDURA_IDEAL, typed}};
        if (percentage >= 0) {
            QCOMPARE(requiredIdealFat(fields, G_FAULKNERGORDURA_IDEAL), percentage);
            return;
        }
        // Refused is an exception naming the field, a message and a detail; any return from the
        // call fails the row.
        try {
            requiredIdealFat(fields, G_FAULKNERGORDURA_IDEAL);
            QFAIL("accepted");
        } catch (const Refused& refused) {
            QCOMPARE(refused.field(), G_FAULKNERGORDURA_IDEAL);
            QCOMPARE(refused.message(), Msg::DadoIncorreto);
            QCOMPARE(refused.detail(), Msg::Valor);
        }
    }

    void heightOnEnter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        // An empty height asks for a value; below 10 the example text shows how to type it.
        QTest::newRow("empty") << "" << Msg::Valor;
        QTest::newRow("metres") << "1,71" << Text::ValorExemploAltura;
        QTest::newRow("zero") << "0" << Text::ValorExemploAltura;
        QTest::newRow("just below 10") << "9,99" << Text::ValorExemploAltura;
        // 10 and above are accepted, decimals included; no problem is shown as an empty string.
        QTest::newRow("10") << "10"
                            << "";
        QTest::newRow("centimetres") << "171,5"
                                     << "";
    }
    void heightOnEnter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        QCOMPARE(heightEntryProblem(typed).value_or(QString()), problem);
    }

    void weightOnEnter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty") << "" << Msg::Valor;
        // Zero is refused however it is written, so 0,0 counts as zero.
        QTest::newRow("zero") << "0" << Msg::Valor;
        QTest::newRow("zero with decimals") << "0,0" << Msg::Valor;
        QTest::newRow("a weight") << "68,3"
                                  << "";
    }
    void weightOnEnter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        QCOMPARE(weightEntryProblem(typed).value_or(QString()), problem);
    }

    void markerOfEachProtocol_data()
    {
        QTest::addColumn<Protocol>("protocol");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("typeCode");
        // The marker string is ten characters of X; each protocol puts its own letter at its own
        // position.
        QTest::newRow("pollock 3") << Protocol::Pollock3 << "3XXXXXXXXX"
                                   << "3";
        QTest::newRow("pollock 7") << Protocol::Pollock7 << "X7XXXXXXXX"
                                   << "7";
        QTest::newRow("body-mass index") << Protocol::BodyMassIndex << "XXIXXXXXXX"
                                         << "3";
        QTest::newRow("slaughter") << Protocol::Slaughter << "XXXCXXXXXX"
                                   << "C";
        QTest::newRow("waist-hip") << Protocol::WaistHip << "XXXXQXXXXX"
                                   << "Q";
        QTest::newRow("faulkner") << Protocol::Faulkner << "XXXXXFXXXX"
                                  << "F";
        QTest::newRow("lohman") << Protocol::Lohman << "XXXXXXLXXX"
                                << "L";
        QTest::newRow("tran & weltman") << Protocol::TranWeltman << "XXXXXXXTXX"
                                        << "T";
    }
    void markerOfEachProtocol()
    {
        QFETCH(Protocol, protocol);
        QFETCH(QString, marked);
        QFETCH(QString, typeCode);
        QCOMPARE(markProtocol(NewRowMarkers, protocol), marked);
        QCOMPARE(bodycomp::typeCode(protocol), typeCode);
    }

    void markersKeepTheOtherPositions()
    {
        QString markers = NewRowMarkers;
        // Marking one protocol leaves the other nine positions as they were, so marks add up.
        for (const Protocol protocol :
             {Protocol::TranWeltman, Protocol::Pollock3, Protocol::WaistHip})
            markers = markProtocol(markers, protocol);
        QCOMPARE(markers, QStringLiteral("3XXXQXXTXX"));
        // Marking a position that is already marked changes nothing.
        QCOMPARE(markProtocol(markers, Protocol::Pollock3), markers);
        // A row stored without markers gets them in their places, not at its start.
        QCOMPARE(markProtocol(QString(), Protocol::Lohman), QStringLiteral("XXXXXXLXXX"));
        // A short marker string is padded with X up to the protocol's position and beyond, keeping
        // its existing characters.
        QCOMPARE(markProtocol(QStringLiteral("37"), Protocol::Faulkner),
                 QStringLiteral("37XXXFXXXX"));
    }

    void ageRules_data()
    {
        QTest::addColumn<Protocol>("protocol");
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<bool>("hard");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("detail");
        // Soft rules, whose detail asks whether to go on, are for the three-fold and seven-fold
        // protocols and depend on sex; the others are hard and end with an exclamation mark.
        QTest::newRow("pollock 3, man") << Protocol::Pollock3 << Male << false << 18 << 64
                                        << "Entre 18 e 64 anos, Deseja continuar ?";
        QTest::newRow("pollock 3, woman") << Protocol::Pollock3 << Female << false << 18 << 55
                                          << "Entre 18 e 55 anos, Deseja continuar ?";
        QTest::newRow("pollock 7, woman") << Protocol::Pollock7 << Female << false << 18 << 55
                                          << "Entre 18 e 55 anos, Deseja continuar ?";
        QTest::newRow("slaughter")
            << Protocol::Slaughter << Male << true << 7 << 17 << "Entre 7 e 17 anos!";
        QTest::newRow("lohman") << Protocol::Lohman << Female << true << 6 << 16
                                << "Entre 6 e 16 anos!";
        QTest::newRow("tran & weltman")
            << Protocol::TranWeltman << Male << true << 62 << 79 << "Entre 62 e 79 anos!";
        QTest::newRow("waist-hip")
            << Protocol::WaistHip << Female << true << 20 << 69 << "Entre 20 e 69 anos!";
    }
    void ageRules()
    {
        QFETCH(Protocol, protocol);
        QFETCH(Sex, sex);
        QFETCH(bool, hard);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QString, detail);
        const std::optional<AgeRule> rule = ageRule(protocol, sex);
        QVERIFY(rule);
        // admits is checked just outside and on both limits, so both ends count as inside.
        QCOMPARE(rule->kind == AgeRule::Kind::Hard, hard);
        QCOMPARE(rule->detail(), detail);
        QVERIFY(!rule->admits(minimum - 1));
        QVERIFY(rule->admits(minimum));
        QVERIFY(rule->admits(maximum));
        QVERIFY(!rule->admits(maximum + 1));
    }

    void protocolsWithoutAgeRule()
    {
        for (const Sex sex : {Male, Female}) {
            // Two protocols carry no age rule for either sex.
            QVERIFY(!ageRule(Protocol::Faulkner, sex));
            QVERIFY(!ageRule(Protocol::BodyMassIndex, sex));
        }
    }
};

// The domain code needs no QApplication, so the appless main runs the tests without one.
QTEST_APPLESS_MAIN(BodyCompositionRules)
#include "tst_body_composition_rules.moc"
