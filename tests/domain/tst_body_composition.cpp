/*
 * Tests the body-composition calculations with table-driven QTest cases. The cases cover each fat
 * protocol's equations, the rounding of the mass block, the body-mass index and waist-hip
 * classifications, the refusals raised for bad input, and the columns written back for storage.
 * Rows start from a per-protocol worked example built by `example`, change a few field texts, and
 * compare the output as strings with comma decimals. Fat protocols are reached either directly
 * through `computeFat` or through `calculate`, which takes Circumstances and either returns stored
 * values or throws Refused. The installed fat tables are loaded once and shared by every case.
 */
#include "data/BodyCompositionReference.h"
#include "domain/MessageTexts.h"
#include "domain/bodycomp/Calculation.h"
#include "domain/bodycomp/Corporal.h"
#include "domain/bodycomp/Texts.h"

#include <QTest>

using namespace kelvora;
using namespace kelvora;
using namespace kelvora::assessment;
using namespace kelvora::bodycomp;
using namespace kelvora::bodycomp::Corporal;

// Registering these enum types lets QTest data columns and QFETCH carry them inside QVariant,
// which addColumn and QFETCH need.
Q_DECLARE_METATYPE(kelvora::bodycomp::Protocol)
Q_DECLARE_METATYPE(kelvora::assessment::Sex)
Q_DECLARE_METATYPE(kelvora::bodycomp::BmiTable)

