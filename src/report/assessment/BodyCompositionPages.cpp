/*
 * Builds one body-composition page per protocol box from a static table of layouts. Each layout
 * gives left-column sections of labelled stored values, a right-column fat block and an optional
 * result block. make finds the layout for the requested box and reads the record's "Corporal" row.
 * It then fills the two columns downward, tracking each column's y so the detail band is as tall
 * as the longer one. The title band is enabled only when the request asks for the section title.
 * When the box's comparison is ticked, a child band with the comparison charts goes below the
 * page.
 */
#include "report/assessment/BodyCompositionPages.h"

#include "data/AssessmentRecord.h"
#include "domain/YesNo.h"
#include "report/assessment/AssessmentPage.h"
#include "report/assessment/ComparisonBlock.h"

#include <algorithm>

namespace kelvora::report::BodyCompositionPages {

namespace {

using reportpages::PageBox;

// One line of a page: the label, the stored value and its unit, and on two lines a
// second value after the first (the index after the weight, the ratio after the waist).
struct Line {
    // Printed in the label column at the start of the line.
    const char* label;
    // The row column whose value prints after the label.
    const char* column;
    // Appended after a space when not empty.
    const char* unit = "";
    // When set, its value follows the first one on the same line, six spaces after it.
    const char* nextColumn = nullptr;
    const char* nextUnit = "";
    int nextPlaces = -1; // the second value's decimals, as its screen shows it; -1: as stored
};

// A shaded heading over labelled lines; addSection draws it.
struct Section {
    const char* heading;
    QVector<Line> lines;
};

// One per page box; make picks the one whose page matches the request.
struct Layout {
    PageBox page;
    // The bold line printed under the title.
    const char* subtitle;
    // The body-mass index names its formula: "0" in `IMC_1_2` keeps `subtitle`.
    const char* otherFormulaSubtitle;
    QVector<Section> left;     // basic data and measurements
    QVector<Line> fat;         // "Percentual de Gordura"
    const char* resultCaption; // nullptr: no result block
    // The stored value printed, centred, in the result frame.
    const char* resultColumn;
    bool otherSkinfolds = false; // Pollock 3: "Outras Dobras" when any was measured
};

// Shared by the protocols whose basic data is weight and height.
const QVector<Line> WeightAndHeight{{"Peso Atual :", "G_PESO", "Kg"},
                                    {"Altura :", "G_ALTURA", "cm"}};

// "Percentual de Gordura"; the adult protocols also print the range of their level.
QVector<Line> fatLines(const char* fat, const char* ideal, const char* lean, const char* range,
                       const char* fatMass, const char* idealWeight)
{
    QVector<Line> lines{{"Gordura Atual :", fat, "%"},
                        {"Gordura Ideal :", ideal, "%"},
                        {"Peso Magro :", lean, "Kg"}};
    // Only the protocols given a range column print "Gordura Média", between lean and fat mass.
    // Faulkner, Lohman and Tran pass nullptr and get five lines; the Pollock pages get six.
    if (range)
        lines.append(Line{"Gordura Média :", range});
    lines.append(Line{"Peso Gordo :", fatMass, "Kg"});
    lines.append(Line{"Peso Ideal :", idealWeight, "Kg"});
    return lines;
}

const QVector<Layout>& layouts()
{
    // Built once, on the first call. Order is free because make searches by page. An empty fat
    // list drops the right-column fat section, and a null resultCaption drops the result block.
    static const QVector<Layout> table{
        {PageBox::Pollock3,
         "Pollock (3 dobras - masculino 18-64 e feminino 18-55 anos)",
         nullptr,
         {{"Dados Básicos", WeightAndHeight},
          {"Dobras Cutaneas",
           {{"Peitoral :", "G_PEITORAL", "mm"},
            {"Abdomem :", "G_ABDOMEM", "mm"},
            {"Supra-ilíaca :", "G_SUPRAILIACA", "mm"},
            {"Coxa :", "G_COXA", "mm"},
            {"Tríceps :", "G_TRICIPES", "mm"}}}},
         fatLines("G_3DOBRASGORDURA_A", "G_3DOBRASGORDURA_IDEAL", "G_3DOBRASPESO_MAGRO",
                  "G_3DOBRASGORDURA_FAIXA", "G_3DOBRASPESO_GORDO", "G_3DOBRASPESO_IDEAL"),
         "Resultado Gordura Média",
         "G_3DOBRASGORDURA_M",
         true},
        {PageBox::Pollock7,
         "Pollock /Jackson (7 dobras - masculino 18-64 e feminino 18-55 anos)",
         nullptr,
         {{"Dados Básicos", WeightAndHeight},
          {"Dobras Cutaneas",
           {{"Subescapular :", "G_SUBESCAPULAR", "mm"},
            {"Peitoral :", "G_PEITORAL", "mm"},
            {"Supra-ilíaca :", "G_SUPRAILIACA", "mm"},
            {"Coxa :", "G_COXA", "mm"},
            {"Tríceps :", "G_TRICIPES", "mm"},
            {"Axilar Média :", "G_AXILARMEDIA", "mm"},
            {"Abdomem :", "G_ABDOMEM", "mm"}}}},
         fatLines("G_7DOBRASGORDURA_A", "G_7DOBRASGORDURA_IDEAL", "G_7DOBRASPESO_MAGRO",
                  "G_7DOBRASGORDURA_FAIXA", "G_7DOBRASPESO_GORDO", "G_7DOBRASPESO_IDEAL"),
         "Resultado Gordura Média",
         "G_7DOBRASGORDURA_M"},
        {PageBox::BodyMassIndex,
         "Índice de Massa Corporal (IMC) - Organização Mundial de Saúde - Simples",
         "Índice de Massa Corporal (IMC) - Organização Mundial de Saúde - NHANES II Survey",
         {{"Dados Básicos",
           {{"Peso Atual :", "G_PESO", "Kg", "G_IMCVALOR", "kg / m2"},
            {"Altura :", "G_ALTURA", "cm"}}}},
         {},
         "Resultado Índice de Massa Corporea",
         "G_IMCRESULTADO"},
        {PageBox::Slaughter,
         "Protocolo  de Slaughter et alii para Crianças (7 a 17 anos)",
         nullptr,
         {{"Dados Básicos", {{"Peso Atual :", "G_PESO", "Kg"}}},
          {"Dobras Cutaneas",
           {{"Subescapular :", "G_SUBESCAPULAR", "mm"}, {"Tríceps :", "G_TRICIPES", "mm"}}}},
         {{"Gordura Atual :", "G_CRIANCAGORDURA_A", "%"},
          {"Peso Gordo :", "G_CRIANCAPESO_GORDO", "Kg"},
          {"Gordura Média :", "G_CRIANCAGORDURA_FAIXA"},
          {"Peso Magro :", "G_CRIANCAPESO_MAGRO", "Kg"}},
         "Resultado Gordura Média",
         "G_CRIANCAGORDURA_M"},
        {PageBox::WaistHip,
         "Relação Cintura Quadril",
         nullptr,
         {{" Circunfêrencia ",
           {{"Circ. Cintura :", "G_CINTURA", "cm", "G_CINTURA_QUADRIL_VALOR", "", 2},
            {"Circ. Quadril :", "G_QUADRIL", "cm"}}}},
         {},
         "Resultado Cintura Quadril",
         "G_RESULTADO_CINTURA"},
        {PageBox::Faulkner,
         "Faulkner",
         nullptr,
         {{"Dados Básicos", WeightAndHeight},
          {"Dobras Cutaneas",
           {{"Subescapular :", "G_SUBESCAPULAR", "mm"},
            {"Supra-ilíaca :", "G_SUPRAILIACA", "mm"},
            {"Triceps :", "G_TRICIPES", "mm"},
            {"Abdomem :", "G_ABDOMEM", "mm"}}}},
         fatLines("G_FAULKNER_GORDURA", "G_FAULKNERGORDURA_IDEAL", "G_FAULKNERPESO_MAGRO", nullptr,
                  "G_FAULKNERPESO_GORDO", "G_FAULKNERPESO_IDEAL"),
         nullptr,
         nullptr},
        {PageBox::Lohman,
         "Lohman para Crianças (7 a 16 anos)",
         nullptr,
         {{"Dados Básicos", WeightAndHeight},
          {"Dobras Cutaneas",
           {{"Subescapular :", "G_SUBESCAPULAR", "mm"}, {"Triceps :", "G_TRICIPES", "mm"}}}},
         fatLines("G_LOHMAN_GORDURA", "G_LOHMANGORDURA_IDEAL", "G_LOHMANPESO_MAGRO", nullptr,
                  "G_LOHMANPESO_GORDO", "G_LOHMANPESO_IDEAL"),
         nullptr,
         nullptr},
        {PageBox::TranWeltman,
         "Trans & Weltmam para Idosos (62 a 79)",
         nullptr,
         {{"Dados Básicos", WeightAndHeight},
          {"Dobras Cutaneas",
           {{"Abdomem1 :", "G_TRANABDOMEM1", "cm"},
            {"Quadril :", "G_QUADRIL", "cm"},
            {"Abdomem2 :", "G_TRANABDOMEM2", "cm"}}}},
         fatLines("G_TRAN_GORDURA", "G_TRANGORDURA_IDEAL", "G_TRANPESO_MAGRO", nullptr,
                  "G_TRANPESO_GORDO", "G_TRANPESO_IDEAL"),
         nullptr,
         nullptr},
    };
    return table;
}

// Printed only on the Pollock 3 page, and only when anyOtherSkinfold finds a measured fold.
const Section OtherSkinfolds{"Outras Dobras",
                             {{"Subescapular :", "G_OUTRA1", "mm"},
                              {"Tríceps :", "G_OUTRA2", "mm"},
                              {"Axilar :", "G_OUTRA3", "mm"},
                              {"Crista-ilíaca :", "G_OUTRA4", "mm"},
                              {"Perna :", "G_OUTRA5", "mm"}}};

// In the band's units: a heading is 6.5 tall, and each line advances 5.5 below the one before.
constexpr double HeadingHeight = 6.5;
constexpr double LineHeight = 5.5;
// The label's width; the value starts right after it.
constexpr double LabelWidth = 38;

// A stored value as printed, with its unit; nothing at all for a value never stored.
QString valueText(const AssessmentRecord::Row& row, const char* column, const char* unit,
                  int places = -1)
{
    const QVariant value = row.value(QLatin1String(column));
    // A null or blank value gives empty text, so a unit is never printed alone.
    const QString text = printedText(value, places).trimmed();
    if (text.isEmpty())
        return {};
    return *unit ? text + QLatin1Char(' ') + QString::fromUtf8(unit) : text;
}

// A section headed across `width` at `x`, from `y`; returns the y below it.
double addSection(Band& band, double x, double y, double width, const Section& section,
                  const AssessmentRecord::Row& row)
{
    AssessmentPage::heading(band, {x, y, width, HeadingHeight}, QString::fromUtf8(section.heading));
    // A two-line section starting at y 11 has its heading from 11 to 17.5, lines at 19 and 24.5,
    // and returns 32.5.
    y += HeadingHeight + 1.5;
    for (const Line& line : section.lines) {
        band.addText({x + 2, y, LabelWidth, 5}, QString::fromUtf8(line.label));
        QString value = valueText(row, line.column, line.unit);
        if (line.nextColumn)
            value += QStringLiteral("      ") +
                     valueText(row, line.nextColumn, line.nextUnit, line.nextPlaces);
        // The value box is indented 2 like the label and stops 2 short of the column's edge, hence
        // the 4. An empty value still gets an empty bold text element.
        band.addText({x + 2 + LabelWidth, y, width - LabelWidth - 4, 5}, value).setBold();
        y += LineHeight;
    }
    return y + 2.5;
}

// The result's caption and the stored class in a frame; returns the y below it.
double addResult(Band& band, double x, double y, double width, const Layout& layout,
                 const AssessmentRecord::Row& row)
{
    AssessmentPage::heading(band, {x, y, width, HeadingHeight},
                            QString::fromUtf8(layout.resultCaption));
    // The frame is 10 tall under the heading; the returned y leaves 3 below it.
    const QRectF frame(x, y + HeadingHeight, width, 10);
    band.addShape(frame, ShapeElement::Shape::Rectangle)
        .setLineWidth(0.2)
        .setColor(AssessmentPage::shade().darker(130));
    band.addText(frame, valueText(row, layout.resultColumn, ""))
        .setPointSize(12)
        .setBold()
        .setAlignment(Qt::AlignCenter);
    return y + HeadingHeight + 13;
}

bool anyOtherSkinfold(const AssessmentRecord::Row& row)
{
    // A null or non-numeric value reads as 0 and counts as not measured.
    for (int n = 1; n <= 7; ++n)
        if (row.value(QStringLiteral("G_OUTRA%1").arg(n)).toDouble() != 0)
            return true;
    return false;
}

std::optional<PageBox> comparisonOf(PageBox page)
{
    // The box whose comparisonOf names this page prints this page's comparison; the first match is
    // taken.
    for (const reportpages::PageBoxInfo& box : reportpages::pageBoxes())
        if (box.comparisonOf == page)
            return box.box;
    return std::nullopt;
}

} // namespace

std::shared_ptr<const Printable> make(const PageRequest& request)
{
    const auto layout =
        std::find_if(layouts().begin(), layouts().end(),
                     [&](const Layout& candidate) { return candidate.page == request.page; });
    const AssessmentRecord& record = request.record;
    const AssessmentRecord::Row* found = record.row(QStringLiteral("Corporal"));
    // Without a layout for the box or a "Corporal" row there is no page, and the caller leaves the
    // box out.
    if (layout == layouts().end() || !found)
        return nullptr;
    const AssessmentRecord::Row& row = *found;

    auto report = AssessmentPage::make(record, AssessmentPage::Header::StudentAndDates);
    const double width = report->bandWidth();
    Band& title = report->titleBand();
    // Enabled only for the first body-composition page of the report.
    title.setEnabled(request.sectionTitle);
    title.setHeight(14);
    title.addText({0, 2, width, 9}, QStringLiteral("Composição Corporal"))
        .setPointSize(16)
        .setBold()
        .setAlignment(Qt::AlignCenter);

    Band& body = report->detail();
    // Only a layout with a second subtitle consults IMC_1_2; any setting other than "0" picks that
    // subtitle.
    const bool otherFormula =
        layout->otherFormulaSubtitle &&
        record.settings().value(QStringLiteral("IMC_1_2")).toString() != QLatin1String("0");
    body.addText({0, 1, width, 7},
                 QString::fromUtf8(otherFormula ? layout->otherFormulaSubtitle : layout->subtitle))
        .setPointSize(12)
        .setBold();
    // A band 190 wide gives two columns 92 wide, with the right one at x 98.
    const double columnWidth = (width - 6) / 2;
    // Both columns start at 11, below the subtitle that runs from 1 to 8.
    double left = 11;
    for (const Section& section : layout->left)
        left = addSection(body, 0, left, columnWidth, section, row);
    if (layout->otherSkinfolds && anyOtherSkinfold(row))
        left = addSection(body, 0, left, columnWidth, OtherSkinfolds, row);

    double right = 11;
    const double rightX = columnWidth + 6;
    if (!layout->fat.isEmpty())
        right = addSection(body, rightX, right, columnWidth, {"Percentual de Gordura", layout->fat},
                           row);
    // The result block is left out when isNao holds for MOSTRA_RESULTADO_CORPORAL, even if the
    // layout has one.
    const bool resultShown =
        !isNao(record.settings().value(QStringLiteral("MOSTRA_RESULTADO_CORPORAL")));
    if (layout->resultCaption && resultShown)
        right = addResult(body, rightX, right, columnWidth, *layout, row);
    // The band ends where the longer column ends.
    body.setHeight(std::max(left, right));

    // The chart block is added only when the comparison box is ticked, and it uses the protocol
    // named by this page box's info.
    const std::optional<PageBox> comparison = comparisonOf(request.page);
    // A band of its own: it goes on to the next sheet when the page is full.
    if (comparison && request.ticked.count(*comparison))
        ComparisonBlock::add(body.addChild(), width, record,
                             *reportpages::info(request.page).protocol);
    return report;
}

} // namespace kelvora::report::BodyCompositionPages
