/*
 * Base screen for the body-composition protocols. It builds the pieces protocol screens lay out:
 * measure groups, the checked weight/height pair, the ideal fat field and the fat result group. It
 * also fills, computes and completes the Corporal row. prepareRow seeds a new row and then fills
 * missing ideal fat percentages, but only on screens that created an ideal fat field. compute runs
 * bodycomp::calculate on the row's texts with the reference tables that openReferenceTables loaded
 * into m_tables, writes each result back and refreshes the results. completeRows makes weight and
 * height agree with the header row and stamps the protocol and type codes.
 */
#include "gui/bodycomp/BodyCompositionScreen.h"

#include "data/BodyCompositionReference.h"
#include "domain/bodycomp/Calculation.h"
#include "domain/bodycomp/Corporal.h"
#include "domain/MessageTexts.h"
#include "gui/app/MainWindow.h"
#include "gui/widgets/KeyActions.h"
#include "gui/widgets/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

using namespace bodycomp::Corporal;

namespace {

// Seven extra skinfold columns that a new row starts at zero.
const QStringList OtherSkinfolds{QStringLiteral("G_OUTRA1"), QStringLiteral("G_OUTRA2"),
                                 QStringLiteral("G_OUTRA3"), QStringLiteral("G_OUTRA4"),
                                 QStringLiteral("G_OUTRA5"), QStringLiteral("G_OUTRA6"),
                                 QStringLiteral("G_OUTRA7")};

bool positive(const QVariant& value)
{
    // Null, zero, negative and non-numeric values (which convert to 0) all count as not positive.
    return !value.isNull() && value.toDouble() > 0;
}

} // namespace

BodyCompositionScreen::BodyCompositionScreen(MainWindow& window, Companion& companion,
                                             const AssessmentContext& context,
                                             bodycomp::Protocol protocol, const char* objectName,
                                             const QString& caption)
    : TestScreen(window, companion, context, objectName, caption, QStringLiteral("Corporal"))
    , m_protocol(protocol)
{
}

std::optional<assessment::AgeRule> BodyCompositionScreen::ageRule() const
{
    // The rule depends on both the protocol and the student's sex. Having none is allowed.
    return bodycomp::ageRule(m_protocol, context().student().sex);
}

void BodyCompositionScreen::openReferenceTables()
{
    // Replaces any earlier tables. fillIdealFat and compute read m_tables.
    m_tables = BodyCompositionReference::load(mainWindow().ownConnection());
}

void BodyCompositionScreen::prepareRow()
{
    // Only a new row is seeded. An existing row keeps its stored values.
    if (isNewRow())
        startRow();
    // Only the protocols with an ideal weight take part in the ideal fat percentages.
    if (m_hasIdealFat)
        fillIdealFat();
}

void BodyCompositionScreen::startRow()
{
    // The new-row markers go in here. completeRows later combines them with the protocol through
    // markProtocol.
    setValue(G_TIPOPROTOCOLO, bodycomp::NewRowMarkers);
    for (const QString& column : OtherSkinfolds)
        setValue(column, 0.0);
    setValue(G_TRANABDOMEM1, 0.0);
    setValue(G_TRANABDOMEM2, 0.0);
    // Weight and height are copied from the header only where the header holds a value. A null
    // header value leaves the row column unset.
    for (const auto& [column, headerColumn] : {qMakePair(G_PESO, QStringLiteral("A_PESO")),
                                               qMakePair(G_ALTURA, QStringLiteral("A_ALTURA"))})
        if (!headerValue(headerColumn).isNull())
            setValue(column, headerValue(headerColumn));
}

// The ideal fat percentages the row lacks come from the band of the student's age.
void BodyCompositionScreen::fillIdealFat()
{
    assessment::FieldTexts idealFat;
    // Collects the current texts of every ideal fat column to decide whether a lookup is needed.
    for (const QString& column : bodycomp::idealFatColumns())
        idealFat.insert(column, value(column).toString());
    // When the row does not need the lookup, the age table is not consulted.
    if (!bodycomp::needsIdealFatLookup(idealFat))
        return;
    // The percentage depends on the assessment's mode and the student, looked up in the loaded
    // ideal fat table.
    const QString percentage =
        bodycomp::idealFatPercentage(m_tables.idealFat, context().mode, context().student());
    const assessment::FieldTexts filled = bodycomp::withIdealFat(idealFat, percentage);
    // Writes back every column that withIdealFat returns, not just the empty ones.
    for (auto it = filled.cbegin(); it != filled.cend(); ++it)
        setValue(it.key(), it.value());
}

// The same computation the command line runs; its values go into the row as they are
// and the displays show them from there.
void BodyCompositionScreen::compute()
{
    // Each computed column is written as it comes from calculate. The displays then read them from
    // the row.
    for (const auto& [column, computed] :
         bodycomp::calculate(m_protocol, fieldTexts(), circumstances(), m_tables))
        setValue(column, computed);
    showResult();
}

bodycomp::Circumstances BodyCompositionScreen::circumstances() const
{
    bodycomp::Circumstances circumstances;
    // Only the student is set. The other circumstances keep their defaults.
    circumstances.student = context().student();
    return circumstances;
}

void BodyCompositionScreen::showResult()
{
    // Stays null until fatResults() is called, so screens without a result group skip the refresh.
    if (m_fatResults)
        m_fatResults->showRow([this](const QString& column) { return valueText(column); });
}

QList<QLineEdit*> BodyCompositionScreen::addMeasures(QGroupBox* group,
                                                     const QVector<Measure>& measures)
{
    auto* grid = new QGridLayout(group);
    QList<QLineEdit*> fields;
    for (const Measure& measure : measures) {
        // The field is bound to its column under the measure's object name.
        QLineEdit* field = measureField(measure.objectName, measure.column);
        addMeasure(grid, QString::fromUtf8(measure.caption), field,
                   QString::fromUtf8(measure.unit));
        // The fields come back in the order of `measures`, which is what lets callers index them.
        fields << field;
    }
    return fields;
}