namespace {

// Short names so the data rows read as plain values.
const Sex Male = Sex::Male;
const Sex Female = Sex::Female;

// The fields of each protocol's worked example, changed by `changes`.
FieldTexts example(Protocol protocol, const FieldTexts& changes = {})
{
    // Every case below assigns a full set, and the two non-fat protocols need only their two
    // measures.
    FieldTexts fields;
    switch (protocol) {
    case Protocol::Pollock3:
        // Both sexes' skinfolds are filled in; only those of the student's sex count.
        fields = {{G_3DOBRASGORDURA_IDEAL, "15"}, {G_PESO, "80"},      {G_ALTURA, "180"},
                  {G_PEITORAL, "10"},             {G_ABDOMEM, "20"},   {G_COXA, "15"},
                  {G_TRICIPES, "99"},             {G_SUPRAILIACA, "99"}};
        break;
    case Protocol::Pollock7:
        fields = {{G_7DOBRASGORDURA_IDEAL, "15"}, {G_PESO, "85"},     {G_ALTURA, "175"},
                  {G_SUBESCAPULAR, "15"},         {G_TRICIPES, "10"}, {G_PEITORAL, "15"},
                  {G_AXILARMEDIA, "15"},          {G_SUPRAILIACA, "15"},
                  {G_ABDOMEM, "20"},              {G_COXA, "10"}};
        break;
    case Protocol::Faulkner:
        fields = {{G_FAULKNERGORDURA_IDEAL, "15"}, {G_PESO, "70"},         {G_ALTURA, "170"},
                  {G_SUBESCAPULAR, "10"},          {G_TRICIPES, "12"},     {G_SUPRAILIACA, "15"},
                  {G_ABDOMEM, "20"}};
        break;
    // Slaughter has no ideal-fat field, so its results carry no ideal weight; the stage field
    // takes "1", "2" or "3", used for pre-pubertal, pubertal and post-pubertal rows below.
    case Protocol::Slaughter:
        fields = {{G_SUBESCAPULAR, "8"}, {G_TRICIPES, "10"}, {G_PESO, "40"},
                  {G_TIPOIDADECRIANCA, "2"}};
        break;
    case Protocol::Lohman:
        fields = {{G_LOHMANGORDURA_IDEAL, "15"}, {G_PESO, "35"},    {G_ALTURA, "140"},
                  {G_SUBESCAPULAR, "8"},         {G_TRICIPES, "10"}};
        break;
    case Protocol::TranWeltman:
        // Tran & Weltman reads two abdominal circumferences and the hip instead of skinfolds.
        fields = {{G_TRANGORDURA_IDEAL, "25"}, {G_PESO, "65"},          {G_ALTURA, "160"},
                  {G_TRANABDOMEM1, "90"},      {G_TRANABDOMEM2, "92"},  {G_QUADRIL, "100"}};
        break;
    case Protocol::BodyMassIndex:
        fields = {{G_PESO, "70"}, {G_ALTURA, "175"}};
        break;
    case Protocol::WaistHip:
        fields = {{G_CINTURA, "90"}, {G_QUADRIL, "100"}};
        break;
    }
    // Each change replaces the text of an existing key or adds a new one, such as a protocol
    // marker. A row can therefore blank a field with an empty string without removing the key.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

// A function-local static, so the installed tables are read on first use and the same object
// serves every later case.
const FatTables& shippedTables()
{
    static const FatTables tables = BodyCompositionReference::installed();
    return tables;
}

// Calls each fat protocol's function with only the inputs it takes: Faulkner the fields alone,
// Tran & Weltman the age, Lohman the student, Slaughter sex and race with no age, and both Pollock
// protocols the student plus the shipped tables. The race defaults to "Branca", so only Slaughter
// rows need to pass one.
FatResult computeFat(Protocol protocol, const FieldTexts& fields, Sex sex, int age,
                     const QString& race = QStringLiteral("Branca"))
{
    const Student student{sex, age};
    switch (protocol) {
    case Protocol::Pollock3:
        return pollock3(fields, student, shippedTables());
    case Protocol::Pollock7:
        return pollock7(fields, student, shippedTables());
    case Protocol::Faulkner:
        return faulkner(fields);
    case Protocol::Slaughter:
        return slaughter(fields, sex, race, shippedTables());
    case Protocol::Lohman:
        return lohman(fields, student);
    case Protocol::TranWeltman:
        return tranWeltman(fields, age);
    case Protocol::BodyMassIndex:
    case Protocol::WaistHip:
        break;
    }
    // Only fat protocols belong here; body-mass index or waist-hip ends the whole run through
    // qFatal instead of returning a result.
    qFatal("not a fat protocol");
}

// Turns an absent value into an empty string, so rows can write "" for results a protocol does not
// produce, such as Slaughter's ideal weight.
QString optionalText(const std::optional<Decimal>& value)
{
    return value ? value->toText() : QString();
}

} // namespace

// Each `_data` slot fills a table that QTest feeds, row by row, to the slot of the same name
// without the suffix.
class BodyComposition : public QObject {
    Q_OBJECT
private slots:
    // Expected values are strings as toText prints them, with comma decimals and trailing zeros
    // dropped. For the man of 30, weight 80 with 13,62 % fat gives 80 × 0,1362 = 10,896 → 10,9 kg
    // fat and 80 − 10,9 = 69,1 kg lean. With ideal fat 15, the ideal weight is 69,1 / 0,85 =
    // 81,29.
    void fatProtocols_data()
    {
        QTest::addColumn<Protocol>("protocol");
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("race");
        QTest::addColumn<FieldTexts>("fields");
        QTest::addColumn<QString>("fat");
        QTest::addColumn<QString>("fatMass");
        QTest::addColumn<QString>("leanMass");
        QTest::addColumn<QString>("idealWeight");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("range");
        const QString branca = QStringLiteral("Branca");
        const auto p3 = Protocol::Pollock3;
        const auto p7 = Protocol::Pollock7;
        const auto sl = Protocol::Slaughter;
        const auto lo = Protocol::Lohman;
        const auto tw = Protocol::TranWeltman;

        // The last two columns are the classification label and its range text.
        QTest::newRow("pollock 3, man of 30") << p3 << Male << 30 << branca << example(p3)
            << "13,62" << "10,9" << "69,1" << "81,29" << "Bom" << "12% a 15 %";
        // The woman's chest and abdomen are set to 99, and the man's example already holds 99 in
        // triceps and suprailiac. Matching results show the other sex's skinfolds are ignored: 60
        // × 0,2382 = 14,29 kg fat, 45,71 lean, 45,71 / 0,8 = 57,14 ideal.
        QTest::newRow("pollock 3, woman of 25")
            << p3 << Female << 25 << branca
            << example(p3, {{G_3DOBRASGORDURA_IDEAL, "20"}, {G_PESO, "60"}, {G_TRICIPES, "20"},
                            {G_SUPRAILIACA, "20"}, {G_COXA, "20"}, {G_PEITORAL, "99"},
                            {G_ABDOMEM, "99"}})
            << "23,82" << "14,29" << "45,71" << "57,14" << "Média" << "23% a 25 %";
        // Past the table's last age the fat still computes, but the level keeps an empty label and
        // the range text Fora Faixa.
        QTest::newRow("pollock 3, man of 66 past the table")
            << p3 << Male << 66 << branca << example(p3)
            << "17,7" << "14,16" << "65,84" << "77,46" << "" << "Fora Faixa";
        // Points and commas are both accepted as decimal marks, and "15," reads as 15, so the
        // results equal the first row.
        QTest::newRow("pollock 3, typed with points and commas")
            << p3 << Male << 30 << branca
            << example(p3, {{G_PESO, "80,0"}, {G_PEITORAL, "10.0"}, {G_COXA, "15,"}})
            << "13,62" << "10,9" << "69,1" << "81,29" << "Bom" << "12% a 15 %";
        // The refusals reject the text "0", but "0,0" passes the weight check. The fat still comes
        // out at 13,62 while every mass is 0.
        QTest::newRow("pollock 3, weight 0,0 passes")
            << p3 << Male << 30 << branca << example(p3, {{G_PESO, "0,0"}})
            << "13,62" << "0" << "0" << "0" << "Bom" << "12% a 15 %";
        // Seven skinfolds sum to 100; 85 × 0,1588 = 13,498 → 13,5 kg fat, 71,5 lean, 71,5 / 0,85 =
        // 84,12 ideal.
        QTest::newRow("pollock 7, man of 40") << p7 << Male << 40 << branca << example(p7)
            << "15,88" << "13,5" << "71,5" << "84,12" << "Bom" << "15% a 18 %";
        QTest::newRow("pollock 7, woman of 35")
            << p7 << Female << 35 << branca
            << example(p7, {{G_7DOBRASGORDURA_IDEAL, "22"}, {G_PESO, "62"}, {G_SUBESCAPULAR, "20"},
                            {G_AXILARMEDIA, "20"}, {G_SUPRAILIACA, "20"}, {G_COXA, "20"},
                            {G_PEITORAL, "10"}})
            << "24,05" << "14,91" << "47,09" << "60,37" << "Média" << "24% a 25 %";
        // Faulkner has no classification, so level and range are both empty; 70 × 0,145 = 10,15 kg
        // fat.
        QTest::newRow("faulkner") << Protocol::Faulkner << Male << 30 << branca
            << example(Protocol::Faulkner) << "14,5" << "10,15" << "59,85" << "70,41" << "" << "";
        QTest::newRow("faulkner ignores sex and age")
            << Protocol::Faulkner << Female << 80 << branca << example(Protocol::Faulkner)
            << "14,5" << "10,15" << "59,85" << "70,41" << "" << "";

        // Slaughter depends on race and stage and produces no ideal weight; 40 × 0,1579 = 6,316 →
        // 6,32 kg fat.
        QTest::newRow("slaughter, white pubertal boy") << sl << Male << 12 << branca << example(sl)
            << "15,79" << "6,32" << "33,68" << "" << "Ótima" << "10,01% a 20%";
        // Parda lowers the same boy's fat from 15,79 to 13,99, the value the race-and-stage rows
        // expect for Negra at this stage.
        QTest::newRow("slaughter, same boy of race Parda")
            << sl << Male << 12 << "Parda" << example(sl)
            << "13,99" << "5,6" << "34,4" << "" << "Ótima" << "10,01% a 20%";
        QTest::newRow("slaughter, girl of S 18") << sl << Female << 12 << branca << example(sl)
            << "17,23" << "6,89" << "33,11" << "" << "Ótima" << "15,01% a 25 %";
        // With S = 40 the sum lies above 35, so the large-sum equation applies. Boy and girl land
        // in different bands because each sex has its own classification ranges.
        QTest::newRow("slaughter, boy of S 40")
            << sl << Male << 12 << branca
            << example(sl, {{G_SUBESCAPULAR, "20"}, {G_TRICIPES, "20"}})
            << "32,92" << "13,17" << "26,83" << "" << "Muito Alta" << "31,01% a 100%";
        QTest::newRow("slaughter, girl of S 40")
            << sl << Female << 12 << branca
            << example(sl, {{G_SUBESCAPULAR, "20"}, {G_TRICIPES, "20"}})
            << "31,54" << "12,62" << "27,38" << "" << "Alta" << "30,01% a 35,5 %";
        // These two rows sit on the switch between equations: a sum of exactly 35 still uses the
        // small-sum formula, while 35,01 uses the large one.
        QTest::newRow("slaughter, S exactly 35 uses the small-sum formula")
            << sl << Male << 12 << branca
            << example(sl, {{G_SUBESCAPULAR, "15"}, {G_TRICIPES, "20"}})
            << "29,15" << "11,66" << "28,34" << "" << "Alta" << "25,01% a 31%";
        QTest::newRow("slaughter, S 35,01 uses the large-sum formula")
            << sl << Male << 12 << branca
            << example(sl, {{G_SUBESCAPULAR, "15"}, {G_TRICIPES, "20,01"}})
            << "29,01" << "11,6" << "28,4" << "" << "Alta" << "25,01% a 31%";
        // 5 + 5,005 = 10,005 is rounded to hundredths, to 10,00, before it enters the equation;
        // the unrounded sum would move the fat off 7,9.
        QTest::newRow("slaughter, sum rounded to hundredths first")
            << sl << Male << 12 << branca
            << example(sl, {{G_SUBESCAPULAR, "5"}, {G_TRICIPES, "5,005"}})
            << "7,9" << "3,16" << "36,84" << "" << "Baixa" << "6,01% a 10%";

        // Lohman reports no level; 35 × 0,1601 = 5,6035 → 5,6 kg fat, 29,4 lean, 29,4 / 0,85 =
        // 34,59 ideal.
        QTest::newRow("lohman, boy of 10") << lo << Male << 10 << branca << example(lo)
            << "16,01" << "5,6" << "29,4" << "34,59" << "" << "";
        QTest::newRow("lohman, girl of 10") << lo << Female << 10 << branca << example(lo)
            << "18,01" << "6,3" << "28,7" << "33,76" << "" << "";

        // 65 × 0,4065 = 26,42 kg fat and 38,58 / 0,75 = 51,44 ideal; the next row shows sex
        // changes nothing.
        QTest::newRow("tran & weltman, 65 years") << tw << Male << 65 << branca << example(tw)
            << "40,65" << "26,42" << "38,58" << "51,44" << "" << "";
        QTest::newRow("tran & weltman, the same for a woman")
            << tw << Female << 65 << branca << example(tw)
            << "40,65" << "26,42" << "38,58" << "51,44" << "" << "";
    }
    // Goes through computeFat rather than calculate, so results come back as decimals in a
    // FatResult instead of stored columns.
    void fatProtocols()
    {
        QFETCH(Protocol, protocol);
        QFETCH(Sex, sex);
        QFETCH(int, age);
        QFETCH(QString, race);
        QFETCH(FieldTexts, fields);
        QFETCH(QString, fat);
        QFETCH(QString, fatMass);
        QFETCH(QString, leanMass);
        QFETCH(QString, idealWeight);
        QFETCH(QString, level);
        QFETCH(QString, range);
        const FatResult result = computeFat(protocol, fields, sex, age, race);
        QCOMPARE(result.fat.toText(), fat);
        QCOMPARE(result.fatMass.toText(), fatMass);
        QCOMPARE(result.leanMass.toText(), leanMass);
        QCOMPARE(optionalText(result.idealWeight), idealWeight);
        // An absent level compares as a default FatLevel, so protocols without a classification
        // expect two empty strings.
        QCOMPARE(result.level.value_or(FatLevel{}), (FatLevel{level, range}));
    }

