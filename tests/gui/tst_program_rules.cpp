#include "data/Connection.h"
#include "data/Rows.h"
#include "domain/assessment/Tests.h"
#include "domain/MessageTexts.h"
#include "domain/UserRules.h"
#include "gui/app/MainWindow.h"
#include "gui/app/ProgramRules.h"
#include "gui/auth/LocalAuthorizationDialog.h"
#include "gui/auth/LoginDialog.h"
#include "gui/bodycomp/Pollock3Screen.h"
#include "gui/Screens.h"
#include "gui/widgets/FileDialogs.h"
#include "gui/widgets/Messages.h"
#include "gui/widgets/ScreenFit.h"
#include "support/MainWindowStart.h"
#include "support/ScriptedMessages.h"
#include "support/StudentRegisterScreen.h"
#include "support/TestDatabase.h"
#include "support/TestStation.h"
#include "support/Widgets.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kelvora;
using namespace kelvora::test;

namespace {

const QString Number = QStringLiteral("0000000007");

// The texts of a modal dialog's buttons and labels, read while it is shown.
struct DialogTexts {
    QStringList buttons;
    QStringList labels;
};

void closeModal(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isModal())
        dialog->done(QDialog::Rejected);
}

// Every window and child window shown while it lives is checked once it is laid out:
// it lies inside the room it has, and so do its buttons (but for those that scroll
// with their content). A modal dialog is closed after its check.
class WindowWatch : public QObject {
public:
    WindowWatch() { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }

    QStringList problems;
    QStringList checked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const bool window = widget->isWindow() && (widget->windowType() == Qt::Window ||
                                                   widget->windowType() == Qt::Dialog);
        if (!window && !qobject_cast<QMdiSubWindow*>(widget))
            return false;
        // After the program's own rules have seen the same event and the layout has settled.
        QTimer::singleShot(0, widget, [this, widget] {
            check(widget);
            closeModal(widget);
        });
        return false;
    }

private:
    static QString nameOf(const QWidget* widget)
    {
        const QWidget* named = widget;
        // A screen in a frame of its own, or a screen that is a child window itself.
        if (const auto* child = qobject_cast<const QMdiSubWindow*>(widget);
            child && child->widget() && child->objectName().isEmpty())
            named = child->widget();
        return named->objectName().isEmpty() ? QLatin1String(named->metaObject()->className())
                                             : named->objectName();
    }
    static QRect globalRect(const QWidget* widget)
    {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
    // A button inside a scroll area of the window is reached by scrolling.
    static bool scrolls(const QWidget* button, const QWidget* window)
    {
        for (const QWidget* above = button->parentWidget(); above && above != window;
             above = above->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(above))
                return true;
        return false;
    }
    void check(QWidget* window)
    {
        const QString name = nameOf(window);
        checked << name;
        const QRect room = ScreenFit::roomFor(window);
        // A maximised window's frame lies past the screen's edges, as it should.
        const QRect whole = window->isWindow() && !window->isMaximized() ? window->frameGeometry()
                                                                         : globalRect(window);
        if (!room.contains(whole))
            problems << QStringLiteral("%1: %2x%3 em %4,%5 não cabe em %6x%7")
                            .arg(name)
                            .arg(window->width())
                            .arg(window->height())
                            .arg(whole.x())
                            .arg(whole.y())
                            .arg(room.width())
                            .arg(room.height());
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(window) && !scrolls(button, window) &&
                !room.contains(globalRect(button)))
                problems << name + QStringLiteral(": botão fora da tela: ") +
                                (button->objectName().isEmpty() ? button->text()
                                                                : button->objectName());
    }
};

// The main window as the program shows it, on the whole of the screen.
std::unique_ptr<MainWindow> fullScreenWindow(const TestDatabase& db)
{
    auto window = startMainWindow(db);
    window->setGeometry(window->screen()->availableGeometry());
    window->showMaximized();
    window->logIn(MasterUserCode);
    installScreens(*window);
    return window;
}

void openItem(MainWindow& window, const QString& item)
{
    if (QAction* action = window.menuItem(item))
        action->trigger();
    else if (auto* button = window.findChild<QToolButton*>(item))
        button->click();
    QTest::qWait(20);
}

} // namespace

