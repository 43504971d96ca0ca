/*
 * Lays out the body-mass-index screen: a weight and height group beside a result group that holds
 * the index label over its class panel. Enter in the weight moves to the height, and Enter in the
 * height computes. The class table is chosen by a settings value read when the reference tables
 * open, and circumstances() passes it to the shared computation. A row holds a result once its
 * class column is set, and showResult fills both displays from the row.
 */
#include "gui/bodycomp/BodyMassIndexScreen.h"

#include "data/Connection.h"
#include "domain/bodycomp/Corporal.h"
#include "domain/bodycomp/Texts.h"
#include "gui/app/MainWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace kelvora {

using namespace bodycomp::Corporal;

BodyMassIndexScreen::BodyMassIndexScreen(MainWindow& window, Companion& companion,
                                         const AssessmentContext& context)
    : BodyCompositionScreen(window, companion, context, bodycomp::Protocol::BodyMassIndex,
                            "TFrmIndiceCorporal", QStringLiteral("Índice de Massa Corporal (IMC)"))
{
    // The weight and height fields come from the base, which keeps them equal with the header row.
    const WeightHeight sizes = weightHeight("DBEDTPESOIMC", "DBEDTALTURAIMC");
    QGroupBox* result = group(QStringLiteral(" Resultado "));
    auto* column = new QVBoxLayout(result);
    m_index = resultLabel("EDTRESULTADOIMC");
    m_index->setText(QStringLiteral("0 kg / m2"));
    m_index->setAlignment(Qt::AlignCenter);
    m_category = resultPanel("PNLRESULTADOIMC");
    m_category->setMinimumWidth(180);
    column->addWidget(m_index);
    column->addWidget(m_category);
    layOut({sizes.group}, {result});
    computeCommand("BBNCALCULAIMC");

    // Enter in the height computes directly through whenEntered, not through whenHeightEntered.
    enterMovesAlong({sizes.weight, sizes.height});
    whenEntered(sizes.height, [this] { calculate(); });
}

// The table of classes the settings choose, read as the screen opens.
void BodyMassIndexScreen::openReferenceTables()
{
    // The setting is read through the window's own connection; when the settings table has no row,
    // the stored setting is left empty and passed on as it stands.
    QSqlQuery settings = mainWindow().ownConnection().select(
        QStringLiteral("Moxcvar"), QStringLiteral("SELECT IMC_1_2 FROM Moxcvar"));
    m_tableSetting = settings.next() ? settings.value(0).toString() : QString();
}

bool BodyMassIndexScreen::holdsResult() const
{
    // Only the class column decides whether the row holds a result; the index value is not
    // checked.
    return !value(G_IMCRESULTADO).isNull();
}

// The table the settings choose; the survey table tells the sexes apart by the
// student's `SEXO`, which the base puts into the circumstances.
bodycomp::Circumstances BodyMassIndexScreen::circumstances() const
{
    bodycomp::Circumstances circumstances = BodyCompositionScreen::circumstances();
    circumstances.bmiTable = bodycomp::bmiTableFromSetting(m_tableSetting);
    return circumstances;
}

void BodyMassIndexScreen::showResult()
{
    // The index shows as the row's value text followed by the unit text, and the class panel shows
    // the stored class as it is.
    m_index->setText(valueText(G_IMCVALOR) + bodycomp::Text::KilogramsPerSquareMetre);
    m_category->setText(value(G_IMCRESULTADO).toString());
}

} // namespace kelvora
