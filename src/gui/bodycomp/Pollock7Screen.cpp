/*
 * Pollock and Jackson's seven-skinfold screen: weight and height, seven skinfold fields, and the
 * full fat result group with the ideal-fat range and the level panel. Enter walks weight, height
 * (through the base's height check) and the seven folds in layout order, and Enter in the thigh
 * computes. Enter in the ideal-fat field goes straight to the confirm button.
 */
#include "gui/bodycomp/Pollock7Screen.h"

#include "domain/bodycomp/Corporal.h"

#include <QGroupBox>
#include <QLineEdit>

namespace kelvora {

using namespace bodycomp::Corporal;

Pollock7Screen::Pollock7Screen(MainWindow& window, Companion& companion,
                               const AssessmentContext& context)
    : BodyCompositionScreen(window, companion, context, bodycomp::Protocol::Pollock7,
                            "TFrmPollock7Dobras",
                            QStringLiteral("Protocolo de Pollock / Jackson (7dobras cutaneas)"))
{
    const WeightHeight sizes = weightHeight("DBEDTPESO7", "DBEDTALTURA7");
    QGroupBox* skinfolds = group(QStringLiteral(" Dobras Cutâneas "));
    // The fields come back in this order, so first() is the subscapular and last() the thigh; the
    // Enter wiring below depends on that.
    const QList<QLineEdit*> folds =
        addMeasures(skinfolds, {{"DBEDTSUBESCAPULAR", G_SUBESCAPULAR, "Subescapular", "mm"},
                                {"DBEDTTRICIPES", G_TRICIPES, "Tricipes", "mm"},
                                {"DBEDTPEITORAL", G_PEITORAL, "Peitoral", "mm"},
                                {"DBEDTAXILARMEDIA", G_AXILARMEDIA, "Axilar Média", "mm"},
                                {"DBEDTSUPRAILIACA", G_SUPRAILIACA, "Supra-ilíaca", "mm"},
                                {"DBEDTABDOMEM", G_ABDOMEM, "Abdomem", "mm"},
                                {"DBEDTCOXA", G_COXA, "Coxa", "mm"}});
    QLineEdit* idealFat =
        idealFatField("DBTXTGORDURAIDEAL7", G_7DOBRASGORDURA_IDEAL, confirmButton());
    // Unlike the other fat screens, all six displays are filled, including the range and the level
    // panel.
    QWidget* results = fatResults({{"LBLGORDURAATUAL7", G_7DOBRASGORDURA_A},
                                   {"LBLGORDURAIDEAL7", G_7DOBRASGORDURA_FAIXA},
                                   {"LBLPESOGORDO7", G_7DOBRASPESO_GORDO},
                                   {"LBLPESOMAGRO7", G_7DOBRASPESO_MAGRO},
                                   {"LBLPESOIDEALMAGRO7", G_7DOBRASPESO_IDEAL},
                                   {"PNLRESULTADO7DOBRAS", G_7DOBRASGORDURA_M}},
                                  idealFat);
    layOut({sizes.group, skinfolds}, {results});
    computeCommand("BBNCALCULA7");

    enterWeightThenHeight(sizes.weight, sizes.height, folds.first());
    enterMovesAlong(QList<QWidget*>(folds.cbegin(), folds.cend()));
    whenEntered(folds.last(), [this] { calculate(); });
}

bool Pollock7Screen::holdsResult() const
{
    // The level column alone decides whether the row holds a result.
    return !value(G_7DOBRASGORDURA_M).isNull();
}

} // namespace kelvora