class TestProgramRules : public QObject {
    Q_OBJECT

private slots:
    void screenIsADeskComputers()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    }

    // Qt's own boxes and dialogs speak Portuguese: "Sim"/"Não", and the file dialog.
    void qtDialogsSpeakPortuguese()
    {
        auto question = std::make_shared<DialogTexts>();
        QTimer::singleShot(50, [question] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<QMessageBox*>(box));
            for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
                question->buttons << button->text().remove(QLatin1Char('&'));
            closeModal(box);
        });
        QVERIFY(!Messages::ask(Msg::ContinuarExclusao));
        question->buttons.sort();
        QCOMPARE(question->buttons, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));

        auto files = std::make_shared<DialogTexts>();
        QTimer::singleShot(50, [files] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<QFileDialog*>(dialog));
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                files->buttons << button->text().remove(QLatin1Char('&'));
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                files->labels << label->text().remove(QLatin1Char('&'));
            closeModal(dialog);
        });
        QCOMPARE(FileDialogs::openFileName(nullptr, QStringLiteral("Foto do aluno"),
                                           QDir::tempPath(), QStringLiteral("JPEG (*.jpg)")),
                 QString());
        QVERIFY2(files->buttons.contains(QStringLiteral("Cancelar")),
                 qPrintable(files->buttons.join(", ")));
        QVERIFY(files->buttons.contains(QStringLiteral("Abrir")));
        QVERIFY2(!files->labels.contains(QStringLiteral("Look in:")),
                 qPrintable(files->labels.join(", ")));
        QVERIFY(!files->labels.contains(QStringLiteral("File name:")));
    }

    // The register's Enter chain ends on "Confirma", and Enter there confirms, once.
    void enterPressesTheRegistersConfirm()
    {
        TestDatabase db(Sqlite);
        db.install();
        ScriptedMessages messages;
        StudentRegisterScreen screen(db);
        screen.screen->activateWindow();
        screen.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.window.get()));
        screen.click("SBINCLUIR");
        screen.fillRequired(QStringLiteral("ANA"));
        auto* confirm = child<QPushButton>(screen.screen, "BBNCONFIRMA");
        QSignalSpy pressed(confirm, &QAbstractButton::clicked);
        screen.field("DATA_FUNCIONAL")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), confirm);
        QTest::keyClick(confirm, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(screen.browsing());
        ResultRows stored = db.connect()->select(QStringLiteral("Alunos"),
                                                QStringLiteral("SELECT COUNT(*) FROM Alunos"));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toInt(), 1);
    }

    // A test screen's chain of Enter ends on a button: Enter there presses that button
    // once, and not the dialog's default button nor a field's own Enter.
    void enterPressesATestScreensButton()
    {
        TestDatabase db(Sqlite);
        db.install();
        Rows::insert(*db.connect(), QStringLiteral("Alunos"),
                     {{QStringLiteral("MATRICULA"), Number},
                      {QStringLiteral("NOME"), QStringLiteral("JOSE")}});
        ScriptedMessages messages;
        TestStation station(db, true, Number, QDate(2026, 3, 10));
        const auto opened = station.open<Pollock3Screen>();
        QVERIFY(opened);
        Pollock3Screen& screen = *opened;
        child<QPushButton>(&screen, "BitBtn4")->click(); // "Outras Dobras"
        auto* back = child<QPushButton>(&screen, "BBNRETORNA");
        QSignalSpy backPressed(back, &QAbstractButton::clicked);
        QSignalSpy confirmed(screen.confirmButton(), &QAbstractButton::clicked);
        for (const char* name :
             {"DBEDTOUTRA1", "DBEDTOUTRA2", "DBEDTOUTRA3", "DBEDTOUTRA4", "DBEDTOUTRA5"}) {
            auto* fold = child<QLineEdit>(&screen, name);
            QCOMPARE(QApplication::focusWidget(), fold);
            QTest::keyClicks(fold, QStringLiteral("5"));
            QTest::keyClick(fold, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), back);
        QTest::keyClick(back, Qt::Key_Return);
        QCOMPARE(backPressed.count(), 1);
        QCOMPARE(confirmed.count(), 0);
        QVERIFY(screen.confirmButton()->isEnabled()); // back from "Outras Dobras"
        QCOMPARE(messages.texts(), QStringList());
    }

    // Each test's button in the hub has an icon of its own, drawn for the program, with
    // the test in its hint; a disabled one is grey.
    void everyTestButtonHasItsOwnIcon()
    {
        TestDatabase db(Sqlite);
        db.install();
        ScriptedMessages messages;
        auto window = startMainWindow(db);
        QWidget* hub = openHubAsMaster(*window);
        const QStringList drawn = QDir(QStringLiteral(":/icons/tests")).entryList();
        QVERIFY(drawn.size() >= 12);
        QSet<QByteArray> pictures;
        for (const QString& file : drawn) {
            const QString name = QFileInfo(file).completeBaseName();
            auto* button = hub->findChild<QToolButton*>(name);
            QVERIFY2(button, qPrintable(name));
            QVERIFY(!button->toolTip().isEmpty());
            const QImage normal = button->icon().pixmap(24, QIcon::Normal).toImage();
            const QImage disabled = button->icon().pixmap(24, QIcon::Disabled).toImage();
            QVERIFY2(!normal.isNull(), qPrintable(name));
            const QByteArray bytes(reinterpret_cast<const char*>(normal.constBits()),
                                   normal.sizeInBytes());
            QVERIFY2(!pictures.contains(bytes),
                     qPrintable(name + QStringLiteral(": the same icon as another")));
            pictures.insert(bytes);
            bool coloured = false;
            for (int y = 0; y < disabled.height(); ++y)
                for (int x = 0; x < disabled.width(); ++x) {
                    const QColor pixel = disabled.pixelColor(x, y);
                    coloured |= pixel.alpha() > 0 && (qAbs(pixel.red() - pixel.green()) > 8 ||
                                                      qAbs(pixel.green() - pixel.blue()) > 8);
                }
            QVERIFY2(!coloured, qPrintable(name + QStringLiteral(": not grey when disabled")));
        }
    }

    // Every screen the main window opens, and the dialogs reached from them, fit a
    // 1366 x 768 screen with every button in view.
    void everyWindowFitsTheScreen()
    {
        TestDatabase db(Sqlite);
        db.install();
        Rows::insert(*db.connect(), QStringLiteral("Alunos"),
                     {{QStringLiteral("MATRICULA"), Number},
                      {QStringLiteral("NOME"), QStringLiteral("JOSE DA SILVA")},
                      {QStringLiteral("SEXO"), QStringLiteral("M")},
                      {QStringLiteral("DATA_NASCIMENTO"), QDate(1990, 5, 4)}});
        Rows::insert(*db.connect(), QStringLiteral("Avaliacao"),
                     {{QStringLiteral("MATRICULA"), Number},
                      {QStringLiteral("DATAEXAME"), QDate(2026, 3, 2)}});
        ScriptedMessages messages;
        for (int i = 0; i < 50; ++i)
            messages.answer(Messages::Yes);
        WindowWatch watch;
        auto window = fullScreenWindow(db);

        // The screens of the menu and of the shortcut buttons.
        const QStringList items = window->screenItems();
        QVERIFY(items.size() >= 12);
        for (const QString& item : items) {
            openItem(*window, item);
            // The dialogs a child window opens: every option of its choosers.
            if (QMdiSubWindow* child = window->mdiArea()->activeSubWindow())
                for (QRadioButton* option : child->findChildren<QRadioButton*>())
                    if (option->isEnabled()) {
                        option->click();
                        QTest::qWait(20);
                    }
            window->mdiArea()->closeAllSubWindows();
            QTest::qWait(20);
        }

        // The hub: a new assessment with every protocol screen, and the report selection.
        QWidget* hub = openHubAsMaster(*window);
        chooseHubStudent(hub, Number);
        child<QToolButton>(hub, "SBINCLUIR")->click();
        child<QToolButton>(hub, "SBCOMPOSICAOCORPORAL")->click();
        QTest::qWait(20);
        // The protocol chooser shown whole where the hub opened, its captions not cut.
        for (const QRadioButton* protocol : hub->findChildren<QRadioButton*>())
            QVERIFY2(protocol->height() >= protocol->sizeHint().height() &&
                         protocol->width() >= protocol->sizeHint().width(),
                     qPrintable(protocol->objectName()));
        for (QRadioButton* protocol : hub->findChildren<QRadioButton*>())
            if (protocol->isEnabled()) {
                protocol->click();
                QTest::qWait(20);
            }
        // Every other test the hub offers opens its screen from its button.
        for (const assessment::Test test : assessment::hubTests())
            if (auto* button =
                    hub->findChild<QToolButton*>(QLatin1String(assessment::info(test).button));
                button && button->isEnabled()) {
                button->click();
                QTest::qWait(20);
            }
        child<QPushButton>(hub, "BBNCANCELA")->click();
        chooseHubStudent(hub, Number);
        child<QToolButton>(hub, "SBCONSULTAR")->click();
        QTest::qWait(20);
        window->mdiArea()->closeAllSubWindows();

        // A list in the preview, the about box, the login and "Acesso Local".
        openItem(*window, QStringLiteral("MNREAVALIACAOVENCIDA"));
        child<QPushButton>(window->mdiArea()->activeSubWindow(), "BBNVIDEO")->click();
        window->mdiArea()->closeAllSubWindows();
        openItem(*window, QStringLiteral("MnSobre"));
        window->showLogin();
        LocalAuthorizationDialog::authorize(*window);

        for (const char* name : {"TFRMPRINCIPAL", "TFRMCLINICO", "TFRMALUNOS", "TFRMAVALIACOES",
                                 "TFRMCONFIGURACONTROLE", "TFrmPollock3Dobras", "TFRMSELECAO",
                                 "TFRMAVALIACAOVENCIDA", "TFRMVISUALIZACAO", "TPDLGACESSOLOCAL"})
            QVERIFY2(watch.checked.contains(QLatin1String(name)),
                     qPrintable(QLatin1String(name) + QStringLiteral(" não foi aberta; abertas: ") +
                                watch.checked.join(", ")));
        QVERIFY2(watch.problems.isEmpty(), qPrintable(watch.problems.join('\n')));
    }
};

int main(int argc, char* argv[])
{
    // A desk computer's screen: 1366 x 768, with nothing else on it.
    QTemporaryDir folder;
    QFile screen(folder.filePath(QStringLiteral("screen.json")));
    if (!screen.open(QIODevice::WriteOnly))
        return 1;
    screen.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1366, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    QApplication app(argc, argv);
    applyProgramRules(app);
    TestProgramRules test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program_rules.moc"