    void slaughterBoysByRaceAndStage_data()
    {
        // The boy's fat falls from 19,188 by an intercept chosen from race and stage; 19,188 −
        // 17,49 leaves about 1,7 for a white pre-pubertal boy.
        QTest::addColumn<QString>("race");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("fat");
        // S = 18: 1,21 x 18 - 0,008 x 18² = 19,188, less the intercept of race and stage.
        QTest::newRow("Branca, pre-pubertal") << "Branca" << "1" << "17,49";
        QTest::newRow("Branca, pubertal") << "Branca" << "2" << "15,79";
        QTest::newRow("Branca, post-pubertal") << "Branca" << "3" << "13,69";
        QTest::newRow("Negra, pre-pubertal (published 3,2)") << "Negra" << "1" << "15,99";
        QTest::newRow("Negra, pubertal") << "Negra" << "2" << "13,99";
        QTest::newRow("Negra, post-pubertal") << "Negra" << "3" << "12,39";
        // Parda gives the same value as Negra at the pre-pubertal stage, and an empty race gives
        // the Negra post-pubertal value.
        QTest::newRow("Parda, pre-pubertal") << "Parda" << "1" << "15,99";
        QTest::newRow("no race recorded, post-pubertal") << "" << "3" << "12,39";
    }
    // Each row computes a boy and a girl of 12 from the same fields, with only the stage changed.
    void slaughterBoysByRaceAndStage()
    {
        QFETCH(QString, race);
        QFETCH(QString, stage);
        QFETCH(QString, fat);
        const FatResult boy = computeFat(Protocol::Slaughter,
                                         example(Protocol::Slaughter, {{G_TIPOIDADECRIANCA, stage}}),
                                         Male, 12, race);
        QCOMPARE(boy.fat.toText(), fat);
        // Girls have one equation whatever the race and stage.
        const FatResult girl = computeFat(Protocol::Slaughter,
                                          example(Protocol::Slaughter, {{G_TIPOIDADECRIANCA, stage}}),
                                          Female, 12, race);
        QCOMPARE(girl.fat.toText(), QStringLiteral("17,23"));
    }

    void lohmanConstantsByAge_data()
    {
        // Rows sit on both sides of each age step, so a wrong band edge changes the expected fat;
        // 20,412 − 16,01 leaves about 4,4 for a boy of 10 to 12.
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("fat");
        // S = 18: 1,35 x 18 - 0,012 x 18² = 20,412, less the constant of sex and age.
        QTest::newRow("boy 7") << Male << 7 << "17,01";
        QTest::newRow("boy 9") << Male << 9 << "17,01";
        QTest::newRow("boy 10") << Male << 10 << "16,01";
        QTest::newRow("boy 12") << Male << 12 << "16,01";
        QTest::newRow("boy 13") << Male << 13 << "15,01";
        QTest::newRow("boy 15") << Male << 15 << "15,01";
        QTest::newRow("boy 16") << Male << 16 << "14,01";
        QTest::newRow("girl 7") << Female << 7 << "19,01";
        QTest::newRow("girl 12") << Female << 12 << "18,01";
        QTest::newRow("girl 13") << Female << 13 << "17,01";
        QTest::newRow("girl 16") << Female << 16 << "16,41";
    }
    // Only sex and age vary; the fields are the Lohman example, whose skinfolds sum to 18.
    void lohmanConstantsByAge()
    {
        QFETCH(Sex, sex);
        QFETCH(int, age);
        QFETCH(QString, fat);
        QCOMPARE(computeFat(Protocol::Lohman, example(Protocol::Lohman), sex, age).fat.toText(), fat);
    }

