/*
 * Pollock's three-skinfold screen, where the folds taken depend on the student's sex: chest,
 * abdomen and thigh for men; triceps, suprailiac and thigh for women. All five fields are laid
 * out, and rowShown enables only the ones for the student's sex. After the height, the Enter chain
 * branches on the same sex test and ends at the shared thigh, which computes. A hidden "other
 * skinfolds" group holds five extra measures; showing it disables the main groups and confirm
 * until its back button hides it again.
 */
#include "gui/bodycomp/Pollock3Screen.h"

#include "domain/bodycomp/Corporal.h"
#include "gui/widgets/CommandButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

using namespace bodycomp::Corporal;

Pollock3Screen::Pollock3Screen(MainWindow& window, Companion& companion,
                               const AssessmentContext& context)
    : BodyCompositionScreen(window, companion, context, bodycomp::Protocol::Pollock3,
                            "TFrmPollock3Dobras",
                            QStringLiteral("Protocolo de Pollock (3 dobras cutaneas)"))
{
    const WeightHeight sizes = weightHeight("DBEDTPESO3", "DBEDTALTURA3");
    // Kept in members because the Enter wiring in enterOrder runs after the constructor's locals
    // are gone.
    m_weight = sizes.weight;
    m_height = sizes.height;
    QGroupBox* skinfolds = group(QStringLiteral(" Dobras Cutâneas "));
    const QList<QLineEdit*> folds =
        addMeasures(skinfolds, {{"DBEDTPEITORAL3", G_PEITORAL, "Peitoral", "mm"},
                                {"DBEDTABDOMEM3", G_ABDOMEM, "Abdomem", "mm"},
                                {"DBEDTTRICIPES3", G_TRICIPES, "Tríceps", "mm"},
                                {"DBEDTSUPRA3", G_SUPRAILIACA, "Supra-ilíaca", "mm"},
                                {"DBEDTCOXA3", G_COXA, "Coxa", "mm"}});
    // These indices follow the order of the measures just given to addMeasures; reordering that
    // list means changing them too.
    m_chest = folds.at(0);
    m_abdomen = folds.at(1);
    m_triceps = folds.at(2);
    m_suprailiac = folds.at(3);
    m_thigh = folds.at(4);
    // Enter in the ideal-fat field goes straight to the confirm button.
    m_idealFat = idealFatField("DBTXTGORDURAIDEAL3", G_3DOBRASGORDURA_IDEAL, confirmButton());
    m_results = fatResults({{"LBLGORDURAATUAL3", G_3DOBRASGORDURA_A},
                            {"LBLGORDURAIDEAL3", G_3DOBRASGORDURA_FAIXA},
                            {"LBLPESOGORDO3", G_3DOBRASPESO_GORDO},
                            {"LBLPESOMAGRO3", G_3DOBRASPESO_MAGRO},
                            {"LBLPESOIDEALMAGRO3", G_3DOBRASPESO_IDEAL},
                            {"PNLRESULTADO3DOBRAS", G_3DOBRASGORDURA_M}},
                           m_idealFat);
    // The group is built here but starts hidden, placed under the results.
    m_otherGroup = otherSkinfoldsGroup();
    m_otherGroup->hide();
    // Kept so showOtherSkinfolds can disable and re-enable these three groups together.
    m_mainGroups = {sizes.group, skinfolds, m_results};
    layOut({sizes.group, skinfolds}, {m_results, m_otherGroup});

    computeCommand("BBNCALCULA3");
    QPushButton* otherSkinfolds =
        addCommand("BitBtn4", QStringLiteral("Outras Dobras"), QStyle::SP_FileDialogListView);
    connect(otherSkinfolds, &QPushButton::clicked, this, [this] { showOtherSkinfolds(true); });
    // m_back is already set here because otherSkinfoldsGroup ran above.
    connect(m_back, &QPushButton::clicked, this, [this] { showOtherSkinfolds(false); });
    enterOrder();
}

QWidget* Pollock3Screen::otherSkinfoldsGroup()
{
    QGroupBox* others = group(QStringLiteral(" Outras Dobras "));
    m_others =
        addMeasures(others, {{"DBEDTOUTRA1", QStringLiteral("G_OUTRA1"), "Subescapular", "mm"},
                             {"DBEDTOUTRA2", QStringLiteral("G_OUTRA2"), "Bíceps", "mm"},
                             {"DBEDTOUTRA3", QStringLiteral("G_OUTRA3"), "Axilar", "mm"},
                             {"DBEDTOUTRA4", QStringLiteral("G_OUTRA4"), "Crista-ilíaca", "mm"},
                             {"DBEDTOUTRA5", QStringLiteral("G_OUTRA5"), "Perna", "mm"}});
    m_back = commandButton(others, "BBNRETORNA", QString(), QStyle::SP_ArrowBack);
    m_back->setToolTip(QStringLiteral("Retorna"));
    m_back->setAutoDefault(false);
    // The cast relies on addMeasures having given the group a grid layout; the back button goes on
    // a new last row that spans three columns.
    auto* grid = static_cast<QGridLayout*>(others->layout());
    grid->addWidget(m_back, grid->rowCount(), 0, 1, 3, Qt::AlignRight);
    return others;
}

void Pollock3Screen::enterOrder()
{
    // Weight and height are wired one by one because the step after the height depends on the sex.
    whenEntered(m_weight, [this] { m_height->setFocus(); });
    // The height check runs first; then a man goes to the chest and a woman to the triceps.
    whenHeightEntered(m_height, [this] { (male() ? m_chest : m_triceps)->setFocus(); });
    // Both sex chains end at m_thigh, so either path reaches the thigh, whose Enter computes.
    enterMovesAlong({m_chest, m_abdomen, m_thigh});
    enterMovesAlong({m_triceps, m_suprailiac, m_thigh});
    whenEntered(m_thigh, [this] { calculate(); });
    QList<QWidget*> others(m_others.cbegin(), m_others.cend());
    // Enter in the last other skinfold reaches the back button.
    enterMovesAlong(others << m_back);
}

bool Pollock3Screen::male() const
{
    // Each call reads the student from the context again.
    return context().student().sex == assessment::Sex::Male;
}

void Pollock3Screen::rowShown()
{
    // Only the skinfolds of the student's sex are typed; the others keep what another
    // protocol stored and do not enter the sum.
    m_chest->setEnabled(male());
    m_abdomen->setEnabled(male());
    m_triceps->setEnabled(!male());
    m_suprailiac->setEnabled(!male());
    // Only a stored row has its result group's showZeros called; a new row leaves the group as it
    // is.
    if (!isNewRow())
        m_results->showZeros();
}

bool Pollock3Screen::holdsResult() const
{
    // The row holds a result once its level column is set.
    return !value(G_3DOBRASGORDURA_M).isNull();
}

void Pollock3Screen::showOtherSkinfolds(bool shown)
{
    m_otherGroup->setVisible(shown);
    // The level caption is hidden while the other group shows and comes back when it hides.
    m_results->levelCaption()->setVisible(!shown);
    for (QWidget* group : std::as_const(m_mainGroups))
        group->setEnabled(!shown);
    confirmButton()->setEnabled(!shown);
    // Showing the extra group puts the focus in its first field; hiding it returns the focus to
    // confirm, which was just re-enabled.
    if (shown)
        m_others.first()->setFocus();
    else
        confirmButton()->setFocus();
}

} // namespace kelvora
