#include "gui/reports/DoneListWindow.h"

#include "data/DataError.h"
#include "data/FollowUpLists.h"
#include "data/Users.h"
#include "domain/Clock.h"
#include "domain/DateText.h"
#include "domain/MessageTexts.h"
#include "domain/Period.h"
#include "gui/app/MainWindow.h"
#include "gui/widgets/DateField.h"
#include "gui/widgets/KeyActions.h"
#include "gui/widgets/Messages.h"
#include "report/lists/FollowUpReports.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

namespace {

// As the first entry of the combo, this means the list is not filtered by assessor.
const QString Everyone = QStringLiteral("TODOS");

} // namespace

DoneListWindow::DoneListWindow(MainWindow& window)
    : ListWindow(window, "TFRMAVALIACAOFEITA", QStringLiteral("Avaliações Feitas"))
    , m_assessors(new QComboBox)
    , m_first(dateField("EDTDATAINICIAL", QStringLiteral("Data inicial")))
    , m_last(dateField("EDTDATAFINAL", QStringLiteral("Data final")))
{
    m_assessors->setObjectName(QStringLiteral("CBFUNCIONARIOS"));
    auto* assessor = new QFormLayout;
    assessor->addRow(QStringLiteral("Avaliador"), m_assessors);
    auto* period = new QGroupBox(QStringLiteral(" Período  "));
    auto* dates = new QFormLayout(period);
    dates->addRow(QStringLiteral("Data Inicial"), m_first);
    dates->addRow(QStringLiteral("Data Final"), m_last);
    choices()->addLayout(assessor);
    choices()->addWidget(period);

    const QDate today = Clock::today();
    // The default period is the month so far: from day 1 of the current month to today.
    m_first->setDate(QDate(today.year(), today.month(), 1));
    m_last->setDate(today);
    KeyActions::on(m_first, {Qt::Key_Return}, [this] { dateEntered(m_first, m_last); });
    // From the last date, Enter goes on to the Vídeo button.
    KeyActions::on(m_last, {Qt::Key_Return}, [this] { dateEntered(m_last, videoButton()); });
    fillAssessors();
    setMinimumWidth(380);
}

DateField* DoneListWindow::dateField(const char* name, const QString& which)
{
    auto* field = new DateField;
    field->setObjectName(QLatin1String(name));
    field->setNameInRefusal(which);
    return field;
}

void DoneListWindow::fillAssessors()
{
    m_assessors->addItem(Everyone);
    try {
        for (const Users::Entry& user : Users::list(m_window.ownConnection()))
            m_assessors->addItem(user.code + QStringLiteral(" - ") + user.name);
    } catch (const DataError&) {
        Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Usuarios"));
    }
}

void DoneListWindow::dateEntered(DateField* field, QWidget* next)
{
    const QDate date = DateText::parse(field->text().trimmed());
    if (!date.isValid()) {
        Messages::inform(Msg::DadoIncorreto, field->nameInRefusal());
        field->setFocus();
        return;
    }
    // Writing the parsed date back replaces the typed text with the date as the field shows it.
    field->setDate(date);
    next->setFocus();
}

ListWindow::Made DoneListWindow::document()
{
    const Period period = Period::settle(m_first->text(), m_last->text());
    if (!period.refusal.isEmpty()) {
        DateField* field = period.field == Period::Field::First ? m_first : m_last;
        // Only an invalid interval clears the date; any other refusal keeps the text so it can be
        // corrected.
        if (period.refusal == Msg::IntervaloInvalido)
            field->setDate(QDate());
        field->setFocus();
        return {nullptr, period.refusal, period.detail};
    }
    // The settled dates are written back, so the report heading uses the same dates as the query.
    m_first->setDate(period.first);
    m_last->setDate(period.last);
    const QString assessor =
        m_assessors->currentText() == Everyone ? QString() : m_assessors->currentText().left(2);
    const auto done =
        FollowUpLists::assessmentsDone(m_window.ownConnection(), m_window.brandelConnection(),
                                       period.first, period.last, assessor);
    // With no rows found, the window gets nothingFound's message instead of a report.
    if (done.isEmpty())
        return nothingFound();
    return {
        report::DoneListReport::build(m_window.gymName(), m_first->text(), m_last->text(), done),
        {},
        {}};
}

} // namespace kelvora