    // resultBlock takes a fat percentage, a weight and an optional ideal fat, and returns the
    // rounded masses. Each row pins a case where rounding half to even decides the last digit: 73
    // × 10,5 % = 7,665 → 7,66, not 7,67.
    void resultBlockRoundsHalvesToEven_data()
    {
        QTest::addColumn<QString>("fat");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<int>("idealFat"); // -1: none
        QTest::addColumn<QString>("fatMass");
        QTest::addColumn<QString>("leanMass");
        QTest::addColumn<QString>("idealWeight");
        // 70 × 0,155 = 10,85 kg fat, 59,15 lean, 59,15 / 0,85 = 69,588 → 69,59.
        QTest::newRow("plain") << "15.5" << "70" << 15 << "10,85" << "59,15" << "69,59";
        QTest::newRow("fat mass half to even") << "10.5" << "73" << -1 << "7,66" << "65,34" << "";
        // 61,4 × 0,125 = 7,675 rounds up to the even 7,68, and the lean mass is then 61,4 − 7,68 =
        // 53,72.
        QTest::newRow("fat mass half up to even") << "12.5" << "61.4" << -1 << "7,68" << "53,72" << "";
        QTest::newRow("lean mass half up to even") << "10" << "73.555" << -1 << "7,36" << "66,2" << "";
        // 45,7 / 0,8 = 57,125 → 57,12 by the half-to-even rule.
        QTest::newRow("ideal weight half to even") << "0" << "45.7" << 20 << "0" << "45,7" << "57,12";
        // Ideal fats 0 and 99 are accepted here, although the field checks in refusals reject 0.
        // With 99 the lean 45 is divided by 0,01, giving 4500.
        QTest::newRow("ideal fat 0") << "10" << "50" << 0 << "5" << "45" << "45";
        QTest::newRow("ideal fat 99") << "10" << "50" << 99 << "5" << "45" << "4500";
        // A fat given with three decimals yields the same block as the Faulkner example's 14,5.
        QTest::newRow("formula value rounded first") << "14.504" << "70" << 15 << "10,15" << "59,85" << "70,41";
    }
    void resultBlockRoundsHalvesToEven()
    {
        QFETCH(QString, fat);
        QFETCH(QString, weight);
        QFETCH(int, idealFat);
        QFETCH(QString, fatMass);
        QFETCH(QString, leanMass);
        QFETCH(QString, idealWeight);
        // The result of Decimal::parse is dereferenced unchecked, so every row must hold a number
        // it can read.
        const FatResult result =
            resultBlock(*Decimal::parse(fat), *Decimal::parse(weight),
                        idealFat < 0 ? std::nullopt : std::optional<int>(idealFat));
        QCOMPARE(result.fatMass.toText(), fatMass);
        QCOMPARE(result.leanMass.toText(), leanMass);
        QCOMPARE(optionalText(result.idealWeight), idealWeight);
    }

    // The helpers append a unit after a space, and percent and kilogram texts drop trailing zeros
    // (10,90 → "10,9 kg"). legendText keeps two decimals.
    void displayTexts()
    {
        QCOMPARE(percentText(13.62_dec), QStringLiteral("13,62 %"));
        QCOMPARE(kilogramText(10.90_dec), QStringLiteral("10,9 kg"));
        QCOMPARE(kilogramText(69.59_dec), QStringLiteral("69,59 kg"));
        QCOMPARE(bmiText(22.86_dec), QStringLiteral("22,86 kg/m2"));
        QCOMPARE(legendText(1.00_dec), QStringLiteral("1,00")); // a ratio has no unit
    }

