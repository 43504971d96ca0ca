/*
 * Lists the students from the companion data, shows the photo of the current row and opens the
 * mail dialog for that student. exec loads the list first through loadStudents, and a failed load
 * rejects before the window is ever shown. The search panel drives the grid: each keystroke
 * positions on the first row beginning with the text, Enter in number mode selects the exact
 * registration, and a mode change reloads the list by name or by number. The photo and the e-mail
 * address are read from m_students when they are needed, keyed by the number at the current row.
 */
#include "gui/mail/StudentMailWindow.h"

#include "data/Companion.h"
#include "data/DataError.h"
#include "domain/MessageTexts.h"
#include "gui/app/Artwork.h"
#include "gui/app/MainWindow.h"
#include "gui/mail/SendMailDialog.h"
#include "gui/widgets/ChoiceGrid.h"
#include "gui/widgets/CommandButton.h"
#include "gui/widgets/KeyActions.h"
#include "gui/widgets/Messages.h"
#include "gui/widgets/SearchPanel.h"
#include "gui/widgets/StudentListModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvora {

StudentMailWindow::StudentMailWindow(MainWindow& window)
    : QDialog(&window)
    , m_window(window)
    , m_grid(new QTableView(this))
    , m_photo(new QLabel(this))
    , m_search(new SearchPanel(this))
{
    setObjectName(QStringLiteral("TFRMEMAILALUNOS"));
    setWindowTitle(QStringLiteral("E-mail para Alunos"));
    m_grid->setObjectName(QStringLiteral("DBGALUNOS"));
    m_photo->setObjectName(QStringLiteral("IMGFOTO"));
    // This fixed 150x180 size is also the box that showPhoto scales each picture into, keeping its
    // aspect ratio.
    m_photo->setFixedSize(150, 180);
    m_photo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_photo->setAlignment(Qt::AlignCenter);

    QPushButton* mail = commandButton(this, "BBNEMAIL", QStringLiteral("E-mail"),
                                      Artwork::drawnIcon(QStringLiteral("tools/email")));
    QPushButton* leave =
        commandButton(this, "BBNSAIR", QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);
    // With auto-default off, Enter typed in the search panel or the grid does not press E-mail or
    // Sair.
    for (QPushButton* button : {mail, leave})
        button->setAutoDefault(false);

    auto* photoColumn = new QVBoxLayout;
    photoColumn->addWidget(new QLabel(QStringLiteral("Foto"), this));
    photoColumn->addWidget(m_photo);
    photoColumn->addStretch();
    photoColumn->addWidget(mail);
    photoColumn->addWidget(leave);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_search, 0, 0, 1, 2);
    grid->addWidget(m_grid, 1, 0);
    grid->addLayout(photoColumn, 1, 1);
    resize(620, 420);

    // positionOn runs on every change of the typed text, while chooseTyped runs only on Enter.
    connect(m_search, &SearchPanel::textChanged, this, &StudentMailWindow::positionOn);
    connect(m_search, &SearchPanel::entered, this, &StudentMailWindow::chooseTyped);
    // The search is this window's only way to a student: "Cancela" starts it afresh.
    connect(m_search, &SearchPanel::cancelled, m_search, &SearchPanel::start);
    // A double-click and the E-mail button do the same thing: they write to the student on the
    // current row.
    connect(m_grid, &QTableView::doubleClicked, this, &StudentMailWindow::writeToCurrent);
    connect(mail, &QPushButton::clicked, this, &StudentMailWindow::writeToCurrent);
    connect(leave, &QPushButton::clicked, this, &StudentMailWindow::reject);
    // The list is read only: nothing is inserted or deleted from here.
    KeyActions::on(m_grid, {Qt::Key_Insert, Qt::Key_Delete}, [] {});
}

StudentMailWindow::~StudentMailWindow() = default;

