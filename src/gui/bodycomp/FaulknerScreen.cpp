/*
 * Faulkner's screen: weight and height, four skinfolds (subscapular, triceps, suprailiac,
 * abdominal) and the fat result group, whose current-fat, fat-mass, lean-mass and ideal-lean-mass
 * displays are filled from the Faulkner columns. Enter walks weight, height, the four skinfolds
 * and lands on the compute button, which has to be pressed. Computing then moves the focus to the
 * confirm button.
 */
#include "gui/bodycomp/FaulknerScreen.h"

#include "domain/bodycomp/Corporal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

using namespace bodycomp::Corporal;

FaulknerScreen::FaulknerScreen(MainWindow& window, Companion& companion,
                               const AssessmentContext& context)
    : BodyCompositionScreen(window, companion, context, bodycomp::Protocol::Faulkner,
                            "TFRMFAULKNER", QStringLiteral("Protocolo de Faulkner"))
{
    const WeightHeight sizes = weightHeight("DBEDTPESO", "DBEDTALTURA");
    QGroupBox* skinfolds = group(QStringLiteral(" Dobras Cutâneas "));
    const QList<QLineEdit*> folds =
        addMeasures(skinfolds, {{"DBEDTSUBESCAPULAR", G_SUBESCAPULAR, "Subescapular", "mm"},
                                {"DBEDTTRICIPES", G_TRICIPES, "Tricipes", "mm"},
                                {"DBEDTSUPRAILIACA", G_SUPRAILIACA, "Supra-ilíaca", "mm"},
                                {"DBEDTABDOMEM", G_ABDOMEM, "Abdomem", "mm"}});
    // Computing is a press of its own: Enter brings the focus to the button.
    QPushButton* compute = computeCommand("BBNCALCULAFAULKNER");
    // Enter in the ideal-fat field also goes to the compute button.
    QLineEdit* idealFat = idealFatField("DBTXTGORDURAIDEAL", G_FAULKNERGORDURA_IDEAL, compute);
    // The two empty entries leave out the ideal-fat range and level displays on this screen.
    QWidget* results = fatResults({{"LBLGORDURAATUAL", G_FAULKNER_GORDURA},
                                   {},
                                   {"LBLPESOGORDO", G_FAULKNERPESO_GORDO},
                                   {"LBLPESOMAGRO", G_FAULKNERPESO_MAGRO},
                                   {"LBLPESOIDEALMAGRO", G_FAULKNERPESO_IDEAL},
                                   {}},
                                  idealFat);
    layOut({sizes.group, skinfolds}, {results});

    // Enter in the height reaches the first skinfold only after the base's height check passes.
    enterWeightThenHeight(sizes.weight, sizes.height, folds.first());
    enterMovesAlong(QList<QWidget*>(folds.cbegin(), folds.cend()) << compute);
}

bool FaulknerScreen::holdsResult() const
{
    // No single result column is tested here: a row holds a result only when weight, height and
    // all four skinfolds are non-null.
    return holdsAll({G_PESO, G_ALTURA, G_SUBESCAPULAR, G_TRICIPES, G_SUPRAILIACA, G_ABDOMEM});
}

void FaulknerScreen::compute()
{
    // After the shared computation the focus moves to confirm, so the next Enter confirms instead
    // of computing again.
    BodyCompositionScreen::compute();
    confirmButton()->setFocus();
}

} // namespace kelvora