QGroupBox* BodyCompositionScreen::group(const QString& title)
{
    return new QGroupBox(title, body());
}

BodyCompositionScreen::WeightHeight BodyCompositionScreen::weightHeight(const char* weightName,
                                                                        const char* heightName)
{
    QGroupBox* sizes = group(QStringLiteral(" Peso / Altura "));
    const QList<QLineEdit*> fields = addMeasures(
        sizes, {{weightName, G_PESO, "Peso Atual", "kg"}, {heightName, G_ALTURA, "Altura", "cm"}});
    // Index 0 is weight and index 1 is height, matching the order given above.
    return {sizes, fields.at(0), fields.at(1)};
}

void BodyCompositionScreen::layOut(const QList<QWidget*>& left, const QList<QWidget*>& right)
{
    auto* columns = new QHBoxLayout(body());
    // Left column first, then right. The stretch at the end keeps each column's widgets packed at
    // the top.
    for (const QList<QWidget*>& widgets : {left, right}) {
        auto* column = new QVBoxLayout;
        for (QWidget* widget : widgets)
            column->addWidget(widget);
        column->addStretch();
        columns->addLayout(column);
    }
}

QLineEdit* BodyCompositionScreen::idealFatField(const char* objectName, const QString& column,
                                                QWidget* next)
{
    QLineEdit* field = wholeNumberField(objectName, column, {2, std::nullopt, false, true});
    // Setting this is what makes prepareRow call fillIdealFat.
    m_hasIdealFat = true;
    // Enter on the ideal fat field moves the focus to `next`.
    onEnter(field, [next] { return next; });
    return field;
}

FatResultGroup* BodyCompositionScreen::fatResults(const FatResultGroup::Displays& displays,
                                                  QLineEdit* idealFat)
{
    // Parented to the body. Only the pointer from the latest call is kept for showResult.
    m_fatResults = new FatResultGroup(body(), displays, idealFat);
    return m_fatResults;
}

QPushButton* BodyCompositionScreen::computeCommand(const char* objectName)
{
    QPushButton* button =
        addCommand(objectName, QStringLiteral("Cálcula"), QStyle::SP_BrowserReload);
    // The button runs calculate, not compute directly.
    connect(button, &QPushButton::clicked, this, &BodyCompositionScreen::calculate);
    return button;
}

namespace {

// Enter in `field`: what `problem` finds wrong with its text is refused there, with the
// focus kept; otherwise `next` runs.
void whenEnteredChecked(QLineEdit* field, std::optional<QString> (*problem)(const QString& text),
                        std::function<void()> next)
{
    // The check sees the text at the moment Enter is pressed. A problem shows DadoIncorreto with
    // its detail and keeps the focus, so `next` runs only for accepted text.
    KeyActions::on(field, {Qt::Key_Return}, [field, problem, next = std::move(next)] {
        if (const std::optional<QString> found = problem(field->text())) {
            Messages::inform(Msg::DadoIncorreto, *found);
            field->setFocus();
            return;
        }
        next();
    });
}

} // namespace

void BodyCompositionScreen::whenHeightEntered(QLineEdit* height, std::function<void()> next)
{
    whenEnteredChecked(height, bodycomp::heightEntryProblem, std::move(next));
}

void BodyCompositionScreen::enterWeightThenHeight(QLineEdit* weight, QLineEdit* height,
                                                  QWidget* next)
{
    // Chains the checks: an accepted weight moves to height, and an accepted height moves to
    // `next`.
    whenEnteredChecked(weight, bodycomp::weightEntryProblem, [height] { height->setFocus(); });
    whenHeightEntered(height, [next] { next->setFocus(); });
}

bool BodyCompositionScreen::holdsAll(const QStringList& columns) const
{
    // True when no listed column is null. An empty list gives true.
    return std::none_of(columns.cbegin(), columns.cend(),
                        [this](const QString& column) { return value(column).isNull(); });
}

void BodyCompositionScreen::completeRows()
{
    // Weight is always reconciled. Height is reconciled for every protocol except Slaughter.
    reconcileWithHeader(G_PESO, QStringLiteral("A_PESO"));
    if (m_protocol != bodycomp::Protocol::Slaughter)
        reconcileWithHeader(G_ALTURA, QStringLiteral("A_ALTURA"));
    // The stored marker, such as the new-row markers, is combined with this protocol rather than
    // overwritten.
    setValue(G_TIPOPROTOCOLO,
             bodycomp::markProtocol(value(G_TIPOPROTOCOLO).toString(), m_protocol));
    // G_TIPO gets this protocol's type code.
    setValue(QStringLiteral("G_TIPO"), bodycomp::typeCode(m_protocol));
}

// The header row carries the measure the protocol took; a protocol that took none
// keeps the header's, so both rows tell the same weight and height.
void BodyCompositionScreen::reconcileWithHeader(const QString& column, const QString& headerColumn)
{
    // There are three cases. A positive measure overwrites the header. A null one takes the
    // header's value if positive, otherwise 0.0; for example, a null row with a header of 72.5
    // becomes 72.5, and with a null header becomes 0.0. A non-null value that is not positive,
    // such as 0, is left alone and the header is unchanged.
    const QVariant measured = value(column);
    if (positive(measured))
        setHeaderValue(headerColumn, measured);
    else if (measured.isNull())
        setValue(column,
                 positive(headerValue(headerColumn)) ? headerValue(headerColumn).toDouble() : 0.0);
}

} // namespace kelvora
