/*
 * Edits the assessment settings held by a SettingsEdit and saves them to Controle. Each test and
 * body-composition protocol gets a row with a printed checkbox, plus a Sim/Não box when the
 * setting has an offered column. A radio pair picks the BMI table. The constructor builds every
 * row before copyIn() fills them; confirm() writes each widget back and closes.
 */
#include "gui/assessment/AssessmentSettingsDialog.h"

#include "data/SettingsEdit.h"
#include "domain/assessment/AssessmentSettings.h"
#include "domain/bodycomp/BmiWaistHip.h"
#include "domain/YesNo.h"
#include "gui/widgets/ChoiceBox.h"
#include "gui/widgets/KeyActions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// The radio id (0 or 1) is what confirm() stores in BmiColumn.
const char* const BmiTables[] = {"Organização Mundial de Saúde - Simples",
                                 "Organização Mundial de Saúde - NHANES II Survey"};

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

} // namespace

AssessmentSettingsDialog::AssessmentSettingsDialog(SettingsEdit& edit, QWidget* parent)
    : SettingsDialog(edit, parent)
{
    setObjectName(QStringLiteral("TFRMAVALIACOES"));
    setWindowTitle(QStringLiteral("Avaliações"));
    // The tests beside the protocols: stacked they are taller than a 768-pixel screen.
    QWidget* tests = settingsGroup(QStringLiteral(" Avaliações "), assessment::testSettings());
    auto* protocols = new QVBoxLayout;
    protocols->addWidget(
        settingsGroup(QStringLiteral(" Coposição Corporal "), assessment::protocolSettings()));
    protocols->addWidget(bmiGroup());
    protocols->addStretch();
    auto* groups = new QHBoxLayout;
    groups->addWidget(tests);
    groups->addLayout(protocols);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttonRow(QStringLiteral("BBNRETORNA"), QStringLiteral("Retorna")));
    findChild<QPushButton*>(QStringLiteral("BBNRETORNA"))->setToolTip(QStringLiteral("Cancela"));

    // Enter moves only through the offered boxes and then to confirm; the printed checkboxes are
    // not on that path.
    QList<QWidget*> order;
    for (const Row& row : m_rows)
        if (row.offeredBox)
            order << row.offeredBox;
    order << confirmButton();
    KeyActions::enterMovesAlong(order);

    copyIn();
    // Fixed at the size of the finished layout, after copyIn() has filled the widgets.
    setFixedSize(sizeHint());
}

QWidget*
AssessmentSettingsDialog::settingsGroup(const QString& title,
                                        const QVector<assessment::AssessmentSetting>& settings)
{
    auto* group = new QGroupBox(title, this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(heading(QStringLiteral("Oferece"), group), 0, 1);
    grid->addWidget(heading(QStringLiteral("Imprime"), group), 0, 2, Qt::AlignHCenter);
    grid->setColumnStretch(0, 1);
    int line = 1;
    for (const assessment::AssessmentSetting& setting : settings) {
        grid->addWidget(new QLabel(QString::fromUtf8(setting.label), group), line, 0);
        Row row{QString(), nullptr, QLatin1String(setting.printed), new QCheckBox(group)};
        // A setting with no offered column gets only the printed checkbox.
        if (setting.offered) {
            row.offered = QLatin1String(setting.offered);
            row.offeredBox = new ChoiceBox({Sim, Nao}, group);
            row.offeredBox->setObjectName(QStringLiteral("DBCB") + row.offered);
            grid->addWidget(row.offeredBox, line, 1);
        }
        row.printedBox->setObjectName(QStringLiteral("DBCHK") + row.printed);
        grid->addWidget(row.printedBox, line, 2, Qt::AlignHCenter);
        m_rows.append(row);
        ++line;
    }
    return group;
}

QWidget* AssessmentSettingsDialog::bmiGroup()
{
    auto* group = new QGroupBox(QStringLiteral(" Tipo de I.M.C. "), this);
    group->setObjectName(QStringLiteral("DBRGIMC_1_2"));
    auto* column = new QVBoxLayout(group);
    m_bmi = new QButtonGroup(group);
    for (int item = 0; item < 2; ++item) {
        auto* button = new QRadioButton(QString::fromUtf8(BmiTables[item]), group);
        button->setObjectName(QStringLiteral("RBIMC%1").arg(item));
        m_bmi->addButton(button, item);
        column->addWidget(button);
    }
    return group;
}

void AssessmentSettingsDialog::copyIn()
{
    for (const Row& row : m_rows) {
        if (row.offeredBox)
            row.offeredBox->showValue(edit().text(row.offered));
        // Any stored value other than 0 checks the box; confirm() writes back only 1 or 0.
        row.printedBox->setChecked(edit().value(row.printed).toInt() != 0);
    }
    // The item of the table the BMI screen will use, whatever the column holds.
    const bool simple =
        bodycomp::bmiTableFromSetting(edit().text(BmiColumn)) == bodycomp::BmiTable::Simple;
    // Every value that bmiTableFromSetting() does not map to the simple table checks the second
    // item, and confirm() will then store "1".
    m_bmi->button(simple ? 0 : 1)->setChecked(true);
}

void AssessmentSettingsDialog::confirm()
{
    for (const Row& row : m_rows) {
        // A box with no choice leaves its column untouched rather than writing empty text.
        if (row.offeredBox && row.offeredBox->hasChoice())
            edit().set(row.offered, row.offeredBox->currentText());
        edit().set(row.printed, row.printedBox->isChecked() ? 1 : 0);
    }
    edit().set(BmiColumn, QString::number(m_bmi->checkedId()));
    save(QStringLiteral("Controle"));
    close(true);
}

} // namespace kelvora
