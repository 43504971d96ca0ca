/*
 * Tests the overdue-assessment list and the done-assessment list, both opened from the main
 * window's menu. A Station logs in as user 00 and installs the screens; it opens a window by
 * triggering a menu action and then finds the MDI subwindow by its object name. init fixes the
 * Clock at 20/05/2021 10:00 for each test and cleanup releases it, so date defaults and overdue
 * decisions stay stable. Messages and file dialogs are scripted: printing is answered with a PDF
 * path, and the PDF is read back as text lines.
 */
#include "data/Connection.h"
#include "data/Rows.h"
#include "domain/Clock.h"
#include "domain/MessageTexts.h"
#include "gui/app/MainWindow.h"
#include "gui/Screens.h"
#include "support/MainWindowStart.h"
#include "support/ModalDialogs.h"
#include "support/PdfReader.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The done list's default period, 01/05/2021 to 20/05/2021, follows from this moment: the first of
// the month up to today.
const QDateTime Now(QDate(2021, 5, 20), QTime(10, 0));

struct Station {
    explicit Station(const TestDatabase& db)
        : window(startMainWindow(db))
    {
        window->logIn(QStringLiteral("00"));
        installScreens(*window);
    }
    // Returns null when the action opened no subwindow with that name, for example when the window
    // refuses to open.
    QWidget* open(const char* item, const char* name) const
    {
        window->menuItem(QLatin1String(item))->trigger();
        for (QMdiSubWindow* frame : window->mdiArea()->subWindowList())
            if (frame->objectName() == QLatin1String(name))
                return frame;
        return nullptr;
    }
    std::unique_ptr<MainWindow> window;
};

void click(QWidget* parent, const char* name)
{
    QTest::mouseClick(child<QPushButton>(parent, name), Qt::LeftButton);
}

// Inserts straight into Alunos; a null QVariant leaves the medical date empty.
void addStudent(Connection& own, const QString& number, const QString& name,
                const QVariant& medical)
{
    Rows::insert(own, QStringLiteral("Alunos"),
                 {{QStringLiteral("MATRICULA"), number},
                  {QStringLiteral("NOME"), name},
                  {QStringLiteral("DATA_MEDICA"), medical}});
}

} // namespace