    // Each row expects calculate to throw Refused naming the first field that fails, in the order
    // fields are checked, with a message and a detail. An empty field marks a refusal about a
    // computed result rather than one input.
    void refusals_data()
    {
        QTest::addColumn<Protocol>("protocol");
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<int>("age");
        QTest::addColumn<FieldTexts>("fields");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        const QString incorreto = Msg::DadoIncorreto;
        const QString valor = Msg::Valor;
        const auto p3 = Protocol::Pollock3;
        const auto p7 = Protocol::Pollock7;
        const auto fa = Protocol::Faulkner;
        const auto sl = Protocol::Slaughter;
        const auto lo = Protocol::Lohman;
        const auto tw = Protocol::TranWeltman;
        const auto bmi = Protocol::BodyMassIndex;
        const auto wh = Protocol::WaistHip;
        const FieldTexts nothing;

        // With every field missing the ideal fat is reported, so it is checked before weight,
        // height and skinfolds.
        QTest::newRow("pollock 3: all empty, ideal fat first") << p3 << Male << 30 << nothing
            << G_3DOBRASGORDURA_IDEAL << incorreto << valor;
        // The ideal fat must be a whole number from 1 to 99; 0, 100 and 1,5 are all refused.
        QTest::newRow("pollock 3: ideal fat 0") << p3 << Male << 30
            << example(p3, {{G_3DOBRASGORDURA_IDEAL, "0"}}) << G_3DOBRASGORDURA_IDEAL << incorreto << valor;
        QTest::newRow("pollock 3: ideal fat 100") << p3 << Male << 30
            << example(p3, {{G_3DOBRASGORDURA_IDEAL, "100"}}) << G_3DOBRASGORDURA_IDEAL << incorreto << valor;
        QTest::newRow("pollock 3: ideal fat no number") << p3 << Male << 30
            << example(p3, {{G_3DOBRASGORDURA_IDEAL, "1,5"}}) << G_3DOBRASGORDURA_IDEAL << incorreto << valor;
        // The text "0" is refused for weight, while "0,0" passes in the fat rows.
        QTest::newRow("pollock 3: weight 0") << p3 << Male << 30
            << example(p3, {{G_PESO, "0"}}) << G_PESO << incorreto << valor;
        QTest::newRow("pollock 3: height before skinfolds") << p3 << Male << 30
            << example(p3, {{G_ALTURA, ""}, {G_PEITORAL, ""}}) << G_ALTURA << incorreto << valor;
        // Blanking two skinfolds reports the first one the sex uses: chest for a man and, in the
        // later rows, triceps and thigh for a woman, whose chest is not checked.
        QTest::newRow("pollock 3: man's chest") << p3 << Male << 30
            << example(p3, {{G_PEITORAL, ""}, {G_COXA, ""}}) << G_PEITORAL << incorreto << valor;
        QTest::newRow("pollock 3: abdomen before thigh") << p3 << Male << 30
            << example(p3, {{G_ABDOMEM, "0"}, {G_COXA, ""}}) << G_ABDOMEM << incorreto << valor;
        QTest::newRow("pollock 3: woman's triceps, not chest") << p3 << Female << 30
            << example(p3, {{G_PEITORAL, ""}, {G_TRICIPES, ""}}) << G_TRICIPES << incorreto << valor;
        QTest::newRow("pollock 3: woman's thigh") << p3 << Female << 30
            << example(p3, {{G_ABDOMEM, ""}, {G_COXA, ""}}) << G_COXA << incorreto << valor;
        // Seven characters exceed what a field holds; fieldsAtTheirLimitsStayExact stays at six.
        QTest::newRow("pollock 3: more than a field holds") << p3 << Male << 30
            << example(p3, {{G_COXA, "1234567"}}) << G_COXA << incorreto << valor;
        QTest::newRow("pollock 3: letters") << p3 << Male << 30
            << example(p3, {{G_COXA, "15a"}}) << G_COXA << incorreto << valor;
        QTest::newRow("pollock 7: skinfolds in screen order") << p7 << Male << 30
            << example(p7, {{G_PEITORAL, ""}, {G_AXILARMEDIA, ""}, {G_COXA, ""}}) << G_PEITORAL << incorreto << valor;
        QTest::newRow("pollock 7: subscapular first") << p7 << Female << 30
            << example(p7, {{G_SUBESCAPULAR, "0"}, {G_TRICIPES, ""}}) << G_SUBESCAPULAR << incorreto << valor;
        QTest::newRow("faulkner: ideal fat") << fa << Male << 30
            << example(fa, {{G_FAULKNERGORDURA_IDEAL, ""}}) << G_FAULKNERGORDURA_IDEAL << incorreto << valor;
        QTest::newRow("faulkner: empty weight") << fa << Male << 30
            << example(fa, {{G_PESO, ""}, {G_SUBESCAPULAR, ""}}) << G_PESO << incorreto << valor;
        QTest::newRow("faulkner: height 0") << fa << Male << 30
            << example(fa, {{G_ALTURA, "0"}}) << G_ALTURA << incorreto << valor;
        QTest::newRow("faulkner: abdomen") << fa << Male << 30
            << example(fa, {{G_ABDOMEM, ""}}) << G_ABDOMEM << incorreto << valor;
        QTest::newRow("slaughter: subscapular first") << sl << Male << 12
            << example(sl, {{G_SUBESCAPULAR, ""}, {G_PESO, ""}}) << G_SUBESCAPULAR << incorreto << valor;
        // A weight of 0 is reported although the stage is also missing, so weight is checked
        // before stage.
        QTest::newRow("slaughter: weight before stage") << sl << Male << 12
            << example(sl, {{G_PESO, "0"}, {G_TIPOIDADECRIANCA, ""}}) << G_PESO << incorreto << valor;
        // A missing or unknown stage gets its own message and no detail.
        QTest::newRow("slaughter: no stage") << sl << Female << 12
            << example(sl, {{G_TIPOIDADECRIANCA, ""}}) << G_TIPOIDADECRIANCA << Msg::FaixaIdadeInvalida << "";
        QTest::newRow("slaughter: unknown stage") << sl << Male << 12
            << example(sl, {{G_TIPOIDADECRIANCA, "4"}}) << G_TIPOIDADECRIANCA << Msg::FaixaIdadeInvalida << "";
        QTest::newRow("lohman: triceps") << lo << Male << 10
            << example(lo, {{G_TRICIPES, "0"}}) << G_TRICIPES << incorreto << valor;
        // At six years Lohman has no constant, so the refusal names no field and carries the
        // out-of-range text as detail.
        QTest::newRow("lohman: six years have no constant") << lo << Male << 6
            << example(lo) << "" << Msg::NenhumResultado << Text::ForaFaixa;
        QTest::newRow("tran & weltman: empty ideal fat") << tw << Male << 65
            << example(tw, {{G_TRANGORDURA_IDEAL, ""}}) << G_TRANGORDURA_IDEAL << incorreto << valor;
        QTest::newRow("tran & weltman: ideal fat 100") << tw << Male << 65
            << example(tw, {{G_TRANGORDURA_IDEAL, "100"}}) << G_TRANGORDURA_IDEAL << incorreto << valor;
        QTest::newRow("tran & weltman: empty weight") << tw << Male << 65
            << example(tw, {{G_PESO, ""}}) << G_PESO << incorreto << valor;
        QTest::newRow("tran & weltman: empty height") << tw << Male << 65
            << example(tw, {{G_ALTURA, ""}, {G_QUADRIL, ""}}) << G_ALTURA << incorreto << valor;
        QTest::newRow("tran & weltman: abdomen 1 before hip") << tw << Male << 65
            << example(tw, {{G_TRANABDOMEM1, "0"}, {G_QUADRIL, ""}}) << G_TRANABDOMEM1 << incorreto << valor;
        // A hip of 9999 passes the field checks, but the equation yields no usable density, so no
        // field is named.
        QTest::newRow("tran & weltman: absurd hip gives no density") << tw << Male << 65
            << example(tw, {{G_QUADRIL, "9999"}}) << "" << incorreto << valor;
        QTest::newRow("bmi: weight") << bmi << Male << 30
            << example(bmi, {{G_PESO, ""}}) << G_PESO << incorreto << valor;
        QTest::newRow("bmi: height 0,0") << bmi << Male << 30
            << example(bmi, {{G_ALTURA, "0,0"}}) << G_ALTURA << incorreto << valor;
        // What no body has: the screens and the command line refuse it alike.
        QTest::newRow("pollock 3: skinfolds that give a fat below 0 %") << p3 << Male << 30
            << example(p3, {{G_PEITORAL, "999999"}, {G_ABDOMEM, "999999"}, {G_COXA, "999999"}}) << "" << incorreto << valor;
        QTest::newRow("faulkner: skinfolds that give a fat of 100 % or more") << fa << Male << 30
            << example(fa, {{G_ABDOMEM, "999"}}) << "" << incorreto << valor;
        QTest::newRow("slaughter: a fat of 100 % or more") << sl << Female << 12
            << example(sl, {{G_SUBESCAPULAR, "9999"}, {G_TRICIPES, "9999"}}) << "" << incorreto << valor;
        // With both skinfolds at 1 and the post-pubertal stage the estimate is negative, and a
        // negative fat is refused like one of 100 % or more.
        QTest::newRow("slaughter: a negative estimate (-3,11 %)") << sl << Male << 12
            << example(sl, {{G_SUBESCAPULAR, "1"}, {G_TRICIPES, "1"}, {G_TIPOIDADECRIANCA, "3"}}) << ""
            << incorreto << valor;
        QTest::newRow("lohman: a lean mass above the weight") << lo << Male << 10
            << example(lo, {{G_SUBESCAPULAR, "999"}, {G_TRICIPES, "999"}}) << "" << incorreto << valor;
        // A height that looks like metres, or is too small for centimetres, is refused with the
        // example-height text as detail.
        QTest::newRow("pollock 3: a height in metres") << p3 << Male << 30
            << example(p3, {{G_ALTURA, "1,8"}}) << G_ALTURA << incorreto << Text::ValorExemploAltura;
        QTest::newRow("bmi: a height of 5 cm") << bmi << Male << 30
            << example(bmi, {{G_ALTURA, "5"}}) << G_ALTURA << incorreto << Text::ValorExemploAltura;
        QTest::newRow("waist-hip: waist 0") << wh << Male << 45
            << example(wh, {{G_CINTURA, "0"}}) << G_CINTURA << incorreto << valor;
        QTest::newRow("waist-hip: hip 0,0") << wh << Male << 45
            << example(wh, {{G_QUADRIL, "0,0"}}) << G_QUADRIL << incorreto << valor;
        QTest::newRow("waist-hip: waist 0,00") << wh << Female << 45
            << example(wh, {{G_CINTURA, "0,00"}}) << G_CINTURA << incorreto << valor;
        // Waist-hip has bands only for ages 20 to 69, and at 70 the message names that limit.
        QTest::newRow("waist-hip: age beyond the bands") << wh << Male << 70
            << example(wh) << "" << Msg::IdadeConsiderada << "Entre 20 e 69 anos!";
    }
    void refusals()
    {
        QFETCH(Protocol, protocol);
        QFETCH(Sex, sex);
        QFETCH(int, age);
        QFETCH(FieldTexts, fields);
        QFETCH(QString, field);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        // Every refusal row uses a white race and the simple BMI table; only sex, age and fields
        // vary.
        const Circumstances circumstances{{sex, age}, QStringLiteral("Branca"), BmiTable::Simple};
        try {
            calculate(protocol, fields, circumstances, shippedTables());
            // Reaching here means calculate returned instead of refusing, which fails the row; an
            // exception other than Refused escapes and fails it too.
            QFAIL("computed");
        } catch (const Refused& refused) {
            QCOMPARE(refused.field(), field);
            QCOMPARE(refused.message(), message);
            QCOMPARE(refused.detail(), detail);
        }
    }

