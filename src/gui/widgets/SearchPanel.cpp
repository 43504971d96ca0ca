/*
 * Builds the student search strip and turns what is typed into the text the screen searches by.
 * Clicking a mode panel calls setMode, which swaps the field's validator and length, clears the
 * field and repaints both panels. Each edit and each Enter pass the text through searched. setText
 * fills the field with its signals blocked and its limits lifted, so showing a found student emits
 * nothing. The next setMode puts the limits back.
 */
#include "gui/widgets/SearchPanel.h"

#include "domain/students/StudentRules.h"
#include "gui/widgets/KeyActions.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace kelvora {

namespace {

// The panels take no focus and are not default buttons, so clicking one leaves the typing cursor
// in the field and Enter never presses a panel.
QPushButton* modePanel(const QString& caption, const char* name, QWidget* parent)
{
    auto* panel = new QPushButton(caption, parent);
    panel->setObjectName(QLatin1String(name));
    panel->setAutoDefault(false);
    panel->setFocusPolicy(Qt::NoFocus);
    return panel;
}

} // namespace

SearchPanel::SearchPanel(QWidget* parent)
    : QFrame(parent)
    , m_field(new QLineEdit(this))
    , m_number(modePanel(QStringLiteral("Matrícula"), "PNLMATRICULA", this))
    , m_name(modePanel(QStringLiteral("Nome"), "PNLNOME", this))
{
    setObjectName(QStringLiteral("PNLPROCURA"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    m_field->setObjectName(QStringLiteral("EDTMATRICULA"));
    auto* cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                   QStringLiteral("Cancela"), this);
    cancel->setObjectName(QStringLiteral("BBNCANCELAP"));
    cancel->setAutoDefault(false);

    auto* row = new QHBoxLayout(this);
    row->addWidget(m_number);
    row->addWidget(m_name);
    row->addWidget(m_field, 1);
    row->addWidget(cancel);

    connect(m_number, &QPushButton::clicked, this, [this] { setMode(Mode::Number); });
    connect(m_name, &QPushButton::clicked, this, [this] { setMode(Mode::Name); });
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& typed) { emit textChanged(searched(typed)); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        hide();
        emit cancelled();
    });
    // Enter goes through the same conversion as each edit, so in number mode the screen gets the
    // padded number and not the digits as typed.
    KeyActions::on(m_field, {Qt::Key_Return}, [this] { emit entered(searched(m_field->text())); });
    // The constructor sets name mode before hiding the panel, so the validator, length and panel
    // colours are in place before the first start.
    setMode(Mode::Name);
    hide();
}

void SearchPanel::start()
{
    show();
    setMode(Mode::Name);
}

void SearchPanel::setMode(Mode mode)
{
    m_mode = mode;
    // Registration numbers are digits; names are letters, accented ones too (DÉBORA).
    const bool number = mode == Mode::Number;
    // Number mode allows digits and spaces, up to 10 characters. Name mode allows letters of any
    // script and spaces, up to 35.
    m_field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(number ? QStringLiteral("[0-9 ]*") : QStringLiteral("[\\p{L} ]*")),
        m_field));
    m_field->setMaxLength(number ? 10 : 35);
    // Clearing a field that held text emits textChanged with empty text, so the screen sees the
    // search start again on each mode change.
    m_field->clear();
    m_field->setFocus();
    paintModes();
    emit modeChanged(mode);
}

QString SearchPanel::text() const
{
    return m_field->text();
}

void SearchPanel::setText(const QString& text)
{
    const QSignalBlocker quiet(m_field);
    // A found student's "number - name" is shown, not searched.
    m_field->setValidator(nullptr);
    // 32767 is QLineEdit's default maximum, so the shown "number - name" is never cut short.
    m_field->setMaxLength(32767);
    m_field->setText(text);
}

QString SearchPanel::searched(const QString& typed) const
{
    // Name mode passes the text as typed. Number mode hands it to StudentRules::paddedNumber.
    return m_mode == Mode::Number ? StudentRules::paddedNumber(typed) : typed;
}

void SearchPanel::paintModes()
{
    const QString active = QStringLiteral("background-color: #2e8b3d; color: white;");
    const QString inactive = QStringLiteral("background-color: #b3261e; color: white;");
    m_number->setStyleSheet(m_mode == Mode::Number ? active : inactive);
    m_name->setStyleSheet(m_mode == Mode::Name ? active : inactive);
}

} // namespace kelvora