class FollowUpWindows : public QObject {
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(Now); }
    void cleanup() { Clock::setFixed({}); }

    // Nothing due is told; then the list previewed and printed, by name.
    void overdueList_data() { addBackendRows(); }
    void overdueList()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        Station station(db);
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        // While the window is open its menu item is disabled; the end of the test checks that
        // closing the window enables it again.
        QWidget* window = station.open("MNREAVALIACAOVENCIDA", "TFRMAVALIACAOVENCIDA");
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Relatório de Avaliação Vencida"));
        QVERIFY(!station.window->menuItem(QStringLiteral("MNREAVALIACAOVENCIDA"))->isEnabled());
        click(window, "BBNVIDEO");
        // With no students nothing is due, so the preview only shows the no-result message, and
        // the button stays enabled.
        QCOMPARE(messages.texts(), QStringList{Msg::NenhumResultado});
        QVERIFY(child<QPushButton>(window, "BBNVIDEO")->isEnabled());

        auto own = db.connect();
        // On 20/05/2021, ZECA (medical date 10/01/2019) and ALICE (no date) are overdue, while
        // BRUNO (10/01/2021) is not, so BRUNO must be missing from the print.
        addStudent(*own, QStringLiteral("0000000001"), QStringLiteral("ZECA"), QDate(2019, 1, 10));
        addStudent(*own, QStringLiteral("0000000002"), QStringLiteral("ALICE"), QVariant());
        addStudent(*own, QStringLiteral("0000000003"), QStringLiteral("BRUNO"), QDate(2021, 1, 10));
        QString previewPage;
        // The preview is modal: reading its page label and closing it from here lets the click
        // below return.
        whenShown(QStringLiteral("TFRMVISUALIZACAO"), [&](QWidget* preview) {
            previewPage = child<QLabel>(preview, "LBLPAGINA")->text();
            preview->close();
        });
        click(window, "BBNVIDEO");
        QVERIFY(!previewPage.isEmpty());

        // The last radio button in the ordering group sorts by name, so ALICE prints before ZECA
        // even though her number is higher.
        child<QGroupBox>(window, "RGORDENADO")
            ->findChildren<QRadioButton*>()
            .last()
            ->click(); // "Nome"
        const QString pdf = QDir(db.folder()).filePath(QStringLiteral("vencidas.pdf"));
        dialogs.answerPrinterPdf(pdf);
        click(window, "BBNIMPRIME");
        const QStringList lines = PdfReader::printedLines(pdf);
        QVERIFY(lines.contains(QStringLiteral("Relatório de Avaliação Médica Vencida")));
        // The number prefix matches every student line; ALICE's line ends at her name because she
        // has no date.
        QCOMPARE(lines.filter(QStringLiteral("000000000")),
                 (QStringList{"0000000002 ALICE", "0000000001 ZECA 10/01/2019"}));

        // Escape closes the window; QTRY waits for the close to enable the menu item again.
        QTest::keyClick(child<QPushButton>(window, "BBNVIDEO"), Qt::Key_Escape);
        QTRY_VERIFY(station.window->menuItem(QStringLiteral("MNREAVALIACAOVENCIDA"))->isEnabled());
    }

    // Companion mode without the gym-management control table: told, and no window.
    void overdueListWithoutItsSettings()
    {
        TestDatabase db(Sqlite);
        db.install();
        // PATH_AVALIA is set to Não and Qebvar is dropped from the Brandel database before the
        // station starts.
        db.connect()->execute(QStringLiteral("Moxcvar"),
                              QStringLiteral("UPDATE Moxcvar SET PATH_AVALIA = ?"),
                              {QStringLiteral("Não")});
        db.connect(Connection::Brandel)
            ->execute(QStringLiteral("Qebvar"), QStringLiteral("DROP TABLE Qebvar"));
        Station station(db);
        ScriptedMessages messages;
        station.open("MNREAVALIACAOVENCIDA", "TFRMAVALIACAOVENCIDA");
        // QTRY gives the window time to be torn down after its messages; no subwindow may remain.
        QTRY_VERIFY(station.window->mdiArea()->subWindowList().isEmpty());
        // Exactly two messages: the first joins the Brandel-inactive text to the table-opening
        // text and names Controle, and the second is the table-opening text alone.
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown()[0].text, Msg::BrandelInativo + Msg::AberturaDeTabela);
        QCOMPARE(messages.shown()[0].detail, QStringLiteral("Controle"));
        QCOMPARE(messages.shown()[1].text, Msg::AberturaDeTabela);
    }

    void doneList()
    {
        TestDatabase db(Sqlite);
        db.install();
        db.addUser(QStringLiteral("01"), QStringLiteral("JOANA"), QStringLiteral("JOANA1"));
        auto own = db.connect();
        addStudent(*own, QStringLiteral("0000000001"), QStringLiteral("ANA"), QVariant());
        // Three assessments on 3, 4 and 5 May 2021, two by 01 and one by 00; printing for 01 over
        // 03/05 to 31/05 must therefore total 2.
        for (const auto& [assessor, day] :
             {std::pair{"01", 3}, std::pair{"00", 4}, std::pair{"01", 5}})
            Rows::insert(*own, QStringLiteral("Avaliacao"),
                         {{QStringLiteral("MATRICULA"), QStringLiteral("0000000001")},
                          {QStringLiteral("DATAEXAME"), QDate(2021, 5, day)},
                          {QStringLiteral("USUARIO"), QString::fromLatin1(assessor)}});
        Station station(db);
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        QWidget* window = station.open("MnAvaliacaoFeita", "TFRMAVALIACAOFEITA");
        QVERIFY(window);
        auto* first = child<QLineEdit>(window, "EDTDATAINICIAL");
        auto* last = child<QLineEdit>(window, "EDTDATAFINAL");
        auto* assessors = child<QComboBox>(window, "CBFUNCIONARIOS");
        QCOMPARE(first->text(), QStringLiteral("01/05/2021"));
        QCOMPARE(last->text(), QStringLiteral("20/05/2021"));
        QCOMPARE(assessors->currentText(), QStringLiteral("TODOS"));
        QCOMPARE(assessors->count(), 3);
        QCOMPARE(assessors->itemText(2), QStringLiteral("01 - JOANA"));

        // Only digits, "/" and blanks get in; Enter writes the date back in full.
        first->clear();
        // The letter is dropped as it is typed; Enter then pads the day and month to two digits.
        QTest::keyClicks(first, QStringLiteral("3a/5/2021"));
        QCOMPARE(first->text(), QStringLiteral("3/5/2021"));
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(first->text(), QStringLiteral("03/05/2021"));
        // 31/02/2021 does not exist, so Enter refuses it and names Data final.
        last->setText(QStringLiteral("31/02/2021"));
        QTest::keyClick(last, Qt::Key_Return);
        QCOMPARE(messages.shown().last().detail, QStringLiteral("Data final"));
        // 02/05 falls before 03/05, so the preview click reports an invalid range and empties the
        // final date.
        last->setText(QStringLiteral("02/05/2021"));
        click(window, "BBNVIDEO");
        QCOMPARE(messages.shown().last().text, Msg::IntervaloInvalido);
        QCOMPARE(messages.shown().last().detail,
                 QStringLiteral("Data final Menor que Data inicial"));
        QVERIFY(last->text().isEmpty());

        last->setText(QStringLiteral("31/05/2021"));
        assessors->setCurrentIndex(2);
        const QString pdf = QDir(db.folder()).filePath(QStringLiteral("feitas.pdf"));
        dialogs.answerPrinterPdf(pdf);
        // Prints for JOANA only, over 03/05/2021 to 31/05/2021.
        click(window, "BBNIMPRIME");
        const QStringList lines = PdfReader::printedLines(pdf);
        QCOMPARE(lines.filter(QStringLiteral("Avaliador :")),
                 QStringList{"Avaliador : 01 - JOANA"});
        QVERIFY(lines.filter(QStringLiteral("03/05/2021 à 31/05/2021")).size() == 1);
        QVERIFY(lines.contains(QStringLiteral("Total do Período : 2")));
    }

    // The period's dates are the program's one date field: the digits alone make the
    // date, and a date that does not exist is refused as soon as the field is left.
    void doneListDateFields()
    {
        TestDatabase db(Sqlite);
        db.install();
        Station station(db);
        ScriptedMessages messages;
        QWidget* window = station.open("MnAvaliacaoFeita", "TFRMAVALIACAOFEITA");
        QVERIFY(window);
        // The main window is made active so that focus moves and focus-out checks happen as they
        // would for a user.
        station.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(station.window.get()));
        auto* first = child<QLineEdit>(window, "EDTDATAINICIAL");
        auto* last = child<QLineEdit>(window, "EDTDATAFINAL");
        first->setFocus();
        first->clear();
        // Eight typed digits become 01/12/2020, with the slashes put in by the field; Enter then
        // moves focus to the final date.
        QTest::keyClicks(first, QStringLiteral("01122020"));
        QCOMPARE(first->text(), QStringLiteral("01/12/2020"));
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), last);

        last->clear();
        QTest::keyClicks(last, QStringLiteral("31022021"));
        // Tabbing off a date that does not exist shows the incorrect-data message, names Data
        // final and keeps focus in the field; QTRY allows the message to arrive late.
        QTest::keyClick(last, Qt::Key_Tab);
        QTRY_COMPARE(messages.texts(), QStringList{Msg::DadoIncorreto});
        QCOMPARE(messages.shown().last().detail, QStringLiteral("Data final"));
        QCOMPARE(QApplication::focusWidget(), last);
        last->clear(); // a real date leaves quietly
        QTest::keyClicks(last, QStringLiteral("28022021"));
        QTest::keyClick(last, Qt::Key_Tab);
        // A short wait lets any late message arrive before the check that no new message was
        // added.
        QTest::qWait(20);
        QCOMPARE(messages.texts(), QStringList{Msg::DadoIncorreto});
    }
};

QTEST_MAIN(FollowUpWindows)
#include "tst_follow_up_windows.moc"
