/*
 * Classifies the body-mass index and the waist-hip ratio. Both computations first require their
 * fields through the shared checks, which throw Refused. The index is looked up in a table of
 * ascending upper bounds chosen by setting and sex. The ratio is compared with the cut-offs of a
 * ten-year age band, and only ages 20 to 69 have one, so waistHip refuses any other age with the
 * waist-hip age rule's detail.
 */
#include "domain/bodycomp/BmiWaistHip.h"

#include "domain/bodycomp/BodyLimits.h"
#include "domain/bodycomp/Corporal.h"
#include "domain/bodycomp/Protocol.h"
#include "domain/bodycomp/Texts.h"
#include "domain/MessageTexts.h"

#include <QVector>

namespace kelvora::bodycomp {

using assessment::Refused;
using assessment::requiredMeasure;
using assessment::requiredNonZero;

namespace {

// A class holds every index up to its inclusive upper bound; the last class has none.
// The index has two decimals, so "below 17" is written as up to 16,99.
struct Category {
    std::optional<Decimal> upTo;
    QString name;
};

// Every table ascends and ends in a class with no bound, so bmiCategory always finds a class.
const QVector<Category>& categories(BmiTable table, Sex sex)
{
    static const QVector<Category> simple{
        {16.99_dec, Text::MuitoAbaixoDoPeso}, {18.49_dec, Text::AbaixoDoPeso},
        {24.99_dec, Text::PesoNormal},        {29.99_dec, Text::AcimaDoPeso},
        {34.99_dec, Text::ObesoGrau1},        {39.99_dec, Text::ObesoGrau2},
        {std::nullopt, Text::ObesoGrau3}};
    // Some survey bounds have one decimal: a male index of 31,10 is still AcimaDoPesoIdeal, while
    // 31,11 is Obeso.
    static const QVector<Category> surveyMale{{20.69_dec, Text::AbaixoDoPeso},
                                              {26.39_dec, Text::PesoNormal},
                                              {27.79_dec, Text::PoucoAcimaDoPeso},
                                              {31.1_dec, Text::AcimaDoPesoIdeal},
                                              {std::nullopt, Text::Obeso}};
    static const QVector<Category> surveyFemale{{19.09_dec, Text::AbaixoDoPeso},
                                                {25.79_dec, Text::PesoNormal},
                                                {27.29_dec, Text::PoucoAcimaDoPeso},
                                                {32.3_dec, Text::AcimaDoPesoIdeal},
                                                {std::nullopt, Text::Obeso}};
    if (table == BmiTable::Simple)
        return simple;
    return sex == Sex::Male ? surveyMale : surveyFemale;
}

} // namespace

BmiTable bmiTableFromSetting(const QString& imc12)
{
    // Only the exact text "0" picks the simple table; any other text, "1" for instance, picks the
    // survey table.
    return imc12 == QLatin1String("0") ? BmiTable::Simple : BmiTable::Survey;
}

QString bmiCategory(BmiTable table, Sex sex, const Decimal& index)
{
    for (const Category& category : categories(table, sex)) {
        // The first class whose bound is not below the index wins. In the simple table 24,99 is
        // PesoNormal, while 25,00 passes that bound and lands in AcimaDoPeso.
        if (!category.upTo || index <= *category.upTo)
            return category.name;
    }
    return {};
}

BmiResult bodyMassIndex(const FieldTexts& fields, Sex sex, BmiTable table)
{
    // Weight is checked before height, so when both are missing the weight is the field reported
    // and focused.
    const Decimal weight = requiredMeasure(fields, Corporal::G_PESO);
    const Decimal height = requiredHeight(fields);
    // weight / (height / 100)², kept exact as weight x 10000 / height²
    const Decimal index = Decimal::quotient(weight * 10000, height * height, 2);
    // For example, 64 kg and 160 cm give 640000 / 25600 = 25,00, which is AcimaDoPeso in the
    // simple table.
    return {index, bmiCategory(table, sex, index)};
}

QString bmiText(const Decimal& index)
{
    return index.toText() + Text::KilogramsPerSquareMetre;
}

std::optional<WaistHipBand> waistHipBand(Sex sex, int age)
{
    static const WaistHipBand Male[] = {{0.83_dec, 0.88_dec, 0.89_dec, 0.94_dec},
                                        {0.84_dec, 0.91_dec, 0.92_dec, 0.96_dec},
                                        {0.88_dec, 0.95_dec, 0.96_dec, 1.00_dec},
                                        {0.90_dec, 0.96_dec, 0.97_dec, 1.02_dec},
                                        {0.91_dec, 0.98_dec, 0.99_dec, 1.03_dec}};
    static const WaistHipBand Female[] = {{0.71_dec, 0.77_dec, 0.82_dec, 0.86_dec},
                                          {0.72_dec, 0.78_dec, 0.79_dec, 0.84_dec},
                                          {0.73_dec, 0.79_dec, 0.80_dec, 0.87_dec},
                                          {0.74_dec, 0.81_dec, 0.82_dec, 0.88_dec},
                                          {0.76_dec, 0.83_dec, 0.84_dec, 0.90_dec}};
    if (age < 20 || age > 69)
        return std::nullopt;
    // Integer division maps ages 20–29 to row 0 and 60–69 to row 4, and the range check above
    // keeps the index within the five rows; an age of 45 takes row 2.
    return (sex == Sex::Male ? Male : Female)[(age - 20) / 10];
}

QString waistHipRisk(const WaistHipBand& band, const Decimal& ratio)
{
    // Only a ratio strictly below low counts as low risk. For a man aged 20–29, 0,82 is low, 0,83
    // is moderate and 0,95 is very high. The high cut-off is never compared.
    if (ratio < band.low)
        return Text::RiscoBaixo;
    if (ratio <= band.moderate)
        return Text::RiscoModerado;
    if (ratio <= band.veryHigh)
        return Text::RiscoAlto;
    return Text::RiscoMuitoAlto;
}

QString legendText(const Decimal& cutOff)
{
    return cutOff.toFixedText(2); // a ratio: no unit
}

WaistHipResult waistHip(const FieldTexts& fields, const Student& student)
{
    const Decimal waist = requiredNonZero(fields, Corporal::G_CINTURA);
    const Decimal hip = requiredNonZero(fields, Corporal::G_QUADRIL);
    // The fields are checked before the age, so a bad waist or hip is reported even for an age
    // that has no band.
    const std::optional<WaistHipBand> band = waistHipBand(student.sex, student.age);
    // No single field is at fault, so the column is left empty.
    if (!band)
        throw Refused(QString(), Msg::IdadeConsiderada,
                      ageRule(Protocol::WaistHip, student.sex)->detail());
    // The ratio is cut to two decimals before it is classified, so the risk is judged on the same
    // value that is stored and shown.
    const Decimal ratio = Decimal::quotient(waist, hip, 2);
    return {ratio, ratio.toFixedText(2), waistHipRisk(*band, ratio), *band};
}

} // namespace kelvora::bodycomp