int StudentMailWindow::exec()
{
    // Without a list there is nothing to show, so the dialog is never shown and exec returns
    // Rejected.
    if (!loadStudents())
        return Rejected;
    m_search->start(); // name mode: the order the list was read in
    // This is connected only after start(), so nothing that start() signals reaches reorder and
    // reloads the list that was just read by name.
    connect(m_search, &SearchPanel::modeChanged, this,
            [this](SearchPanel::Mode mode) { reorder(mode == SearchPanel::Mode::Number); });
    return QDialog::exec();
}

bool StudentMailWindow::loadStudents()
{
    try {
        m_students = std::make_unique<Companion>(
            Companion::fromSettings(m_window.ownConnection(), m_window.brandelConnection(),
                                    m_window.activeStudentsSetting()));
        // The model is built over *m_students, so it reads through the Companion made on the line
        // above.
        m_model = new StudentListModel(*m_students, this);
        m_model->reload(Companion::Order::ByName);
    } catch (const DataError&) {
        Messages::inform(Msg::AberturaDeTabela, QStringLiteral("AlunosAtivos"));
        Messages::inform(Msg::AberturaDeTabela);
        return false;
    }
    // The model is set only after a load that succeeded, so the grid never holds a model that was
    // only partly built.
    m_grid->setModel(m_model);
    makeChoiceGrid(m_grid);
    // The grid has a selection model only once a model is set, so this connection must come after
    // setModel. Each change of current row then reloads the photo.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &StudentMailWindow::showPhoto);
    // Selecting row 0 moves the current row, so the first student's photo shows at once. On an
    // empty list nothing is selected and the photo stays blank.
    m_grid->selectRow(0);
    return true;
}

void StudentMailWindow::reorder(bool byNumber)
{
    try {
        m_model->reload(byNumber ? Companion::Order::ByNumber : Companion::Order::ByName);
    } catch (const DataError& error) {
        // After a failed reload the error is shown, and the grid still goes back to row 0 of
        // whatever the model now holds.
        Messages::showDataError(error);
    }
    // The list is back at its top after each reorder, because the old row number no longer points
    // to the same student.
    m_grid->selectRow(0);
}

void StudentMailWindow::positionOn(const QString& typed)
{
    // An empty search text, such as after it is cleared, leaves the selection where it is.
    if (typed.isEmpty())
        return;
    // A negative row means no student begins with the typed text, and the selection stays where it
    // was.
    const int row = m_model->firstBeginningWith(typed);
    if (row >= 0)
        m_grid->selectRow(row);
}

void StudentMailWindow::chooseTyped(const QString& number)
{
    // In name mode Enter does nothing here, because positioning already happened while the text
    // was typed.
    if (m_search->mode() != SearchPanel::Mode::Number)
        return;
    m_search->setText(number);
    const int row = m_model->rowOf(number);
    // An unknown registration is told to the user, and the search text is cleared for a new try.
    if (row < 0) {
        Messages::inform(Msg::MatriculaIncorreta);
        m_search->setText({});
        return;
    }
    m_grid->selectRow(row);
}

void StudentMailWindow::showPhoto()
{
    // The label is cleared first, so a student with no photo shows blank instead of the previous
    // student's picture.
    m_photo->clear();
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    QPixmap photo;
    // loadFromData fails on empty bytes or bytes that are not an image, and the label then stays
    // blank.
    if (photo.loadFromData(m_students->photo(m_model->numberAt(row))))
        m_photo->setPixmap(
            photo.scaled(m_photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void StudentMailWindow::writeToCurrent()
{
    const int row = m_grid->currentIndex().row();
    // When there is no current row, as on an empty list, there is no student to write to.
    if (row < 0)
        return;
    const QString number = m_model->numberAt(row);
    // The address as it is now, read when it is needed.
    std::optional<QSqlRecord> student;
    try {
        student = m_students->student(number);
    } catch (const DataError& error) {
        Messages::showDataError(error);
        return;
    }
    // When the student is not found the address is an empty QString, and the mail dialog still
    // opens with the registration.
    SendMailDialog::run(m_window.ownConnection(),
                        student ? student->value(QStringLiteral("EMAIL")).toString() : QString(),
                        number, this);
}

} // namespace kelvora
