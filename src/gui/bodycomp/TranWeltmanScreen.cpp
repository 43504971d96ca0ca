/*
 * Tran and Weltman's screen for older adults: weight and height, two abdominal circumferences and
 * the hip, and the fat result group without range or level displays. The measure group's caption
 * reads as skinfolds, but its three fields take centimetres. Enter walks weight, height and the
 * three circumferences, and Enter in the hip computes.
 */
#include "gui/bodycomp/TranWeltmanScreen.h"

#include "domain/bodycomp/Corporal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

using namespace bodycomp::Corporal;

TranWeltmanScreen::TranWeltmanScreen(MainWindow& window, Companion& companion,
                                     const AssessmentContext& context)
    : BodyCompositionScreen(window, companion, context, bodycomp::Protocol::TranWeltman,
                            "TFRMCORPORAL_TRAN",
                            QStringLiteral("Tran & Weltman para Idosos (62 a 79 anos)"))
{
    const WeightHeight sizes = weightHeight("DBEDTPESO", "DBEDTALTURA");
    QGroupBox* circumferences = group(QStringLiteral(" Dobras Cutâneas "));
    // The fields come back in this order, so first() is the first abdominal circumference and
    // last() is the hip.
    const QList<QLineEdit*> rounds =
        addMeasures(circumferences, {{"DBEDTABDOMEM1", G_TRANABDOMEM1, "Abdomem 1", "cm"},
                                     {"DBEDTABDOMEM2", G_TRANABDOMEM2, "Abdomem 2", "cm"},
                                     {"DBEDTQUADRIL", G_QUADRIL, "Quadril", "cm"}});
    QPushButton* compute = computeCommand("BBNCALCULA");
    // Enter in the ideal-fat field moves to the compute button, which then has to be pressed.
    QLineEdit* idealFat = idealFatField("DBTXTGORDURAIDEAL", G_TRANGORDURA_IDEAL, compute);
    QWidget* results = fatResults({{"LBLGORDURAATUAL", G_TRAN_GORDURA},
                                   {},
                                   {"LBLPESOGORDO", G_TRANPESO_GORDO},
                                   {"LBLPESOMAGRO", G_TRANPESO_MAGRO},
                                   {"LBLPESOIDEALMAGRO", G_TRANPESO_IDEAL},
                                   {}},
                                  idealFat);
    layOut({sizes.group, circumferences}, {results});

    // Enter in the height reaches the first circumference only after the base's height check
    // passes.
    enterWeightThenHeight(sizes.weight, sizes.height, rounds.first());
    enterMovesAlong(QList<QWidget*>(rounds.cbegin(), rounds.cend()));
    whenEntered(rounds.last(), [this] { calculate(); });
}

// A new row holds 0 in both abdominal circumferences until they are measured; only a
// row with all five measures taken holds a result to show.
bool TranWeltmanScreen::holdsResult() const
{
    return holdsAll({G_PESO, G_ALTURA, G_TRANABDOMEM1, G_TRANABDOMEM2, G_QUADRIL}) &&
           value(G_TRANABDOMEM1).toDouble() != 0 && value(G_TRANABDOMEM2).toDouble() != 0;
}

} // namespace kelvora
