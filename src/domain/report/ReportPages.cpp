/*
 * Builds the table of report page boxes once and answers which boxes an assessment may show and
 * which start ticked. pageBoxes fills each entry's offered column and printed flag from the test
 * registry and the protocol settings. availablePages decides from the offered columns, the
 * protocol markers and the user's right; defaultTicks keeps the available boxes whose flag is set,
 * and withTick adds a box chosen by hand. A comparison has no flag of its own and borrows its
 * page's.
 */
#include "domain/report/ReportPages.h"

#include "domain/assessment/AssessmentSettings.h"
#include "domain/YesNo.h"

#include <algorithm>

namespace kelvora::reportpages {

namespace {

using bodycomp::Protocol;

// True when any protocol's offered column reads as yes to isSim; without it no protocol page can
// be available.
bool bodyCompositionInUse(const Settings& settings)
{
    const auto& protocols = assessment::protocolSettings();
    return std::any_of(protocols.cbegin(), protocols.cend(), [&](const auto& protocol) {
        return isSim(settings.value(QLatin1String(protocol.offered)));
    });
}

// A missing or null setting counts as unset; any other value goes through QVariant::toBool.
bool flagSet(const Settings& settings, const char* column)
{
    const QVariant value = settings.value(QLatin1String(column));
    return !value.isNull() && value.toBool();
}

} // namespace

const QVector<PageBoxInfo>& pageBoxes()
{
    using assessment::Test;
    // A test's box is offered and ticked by its test's settings; a protocol's box is
    // ticked by its protocol's flag; the cover and the introduction have flags of their
    // own (the cover is always available, the introduction follows the user's right).
    static const QVector<PageBoxInfo> boxes = [] {
        // The lambda runs once, on the first call. Entries are positional: box, object name,
        // caption, command-line name, test, protocol, comparisonOf, then offered and printed,
        // given here only for the cover and the introduction. The order must match PageBox, since
        // info indexes this vector by the enum's value.
        QVector<PageBoxInfo> all{
            {PageBox::Cover,
             "CBFOLHADEROSTO",
             "Folha de Rosto",
             "cover",
             {},
             {},
             {},
             nullptr,
             "FOLHA_ROSTO_IMP"},
            {PageBox::Introduction,
             "CBINTRODUCAO",
             "Introdução",
             "introduction",
             {},
             {},
             {},
             nullptr,
             "INTRODUCAO_IMP"},
            {PageBox::Medical, "CBMEDICA", "Exame Médico", "medical", Test::MedicalExamination},
            {PageBox::Prescription, "CBPRESCRICAO", "Prescrição de Atividades", "prescription",
             Test::Prescription},
            {PageBox::Anamnesis, "CBPESSOALCLINICO", "Anamnese", "anamnesis", Test::Anamnesis},
            {PageBox::CardiacRisk, "CBTESTECARDIACO", "Teste de Risco Cardíaco", "cardiac-risk",
             Test::CardiacRisk},
            {PageBox::Perimetry, "CBEXAMEMUSCULAR", "Exame Muscular - Perimetria", "perimetry",
             Test::Perimetry},
            {PageBox::PerimetryComparison,
             "CBCOMPARATIVOMUSCULAR",
             "Comparativo",
             "perimetry-comparison",
             Test::Perimetry,
             {},
             PageBox::Perimetry},
            {PageBox::Pollock3,
             "CBPOLLOCK3",
             "Pollock (3 dobras)",
             "pollock3",
             {},
             Protocol::Pollock3},
            {PageBox::Pollock3Comparison,
             "CBCOMPARATIVO",
             "Comparativo",
             "pollock3-comparison",
             {},
             Protocol::Pollock3,
             PageBox::Pollock3},
            {PageBox::Pollock7,
             "CBPOLLOCK7",
             "Pollock /Jackson (7 dobras)",
             "pollock7",
             {},
             Protocol::Pollock7},
            {PageBox::Pollock7Comparison,
             "CBCOMPARATIVO7",
             "Comparativo",
             "pollock7-comparison",
             {},
             Protocol::Pollock7,
             PageBox::Pollock7},
            {PageBox::BodyMassIndex,
             "CBIMC",
             "Índice de Massa Corporal (IMC)",
             "bmi",
             {},
             Protocol::BodyMassIndex},
            {PageBox::Slaughter,
             "CBCRIANCA",
             "Slaughter et alii ",
             "slaughter",
             {},
             Protocol::Slaughter},
            {PageBox::SlaughterComparison,
             "CBCOMPARATIVOCRIANCA",
             "Comparativo",
             "slaughter-comparison",
             {},
             Protocol::Slaughter,
             PageBox::Slaughter},
            {PageBox::WaistHip,
             "CBCINTURA",
             "Relação Cintura Quadril",
             "waist-hip",
             {},
             Protocol::WaistHip},
            {PageBox::Faulkner, "CBFAULKNER", "Faulkner", "faulkner", {}, Protocol::Faulkner},
            {PageBox::Lohman, "CBLOHMAN", "Lohman", "lohman", {}, Protocol::Lohman},
            {PageBox::LohmanComparison,
             "CBCOMPARATIVOLOHMAN",
             "Comparativo",
             "lohman-comparison",
             {},
             Protocol::Lohman,
             PageBox::Lohman},
            {PageBox::TranWeltman, "CBTRAN", "Trans & Weltman ", "tran", {}, Protocol::TranWeltman},
            {PageBox::PosturalFrontBack, "CBEXAMEPOSTURALFC", "Exame Postural (F/C)",
             "postural-front-back", Test::Postural},
            {PageBox::PosturalSides, "CBEXAMEPOSTURALDE", "Exame Postural (D/E)", "postural-sides",
             Test::Postural},
            {PageBox::Flexitest, "CBFLEX", "Flex Teste", "flexitest", Test::Flexitest},
            {PageBox::Vo2Max, "CBVO2", "Vo2 Max", "vo2max", Test::Ergometric},
            {PageBox::Wells, "CBFLEXIBILIDADE", "Flexibilidade - Banco de Wells", "wells",
             Test::Wells},
            {PageBox::Abdominal, "CBABDOMINAL", "Teste Abdominal (1 minuto)", "abdominal",
             Test::Abdominal},
            {PageBox::PushUp, "CBFLEXAO", "Teste Flexão de Braço (1 minuto)", "push-up",
             Test::PushUp},
        };
        // A test's comparison also takes its test's offered column (the perimetry comparison gets
        // perimetry's), but its printed stays nullptr; a protocol's printed is read from
        // protocolSettings at the protocol's enum value, so that list must follow Protocol's
        // order.
        for (PageBoxInfo& box : all) {
            if (box.test)
                box.offered = assessment::info(*box.test).offered;
            if (box.comparisonOf)
                continue; // a comparison follows its page, never a flag of its own
            if (box.test)
                box.printed = assessment::info(*box.test).printed;
            else if (box.protocol)
                box.printed = assessment::protocolSettings().at(int(*box.protocol)).printed;
        }
        return all;
    }();
    return boxes;
}

const PageBoxInfo& info(PageBox box)
{
    // The lookup is by position in pageBoxes, which is why that table follows PageBox's order.
    return pageBoxes().at(int(box));
}

std::optional<PageBox> pageBoxNamed(const QString& name)
{
    // Exact, case-sensitive match against the command-line names; an unknown name gives nothing.
    for (const PageBoxInfo& box : pageBoxes())
        if (name == QLatin1String(box.name))
            return box.box;
    return std::nullopt;
}

PageSet availablePages(const Settings& settings, const std::optional<QString>& markers,
                       bool mayChangeAssessments)
{
    const bool bodyComposition = bodyCompositionInUse(settings);
    PageSet available;
    for (const PageBoxInfo& box : pageBoxes()) {
        // The cover has neither test, protocol nor offered column, so it falls to the last branch
        // and is always available.
        bool offered = false;
        // Protocol boxes depend only on the settings and the markers, and the letter may stand
        // anywhere: with markers "3XXXXFXXXX", Pollock 3, its comparison and Faulkner are
        // available, since X is no protocol's letter.
        if (box.protocol)
            offered = bodyComposition && markers &&
                      markers->contains(bodycomp::protocolLetter(*box.protocol));
        else if (box.offered)
            offered = isSim(settings.value(QLatin1String(box.offered)));
        else if (box.box == PageBox::Introduction)
            offered = mayChangeAssessments;
        else
            offered = true;
        if (offered)
            available.insert(box.box);
    }
    return available;
}

PageSet defaultTicks(const PageSet& available, const Settings& settings)
{
    PageSet ticks;
    for (const PageBoxInfo& box : pageBoxes()) {
        // A comparison follows its page, never a flag of its own.
        const char* flag = box.comparisonOf ? info(*box.comparisonOf).printed : box.printed;
        if (available.count(box.box) && flagSet(settings, flag))
            ticks.insert(box.box);
    }
    return ticks;
}

PageSet withTick(PageSet ticks, PageBox box)
{
    // Only a comparison pulls in its page; ticking a page leaves its comparison as it was.
    ticks.insert(box);
    if (const auto page = info(box).comparisonOf)
        ticks.insert(*page);
    return ticks;
}

} // namespace kelvora::reportpages