    // Fills every measure field with extreme six-character texts to check that the decimal
    // arithmetic neither overflows nor throws anything but Refused.
    void fieldsAtTheirLimitsStayExact_data()
    {
        QTest::addColumn<Protocol>("protocol");
        QTest::addColumn<int>("age");
        // Six characters at both extremes, mixed, so that sums carry many digits.
        QTest::newRow("pollock 7") << Protocol::Pollock7 << 150;
        QTest::newRow("tran & weltman") << Protocol::TranWeltman << 79;
        QTest::newRow("body-mass index") << Protocol::BodyMassIndex << 30;
        QTest::newRow("waist-hip") << Protocol::WaistHip << 45;
        QTest::newRow("lohman") << Protocol::Lohman << 16;
        QTest::newRow("slaughter") << Protocol::Slaughter << 12;
    }
    void fieldsAtTheirLimitsStayExact()
    {
        QFETCH(Protocol, protocol);
        QFETCH(int, age);
        FieldTexts fields = example(protocol);
        bool alternate = false;
        // QMap iterates in key order, so the switch between largest and smallest texts follows
        // field names, not screen order. The stage and _IDEAL fields keep their example values so
        // they stay valid.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (it.key() != G_TIPOIDADECRIANCA && !it.key().endsWith(QLatin1String("_IDEAL")))
                it.value() = (alternate = !alternate) ? QStringLiteral("999999") : QStringLiteral(",00001");
        }
        const Circumstances circumstances{{Male, age}, QStringLiteral("Branca"), BmiTable::Simple};
        try {
            // A successful calculation must return at least one stored value.
            QVERIFY(!calculate(protocol, fields, circumstances, shippedTables()).isEmpty());
        } catch (const Refused&) {
            // an absurd density is refused, never an overflow
        }
    }

