/*
 * Lohman's screen for children: weight and height, the subscapular and triceps skinfolds, and the
 * fat result group without range or level displays. Enter walks weight, height and both skinfolds,
 * and Enter in the triceps computes at once. Enter in the ideal-fat field moves to the compute
 * button instead.
 */
#include "gui/bodycomp/LohmanScreen.h"

#include "domain/bodycomp/Corporal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

using namespace bodycomp::Corporal;

LohmanScreen::LohmanScreen(MainWindow& window, Companion& companion,
                           const AssessmentContext& context)
    : BodyCompositionScreen(window, companion, context, bodycomp::Protocol::Lohman,
                            "TFrmCORPORAL_LOHMAN",
                            QStringLiteral("Protocolo de Lohman (Criança de 6 a 16 anos)"))
{
    const WeightHeight sizes = weightHeight("DBEDTPESO", "DBEDTALTURA");
    QGroupBox* skinfolds = group(QStringLiteral(" Dobras Cutâneas "));
    const QList<QLineEdit*> folds =
        addMeasures(skinfolds, {{"DBEDTSUBESCAPULAR", G_SUBESCAPULAR, "Subescapular", "mm"},
                                {"DBEDTTRICIPES", G_TRICIPES, "Tricipes", "mm"}});
    QPushButton* compute = computeCommand("BBNCALCULALOHMAN");
    QLineEdit* idealFat = idealFatField("DBTXTGORDURAIDEAL", G_LOHMANGORDURA_IDEAL, compute);
    QWidget* results = fatResults({{"LBLGORDURAATUAL", G_LOHMAN_GORDURA},
                                   {},
                                   {"LBLPESOGORDO", G_LOHMANPESO_GORDO},
                                   {"LBLPESOMAGRO", G_LOHMANPESO_MAGRO},
                                   {"LBLPESOIDEALMAGRO", G_LOHMANPESO_IDEAL},
                                   {}},
                                  idealFat);
    layOut({sizes.group, skinfolds}, {results});

    // The height's Enter passes the base's empty-or-metres check before the focus reaches the
    // subscapular.
    enterWeightThenHeight(sizes.weight, sizes.height, folds.first());
    enterMovesAlong(QList<QWidget*>(folds.cbegin(), folds.cend()));
    // The triceps is the last fold, so its Enter computes instead of moving the focus.
    whenEntered(folds.last(), [this] { calculate(); });
}

bool LohmanScreen::holdsResult() const
{
    // With no single result column to test, a row holds a result when weight, height and both
    // skinfolds are all non-null.
    return holdsAll({G_PESO, G_ALTURA, G_SUBESCAPULAR, G_TRICIPES});
}

} // namespace kelvora