    void bodyMassIndexValues_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("index");
        // The index is weight over height in metres squared: 70 / 1,75² = 22,857 → 22,86, and 80,5
        // / 1,715² = 27,37.
        QTest::newRow("70 kg, 175 cm") << "70" << "175" << "22,86";
        QTest::newRow("typed decimals") << "80,5" << "171,5" << "27,37";
        // As with the fat protocols, "0,0" passes the weight check and gives an index of 0.
        QTest::newRow("weight 0,0 passes") << "0,0" << "175" << "0";
    }
    void bodyMassIndexValues()
    {
        QFETCH(QString, weight);
        QFETCH(QString, height);
        QFETCH(QString, index);
        const FieldTexts fields{{G_PESO, weight}, {G_ALTURA, height}};
        QCOMPARE(bodyMassIndex(fields, Male, BmiTable::Simple).index.toText(),
                 index);
    }

    void bodyMassIndexInBothTables()
    {
        // The 22,86 example counts as normal weight in both tables.
        const FieldTexts fields = example(Protocol::BodyMassIndex);
        for (const BmiTable table : {BmiTable::Simple, BmiTable::Survey})
            QCOMPARE(bodyMassIndex(fields, Male, table).category, Text::PesoNormal);
    }

    // Rows sit on each side of every category limit. In the simple table a limit belongs to the
    // upper category (18,5 is normal, 25 is overweight) and sex plays no part, so each value is
    // added for both sexes.
    void bmiCategories_data()
    {
        QTest::addColumn<BmiTable>("table");
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("category");
        const auto simple = BmiTable::Simple;
        const auto survey = BmiTable::Survey;
        const QList<std::pair<const char*, QString>> simpleRows{
            {"16.99", Text::MuitoAbaixoDoPeso}, {"17", Text::AbaixoDoPeso},
            {"18.49", Text::AbaixoDoPeso},      {"18.5", Text::PesoNormal},
            {"24.99", Text::PesoNormal},        {"25", Text::AcimaDoPeso},
            {"29.99", Text::AcimaDoPeso},       {"30", Text::ObesoGrau1},
            {"34.99", Text::ObesoGrau1},        {"35", Text::ObesoGrau2},
            {"39.99", Text::ObesoGrau2},        {"40", Text::ObesoGrau3}};
        for (const auto& [index, category] : simpleRows) {
            for (const Sex sex : {Male, Female})
                QTest::addRow("simple %s %s", sex == Male ? "M" : "F", index) << simple << sex << QString::fromLatin1(index) << category;
        }
        // The survey table depends on sex, and its top limits of 31,1 for men and 32,3 for women
        // still belong to the lower category; only the next hundredth counts as obese.
        const QList<std::tuple<Sex, const char*, QString>> surveyRows{
            {Male, "20.69", Text::AbaixoDoPeso},       {Male, "20.7", Text::PesoNormal},
            {Male, "26.39", Text::PesoNormal},         {Male, "26.4", Text::PoucoAcimaDoPeso},
            {Male, "27.79", Text::PoucoAcimaDoPeso},   {Male, "27.8", Text::AcimaDoPesoIdeal},
            {Male, "31.1", Text::AcimaDoPesoIdeal},    {Male, "31.11", Text::Obeso},
            {Female, "19.09", Text::AbaixoDoPeso},     {Female, "19.1", Text::PesoNormal},
            {Female, "25.79", Text::PesoNormal},       {Female, "25.8", Text::PoucoAcimaDoPeso},
            {Female, "27.29", Text::PoucoAcimaDoPeso}, {Female, "27.3", Text::AcimaDoPesoIdeal},
            {Female, "32.3", Text::AcimaDoPesoIdeal},  {Female, "32.31", Text::Obeso}};
        for (const auto& [sex, index, category] : surveyRows)
            QTest::addRow("survey %s %s", sex == Male ? "M" : "F", index) << survey << sex << QString::fromLatin1(index) << category;
    }
    void bmiCategories()
    {
        QFETCH(BmiTable, table);
        QFETCH(Sex, sex);
        QFETCH(QString, index);
        QFETCH(QString, category);
        // The index string is parsed and dereferenced unchecked, so each row must hold a number.
        QCOMPARE(bmiCategory(table, sex, *Decimal::parse(index)), category);
    }

    // Only the setting "0" selects the simple table; any other text, empty included, selects the
    // survey table.
    void bmiTableSetting()
    {
        QCOMPARE(bmiTableFromSetting(QStringLiteral("0")), BmiTable::Simple);
        for (const char* other : {"1", "", "2"})
            QCOMPARE(bmiTableFromSetting(QLatin1String(other)), BmiTable::Survey);
    }

    // The ratio is waist over hip, printed with two decimals. Above the band's very-high limit the
    // risk is very high, and at that limit it is high. Above the moderate limit it is high, from
    // the low limit up it is moderate, and below that it is low.
    void waistHipRatios_data()
    {
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("waist");
        QTest::addColumn<QString>("hip");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("risk");
        QTest::newRow("man 45, moderate") << Male << 45 << "90" << "100" << "0,90" << Text::RiscoModerado;
        QTest::newRow("man 45, equal to V is high") << Male << 45 << "100" << "100" << "1,00" << Text::RiscoAlto;
        QTest::newRow("man 45, above V") << Male << 45 << "101" << "100" << "1,01" << Text::RiscoMuitoAlto;
        QTest::newRow("man 45, equal to B is moderate") << Male << 45 << "88" << "100" << "0,88" << Text::RiscoModerado;
        QTest::newRow("man 45, below B") << Male << 45 << "87" << "100" << "0,87" << Text::RiscoBaixo;
        QTest::newRow("man 45, above M") << Male << 45 << "96" << "100" << "0,96" << Text::RiscoAlto;
        QTest::newRow("woman 25, high") << Female << 25 << "80" << "100" << "0,80" << Text::RiscoAlto;
        // 78,5 / 100 = 0,785 rounds half to even to 0,78.
        QTest::newRow("ratio half to even") << Female << 25 << "78,5" << "100" << "0,78" << Text::RiscoAlto;
        QTest::newRow("man 20, first band") << Male << 20 << "83" << "100" << "0,83" << Text::RiscoModerado;
        // Ages 29 and 30 fall in different bands, so the same 0,89 is high at 29 and moderate at
        // 30.
        QTest::newRow("man 29, first band") << Male << 29 << "89" << "100" << "0,89" << Text::RiscoAlto;
        QTest::newRow("man 30, second band") << Male << 30 << "89" << "100" << "0,89" << Text::RiscoModerado;
        QTest::newRow("woman 69, last band") << Female << 69 << "75" << "100" << "0,75" << Text::RiscoBaixo;
        QTest::newRow("woman 60, V") << Female << 60 << "90" << "100" << "0,90" << Text::RiscoAlto;
    }
    void waistHipRatios()
    {
        QFETCH(Sex, sex);
        QFETCH(int, age);
        QFETCH(QString, waist);
        QFETCH(QString, hip);
        QFETCH(QString, ratio);
        QFETCH(QString, risk);
        const WaistHipResult result =
            waistHip({{G_CINTURA, waist}, {G_QUADRIL, hip}}, {sex, age});
        QCOMPARE(result.ratioText, ratio);
        QCOMPARE(result.risk, risk);
    }

    // The man of 45 band lists its limits from very high down to low; ages 19 and 70 lie outside
    // every band, so no band is returned.
    void waistHipLegend()
    {
        const WaistHipBand man = *waistHipBand(Male, 45);
        QCOMPARE(QStringList({legendText(man.veryHigh), legendText(man.high), legendText(man.moderate),
                              legendText(man.low)}),
                 QStringList({"1,00", "0,96", "0,95", "0,88"}));
        const WaistHipBand woman = *waistHipBand(Female, 25);
        QCOMPARE(legendText(woman.veryHigh), QStringLiteral("0,86"));
        QVERIFY(!waistHipBand(Male, 19));
        QVERIFY(!waistHipBand(Female, 70));
    }

    // Each row lists every column calculate writes for the protocol's worked example. The marker
    // has one slot per protocol, filled with that protocol's character, and a missing marker
    // starts as all X.
    void storedColumnsOfEachProtocol_data()
    {
        QTest::addColumn<Protocol>("protocol");
        QTest::addColumn<Sex>("sex");
        QTest::addColumn<int>("age");
        QTest::addColumn<QVariantMap>("stored");
        QTest::newRow("pollock 3") << Protocol::Pollock3 << Male << 30 << QVariantMap{
            {G_3DOBRASGORDURA_A, 13.62}, {G_3DOBRASGORDURA_FAIXA, "12% a 15 %"},
            {G_3DOBRASGORDURA_M, "Bom"}, {G_3DOBRASPESO_GORDO, 10.9}, {G_3DOBRASPESO_MAGRO, 69.1},
            {G_3DOBRASPESO_IDEAL, 81.29}, {G_3DOBRASGORDURA_IDEAL, 15},
            {G_TIPOPROTOCOLO, "3XXXXXXXXX"}};
        QTest::newRow("pollock 7") << Protocol::Pollock7 << Male << 40 << QVariantMap{
            {G_7DOBRASGORDURA_A, 15.88}, {G_7DOBRASGORDURA_FAIXA, "15% a 18 %"},
            {G_7DOBRASGORDURA_M, "Bom"}, {G_7DOBRASPESO_GORDO, 13.5}, {G_7DOBRASPESO_MAGRO, 71.5},
            {G_7DOBRASPESO_IDEAL, 84.12}, {G_7DOBRASGORDURA_IDEAL, 15},
            {G_TIPOPROTOCOLO, "X7XXXXXXXX"}};
        QTest::newRow("faulkner") << Protocol::Faulkner << Male << 30 << QVariantMap{
            {G_FAULKNER_GORDURA, 14.5}, {G_FAULKNERPESO_GORDO, 10.15}, {G_FAULKNERPESO_MAGRO, 59.85},
            {G_FAULKNERPESO_IDEAL, 70.41}, {G_FAULKNERGORDURA_IDEAL, 15},
            {G_TIPOPROTOCOLO, "XXXXXFXXXX"}};
        // Slaughter stores its stage instead of an ideal fat and has no ideal-weight column.
        QTest::newRow("slaughter") << Protocol::Slaughter << Male << 12 << QVariantMap{
            {G_CRIANCAGORDURA_A, 15.79}, {G_CRIANCAGORDURA_FAIXA, "10,01% a 20%"},
            {G_CRIANCAGORDURA_M, "Ótima"}, {G_CRIANCAPESO_GORDO, 6.32}, {G_CRIANCAPESO_MAGRO, 33.68},
            {G_TIPOIDADECRIANCA, "2"}, {G_TIPOPROTOCOLO, "XXXCXXXXXX"}};
        QTest::newRow("lohman") << Protocol::Lohman << Male << 10 << QVariantMap{
            {G_LOHMAN_GORDURA, 16.01}, {G_LOHMANPESO_GORDO, 5.6}, {G_LOHMANPESO_MAGRO, 29.4},
            {G_LOHMANPESO_IDEAL, 34.59}, {G_LOHMANGORDURA_IDEAL, 15},
            {G_TIPOPROTOCOLO, "XXXXXXLXXX"}};
        QTest::newRow("tran & weltman") << Protocol::TranWeltman << Male << 65 << QVariantMap{
            {G_TRAN_GORDURA, 40.65}, {G_TRANPESO_GORDO, 26.42}, {G_TRANPESO_MAGRO, 38.58},
            {G_TRANPESO_IDEAL, 51.44}, {G_TRANGORDURA_IDEAL, 25}, {G_TIPOPROTOCOLO, "XXXXXXXTXX"}};
        // Body-mass index stores the value and the category text from the simple table.
        QTest::newRow("body-mass index") << Protocol::BodyMassIndex << Male << 30 << QVariantMap{
            {G_IMCVALOR, 22.86}, {G_IMCRESULTADO, "Peso normal"}, {G_TIPOPROTOCOLO, "XXIXXXXXXX"}};
        QTest::newRow("waist-hip") << Protocol::WaistHip << Male << 45 << QVariantMap{
            {G_CINTURA_QUADRIL_VALOR, 0.9}, {G_RESULTADO_CINTURA, "Risco Moderado"},
            {G_TIPOPROTOCOLO, "XXXXQXXXXX"}};
    }
    void storedColumnsOfEachProtocol()
    {
        QFETCH(Protocol, protocol);
        QFETCH(Sex, sex);
        QFETCH(int, age);
        QFETCH(QVariantMap, stored);
        const StoredValues values = calculate(protocol, example(protocol),
                                              {{sex, age}, QStringLiteral("Branca"), BmiTable::Simple},
                                              shippedTables());
        QVariantMap actual;
        // Stored values arrive as column-value pairs and are gathered into a map, so their order
        // plays no part in the comparison.
        for (const auto& [column, value] : values)
            actual.insert(column, value);
        QCOMPARE(actual, stored);
    }

    void markersKeepTheOtherProtocols()
    {
        // The row already marks slots for two other protocols; calculating Tran & Weltman fills
        // only its own slot and keeps the others.
        const FieldTexts row = example(Protocol::TranWeltman, {{G_TIPOPROTOCOLO, "37XXXXXXXX"}});
        // Circumstances built from the student alone leave race and BMI table at their defaults.
        const StoredValues values = calculate(Protocol::TranWeltman, row, {{Male, 65}}, shippedTables());
        // For this protocol the marker is the last stored value.
        QCOMPARE(values.last(), qMakePair(G_TIPOPROTOCOLO, QVariant(QStringLiteral("37XXXXXTXX"))));
    }
};

// Creates no QApplication and runs every private slot, each fed from its _data slot where one
// exists.
QTEST_APPLESS_MAIN(BodyComposition)
#include "tst_body_composition.moc"
