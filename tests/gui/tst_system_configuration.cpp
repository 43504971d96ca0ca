/*
 * GUI tests for the system configuration screens: the chooser sub-window opened from the main
 * menu, the control-settings dialog, the logo dialog and the assessment-settings dialog. Each test
 * installs a fresh TestDatabase, opens a main window with the master user logged in, and drives
 * widgets by object name through the small helpers below. A dialog is always built over a
 * SettingsEdit on the window's own connection. Results are checked by reading the Moxcvar row back
 * through a separate connection. ScriptedMessages and ScriptedFileDialogs capture message boxes
 * and file choices, so no test waits on a person, and the `_data` slots repeat a test once per
 * backend.
 */
#include "data/Connection.h"
#include "data/SettingsEdit.h"
#include "domain/assessment/AssessmentSettings.h"
#include "domain/UserRules.h"
#include "gui/app/MainWindow.h"
#include "gui/assessment/AssessmentSettingsDialog.h"
#include "gui/maintenance/ControlSettingsDialog.h"
#include "gui/maintenance/LogoDialog.h"
#include "gui/Screens.h"
#include "gui/widgets/ChoiceBox.h"
#include "support/MainWindowStart.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The main window with the master user logged in and the program's screens.
std::unique_ptr<MainWindow> openMainWindow(const TestDatabase& db)
{
    // When startMainWindow gives back no window, the null pointer is returned as it is and no
    // login or screen installation is tried.
    auto window = startMainWindow(db);
    if (window) {
        window->logIn(MasterUserCode);
        installScreens(*window);
    }
    return window;
}

// Writes each column/value pair as its own UPDATE with no WHERE clause, so every row of Moxcvar
// takes the value. The column name is spliced into the SQL text, while the value is bound as a
// parameter, which lets a null QVariant be stored as SQL NULL. The connection comes from the
// database, not from the window, so the window sees these as outside changes.
void setSettings(const TestDatabase& db, const ColumnValues& values)
{
    auto own = db.connect();
    for (const auto& [column, value] : values)
        own->execute(QStringLiteral("Moxcvar"),
                     QStringLiteral("UPDATE Moxcvar SET %1 = ?").arg(column), {value});
}

// Reads the column from the first row the SELECT returns; the tests rely on Moxcvar holding a
// single settings row.
QVariant setting(const TestDatabase& db, const QString& column)
{
    auto own = db.connect();
    ResultRows query = own->select(QStringLiteral("Moxcvar"), QStringLiteral("SELECT %1 FROM Moxcvar").arg(column));
    query.next();
    return query.value(0);
}

// findChild searches the whole subtree by object name. On a miss, a warning naming the object is
// logged before the null result is returned, so a mistyped name shows up in the test log.
template <typename T> T* child(QWidget* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

// Selects by visible text. findText gives -1 for text the box lacks, and setCurrentIndex(-1) then
// leaves the box with no selection. Setting the index programmatically does not emit
// textActivated, which is why mailProvider emits that signal itself.
void choose(QWidget* dialog, const QString& box, const QString& text)
{
    auto* combo = child<QComboBox>(dialog, box);
    combo->setCurrentIndex(combo->findText(text));
}

// QAbstractButton::click emits clicked synchronously, so one helper serves push, radio and check
// buttons alike. A disabled button ignores the click.
void click(QWidget* parent, const QString& name)
{
    child<QAbstractButton>(parent, name)->click();
}

// Writes a solid 120x60 picture as JPEG at the given path and returns the file's bytes. The logo
// test later checks those dimensions and the colour at the centre pixel (60, 30).
QByteArray jpegFile(const QString& path, const QColor& colour)
{
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "JPEG");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Each private slot is one QTest case, and a slot named with `_data` supplies the rows for the
// slot of the same name.
class SystemConfigurationTest : public QObject {
    Q_OBJECT
private slots:
    // Each option opens its dialog on the row as stored now; the postural ones wait
    // for the postural examination.
    void chooserOpensEachDialog()
    {
        TestDatabase db(Sqlite);
        db.install();
        auto window = openMainWindow(db);
        QAction* item = window->menuItem(QStringLiteral("MNPARAMETRIZACAODOSISTEMA"));
        item->trigger();
        // Triggering the menu item opens the chooser as the active MDI sub-window, and the tests
        // reach it from there.
        auto* chooser = qobject_cast<QMdiSubWindow*>(window->mdiArea()->activeSubWindow());
        QVERIFY(chooser);
        QCOMPARE(chooser->objectName(), QStringLiteral("TFRMPARAMETRIZACAODOSISTEMA"));
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Configuração do Sistema"));
        // Without a close button, BBNSAIR is the only way out of the chooser, and the end of this
        // test uses it.
        QVERIFY(!(chooser->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!child<QRadioButton>(chooser, "RBIMAGENS")->isEnabled());
        QVERIFY(!child<QRadioButton>(chooser, "RBMENU")->isEnabled());

        // Pairs each option button with the object name of the modal dialog it must open.
        const QVector<QPair<QString, QString>> options{{"RBCONTROLE", "TFRMCONFIGURACONTROLE"},
                                                       {"RBLOGOTIPO", "TFRMCONFIGURALOGO"},
                                                       {"RBAVALIACOES", "TFRMAVALIACOES"}};
        for (const auto& [option, dialog] : options) {
            QString shown;
            // The handler is registered before the click because the modal dialog blocks until it
            // is closed. The control and assessment dialogs close through BBNRETORNA, and the logo
            // dialog closes through BBNCANCELA, so the handler uses whichever one the dialog has.
            whenShown(dialog, [&](QWidget* modal) {
                shown = modal->windowTitle();
                click(modal, modal->findChild<QPushButton*>(QStringLiteral("BBNRETORNA"))
                                 ? QStringLiteral("BBNRETORNA")
                                 : QStringLiteral("BBNCANCELA"));
            });
            click(chooser, option);
            // A non-empty title proves the dialog appeared; the failure message names the dialog
            // that was expected.
            QVERIFY2(!shown.isEmpty(), qPrintable(dialog));
            // The option is unchecked again after its dialog closes, so the same option can be
            // chosen a second time.
            QVERIFY(!child<QRadioButton>(chooser, option)->isChecked());
        }

        click(chooser, QStringLiteral("BBNSAIR"));
        // Leaving the chooser re-enables its menu item asynchronously, so QTRY_VERIFY polls until
        // that happens.
        QTRY_VERIFY(item->isEnabled());
        QVERIFY(!item->isChecked());
        QCOMPARE(window->openScreens(), 0);
    }

    void unreadableSettingsOpenNoDialog()
    {
        TestDatabase db(Sqlite);
        db.install();
        auto window = openMainWindow(db);
        window->menuItem(QStringLiteral("MNPARAMETRIZACAODOSISTEMA"))->trigger();
        QWidget* chooser = window->mdiArea()->activeSubWindow();
        // The row is deleted after the chooser is open, so the control option finds no settings
        // when it is clicked.
        db.connect()->execute(QStringLiteral("Moxcvar"), QStringLiteral("DELETE FROM Moxcvar"));
        ScriptedMessages messages;
        click(chooser, QStringLiteral("RBCONTROLE"));
        // The missing row yields two identical "Abertura de tabela !" messages, the first with
        // detail "Controle", and no dialog opens.
        QCOMPARE(messages.texts(), (QStringList{"Abertura de tabela !", "Abertura de tabela !"}));
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Controle"));
    }

    // With the own register both periods must be months; the medical one is told first.
    void ownRegisterNeedsBothPeriods_data() { addBackendRows(); }
    void ownRegisterNeedsBothPeriods()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // Start from companion mode with both periods at zero, so the window reports no own
        // student register.
        setSettings(db, {{"PATH_AVALIA", "Não"}, {"PRAZOAVALMED", 0}, {"TEMPO_REAVALIACAO", 0}});
        auto window = openMainWindow(db);
        QVERIFY(!window->ownStudentRegister());
        SettingsEdit edit(window->ownConnection());
        ControlSettingsDialog dialog(edit, *window);
        dialog.show();
        // A stored zero period shows as an empty box with "0" as its placeholder text.
        QCOMPARE(child<QComboBox>(&dialog, "DBCBPRAZOAVALMED")->currentText(), QString());
        QCOMPARE(child<QComboBox>(&dialog, "DBCBPRAZOAVALMED")->placeholderText(),
                 QStringLiteral("0"));
        ScriptedMessages messages;

        // Switching to "Sim" requires both periods to be non-zero. The medical period is checked
        // first: its message has detail "Médica", and focus moves to its box.
        choose(&dialog, "DBCBPATH_AVALIA", "Sim");
        click(&dialog, "BBNCONFIRMA");
        QCOMPARE(messages.texts(), QStringList{"Nºde meses Reavaliação não pode ser (0) zero !"});
        QCOMPARE(messages.shown().last().detail, QStringLiteral("Médica"));
        QCOMPARE(dialog.focusWidget(), child<QWidget>(&dialog, "DBCBPRAZOAVALMED"));

        // With the medical period set, the functional period is still zero. It gets its own
        // message (detail "Funcional"), the dialog stays open, and the row is still unwritten.
        choose(&dialog, "DBCBPRAZOAVALMED", "03");
        click(&dialog, "BBNCONFIRMA");
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().last().detail, QStringLiteral("Funcional"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(setting(db, "PATH_AVALIA").toString(), QStringLiteral("Não"));

        // Once both periods are set, the save goes through with no further message. The text "03"
        // and "06" is stored as the integers 3 and 6, and the student menus become visible.
        choose(&dialog, "DBCBTEMPO_REAVALIACAO", "06");
        click(&dialog, "BBNCONFIRMA");
        QCOMPARE(messages.shown().size(), 2);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(setting(db, "PATH_AVALIA").toString(), QStringLiteral("Sim"));
        QCOMPARE(setting(db, "PRAZOAVALMED").toInt(), 3);
        QCOMPARE(setting(db, "TEMPO_REAVALIACAO").toInt(), 6);
        QVERIFY(window->ownStudentRegister());
        for (const char* item : {"MNALUNOS", "MNATIVIDADES", "N6", "N7"})
            QVERIFY2(window->menuItem(QLatin1String(item))->isVisible(), item);
    }

    // Companion mode takes its periods from the companion database; the menu and the
    // login's copy of the active-students setting follow at once.
    void companionModeZeroesThePeriods_data() { addBackendRows(); }
    void companionModeZeroesThePeriods()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto window = openMainWindow(db);
        // The window's copy of the active-students setting starts as "Não", so the test can see it
        // follow the save.
        window->setActiveStudentsSetting(QStringLiteral("Não"));
        SettingsEdit edit(window->ownConnection());
        ControlSettingsDialog dialog(edit, *window);
        dialog.show();
        // The installed row shows a medical period of "12" before companion mode is chosen.
        QCOMPARE(child<QComboBox>(&dialog, "DBCBPRAZOAVALMED")->currentText(),
                 QStringLiteral("12"));
        choose(&dialog, "DBCBPATH_AVALIA", "Não");
        choose(&dialog, "DBCBALUNOSATIVOS", "Sim");
        choose(&dialog, "DBCBCAPTURA_WEB", "Sim");
        choose(&dialog, "DBCBCODIGOSEQ", "Não");
        ScriptedMessages messages;
        click(&dialog, "BBNCONFIRMA");

        QVERIFY(messages.shown().isEmpty());
        QVERIFY(!dialog.isVisible());
        // Companion mode stores zero for both periods even though the box showed 12.
        QCOMPARE(setting(db, "PRAZOAVALMED").toInt(), 0);
        QCOMPARE(setting(db, "TEMPO_REAVALIACAO").toInt(), 0);
        QCOMPARE(setting(db, "AlunosAtivos").toString(), QStringLiteral("Sim"));
        QCOMPARE(setting(db, "CAPTURA_WEB").toString(), QStringLiteral("Sim"));
        QCOMPARE(setting(db, "CODIGOSEQ").toString(), QStringLiteral("Não"));
        QCOMPARE(window->activeStudentsSetting(), QStringLiteral("Sim"));
        QVERIFY(!window->ownStudentRegister());
        for (const char* item : {"MNALUNOS", "MNATIVIDADES", "N6", "N7"})
            QVERIFY2(!window->menuItem(QLatin1String(item))->isVisible(), item);
    }

    // preset is an index into CBSMTP, and -1 means the server is typed by hand. server and tls are
    // the values expected in the row. A preset fixes the TLS mode (index 0 gives explicit TLS,
    // index 2 gives implicit TLS), while a typed server keeps the mode picked by hand.
    void mailProvider_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("tls");
        for (const QString& backend : backends()) {
            QTest::addRow("%s, preset 587", qPrintable(backend)) << backend << 0 << ""
                                                                 << "smtp.gmail.com * 587"
                                                                 << "utUseExplicitTLS";
            QTest::addRow("%s, preset 465", qPrintable(backend)) << backend << 2 << ""
                                                                 << "smtp.mail.yahoo.com * 465"
                                                                 << "utUseImplicitTLS";
            QTest::addRow("%s, typed by hand", qPrintable(backend))
                << backend << -1 << "mail.academia.com.br*2525"
                << "mail.academia.com.br*2525"
                << "utUseExplicitTLS";
        }
    }
    void mailProvider()
    {
        QFETCH(QString, backend);
        QFETCH(int, preset);
        QFETCH(QString, typed);
        QFETCH(QString, server);
        QFETCH(QString, tls);
        TestDatabase db(backend);
        db.install();
        // Starting with no TLS makes any change a preset makes to the mode visible.
        setSettings(db, {{"IdSMTP_UseTLS", "utNoTLSSupport"}});
        auto window = openMainWindow(db);
        SettingsEdit edit(window->ownConnection());
        ControlSettingsDialog dialog(edit, *window);
        dialog.show();
        auto* servers = child<QComboBox>(&dialog, "CBSMTP");
        QCOMPARE(servers->count(), 3);
        if (preset >= 0) {
            servers->setCurrentIndex(preset);
            // setCurrentIndex does not emit textActivated, so the signal is emitted by hand, as a
            // user's pick would emit it.
            emit servers->textActivated(servers->currentText());
        } else {
            // The stored mode name is kept as item data, while the box shows a description in
            // words.
            QCOMPARE(child<QComboBox>(&dialog, "CBUseTLS")->currentData().toString(),
                     QStringLiteral("utNoTLSSupport"));
            QCOMPARE(child<QComboBox>(&dialog, "CBUseTLS")->currentText(),
                     QStringLiteral("Sem criptografia"));
            auto* modes = child<QComboBox>(&dialog, "CBUseTLS");
            modes->setCurrentIndex(modes->findData(QStringLiteral("utUseExplicitTLS")));
            // CBSMTP is editable, so the server is typed into its line edit.
            QTest::keyClicks(servers->lineEdit(), typed);
        }
        // Shown in words, stored by its name.
        QCOMPARE(child<QComboBox>(&dialog, "CBUseTLS")->currentData().toString(), tls);
        QVERIFY(
            !child<QComboBox>(&dialog, "CBUseTLS")->currentText().startsWith(QLatin1String("ut")));
        QTest::keyClicks(child<QLineEdit>(&dialog, "DBEDTNOME_PROVEDOR"),
                         QStringLiteral("Academia Teste"));
        QTest::keyClicks(child<QLineEdit>(&dialog, "DBEDTEMAIL_PROVEDOR"),
                         QStringLiteral("avaliacao@academia.com.br"));
        QTest::keyClicks(child<QLineEdit>(&dialog, "DBEDTLOGIN"), QStringLiteral("avaliacao"));
        auto* password = child<QLineEdit>(&dialog, "DBEDTSENHA");
        // The password field masks what is typed.
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::keyClicks(password, QStringLiteral("s3Gredo!"));
        click(&dialog, "BBNCONFIRMA");

        QVERIFY(!dialog.isVisible());
        // The server is stored exactly as the box showed or received it.
        QCOMPARE(setting(db, "SMTP_PROVEDOR").toString(), server);
        QCOMPARE(setting(db, "IdSMTP_UseTLS").toString(), tls);
        QCOMPARE(setting(db, "NOME_PROVEDOR").toString(), QStringLiteral("Academia Teste"));
        QCOMPARE(setting(db, "EMAIL_PROVEDOR").toString(),
                 QStringLiteral("avaliacao@academia.com.br"));
        QCOMPARE(setting(db, "USERNAME").toString(), QStringLiteral("avaliacao"));
        QCOMPARE(setting(db, "PASSWORD").toString(),
                 QStringLiteral("s3Gredo!")); // the mail client needs it back
    }

    // Enter walks the fields in their order, ending on "Confirma".
    void enterMovesAlongTheFields()
    {
        TestDatabase db(Sqlite);
        db.install();
        auto window = openMainWindow(db);
        SettingsEdit edit(window->ownConnection());
        ControlSettingsDialog dialog(edit, *window);
        dialog.show();
        // The dialog is made active so that keyboard focus and key events reach its widgets.
        QApplication::setActiveWindow(&dialog);
        const QStringList order{"DBCBCODIGOSEQ",
                                "DBCBPATH_AVALIA",
                                "DBCBPRAZOAVALMED",
                                "DBCBTEMPO_REAVALIACAO",
                                "DBCBMOSTRARESULTADO",
                                "DBCBMOSTRAMEDICA",
                                "DBCBCAPTURA_WEB",
                                "DBCBPOSTUTAL_WEBCAN",
                                "DBCBALUNOSATIVOS",
                                "CBSMTP",
                                "DBEDTNOME_PROVEDOR",
                                "DBEDTEMAIL_PROVEDOR",
                                "DBEDTLOGIN",
                                "DBEDTSENHA",
                                "CBUseTLS",
                                "BBNCONFIRMA"};
        // Focus lands on the first field once the dialog is active; QTRY_COMPARE waits for that to
        // happen.
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>(&dialog, order.first()));
        auto* first = child<QComboBox>(&dialog, order.first());
        // Typing a letter into the combo box does not change its choice, which stays "Sim".
        QTest::keyClicks(first, QStringLiteral("N")); // typing picks nothing
        QCOMPARE(first->currentText(), QStringLiteral("Sim"));
        // Return is pressed 15 times, once on each of the first 15 entries. When focus sits on the
        // line edit inside an editable combo box, that line edit's parent is accepted as the
        // expected field.
        for (int i = 0; i + 1 < order.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY2(focused == child<QWidget>(&dialog, order.at(i)) ||
                         focused->parentWidget() == child<QWidget>(&dialog, order.at(i)),
                     qPrintable(order.at(i)));
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(&dialog, "BBNCONFIRMA"));
        // Return on the last field only moves focus to "Confirma"; it does not confirm, so the
        // dialog stays open.
        QVERIFY(dialog.isVisible());
    }

    void cancelLeavesTheRowUntouched()
    {
        TestDatabase db(Sqlite);
        db.install();
        // The whole row is captured as strings before any dialog runs, so that any column change
        // can be detected.
        const QStringList before = db.settingsRow();
        auto window = openMainWindow(db);
        {
            SettingsEdit edit(window->ownConnection());
            ControlSettingsDialog dialog(edit, *window);
            dialog.show();
            choose(&dialog, "DBCBPATH_AVALIA", "Não");
            choose(&dialog, "DBCBMOSTRAMEDICA", "Não");
            QTest::keyClicks(child<QLineEdit>(&dialog, "DBEDTSENHA"), QStringLiteral("XYZ"));
            click(&dialog, "BBNRETORNA");
            QVERIFY(!dialog.isVisible());
            // Leaving through BBNRETORNA discards everything the dialog recorded in the edit.
            QVERIFY(edit.changes().isEmpty());
        }
        {
            SettingsEdit edit(window->ownConnection());
            AssessmentSettingsDialog dialog(edit, window.get());
            dialog.show();
            choose(&dialog, "DBCBEXAME_MEDICO", "Não");
            choose(&dialog, "DBCBCORPORAL_FAULKNER", "Não");
            child<QCheckBox>(&dialog, "DBCHKVOZ_IMP")->click();
            click(&dialog, "RBIMC1");
            click(&dialog, "BBNRETORNA");
            QVERIFY(!dialog.isVisible());
        }
        // Both dialogs and their edits are destroyed by the end of their blocks, before the row is
        // compared.
        QCOMPARE(db.settingsRow(), before);
        QVERIFY(window->ownStudentRegister());
    }

    // Another station saved since the dialog read the row: nothing of it is overwritten.
    void twoStationsSaving_data() { addBackendRows(); }
    void twoStationsSaving()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto window = openMainWindow(db);
        window->setActiveStudentsSetting(QStringLiteral("Não"));
        SettingsEdit edit(window->ownConnection());
        ControlSettingsDialog dialog(edit, *window);
        dialog.show();

        // A second connection with its own SettingsEdit saves a change after the dialog has read
        // the row, as another station would.
        auto otherStation = db.connect();
        SettingsEdit other(*otherStation);
        other.set(QStringLiteral("CODIGOSEQ"), QStringLiteral("Não"));
        other.save();

        choose(&dialog, "DBCBPATH_AVALIA", "Não");
        choose(&dialog, "DBCBALUNOSATIVOS", "Sim");
        ScriptedMessages messages;
        click(&dialog, "BBNCONFIRMA");
        // The conflict is reported as "Registro já alocado". The dialog closes without writing any
        // of its own changes, so PATH_AVALIA keeps "Sim" and the window's copy keeps "Não".
        QCOMPARE(messages.texts(), QStringList{"Registro já alocado"});
        QVERIFY(!dialog.isVisible());
        QCOMPARE(setting(db, "CODIGOSEQ").toString(), QStringLiteral("Não"));
        QCOMPARE(setting(db, "PATH_AVALIA").toString(), QStringLiteral("Sim"));
        QCOMPARE(window->activeStudentsSetting(), QStringLiteral("Não"));
        QVERIFY(window->ownStudentRegister());

        // Read again, the same change goes through.
        SettingsEdit again(window->ownConnection());
        ControlSettingsDialog second(again, *window);
        second.show();
        QCOMPARE(child<QComboBox>(&second, "DBCBCODIGOSEQ")->currentText(), QStringLiteral("Não"));
        choose(&second, "DBCBPATH_AVALIA", "Não");
        click(&second, "BBNCONFIRMA");
        QCOMPARE(setting(db, "PATH_AVALIA").toString(), QStringLiteral("Não"));
        QCOMPARE(setting(db, "CODIGOSEQ").toString(), QStringLiteral("Não"));
    }

    void failedWriteKeepsTheDialogOpen()
    {
        TestDatabase db(Sqlite);
        db.install();
        auto window = openMainWindow(db);
        SettingsEdit edit(window->ownConnection());
        ControlSettingsDialog dialog(edit, *window);
        dialog.show();
        // The trigger is created after the dialog has read the row and aborts every later UPDATE
        // on Moxcvar; RAISE(ABORT) is SQLite syntax, which is why this test runs on SQLite only.
        db.connect()->execute(QStringLiteral("Moxcvar"),
                              QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Moxcvar BEGIN "
                                             "SELECT RAISE(ABORT, 'no'); END"));
        choose(&dialog, "DBCBPATH_AVALIA", "Não");
        ScriptedMessages messages;
        click(&dialog, "BBNCONFIRMA");
        // The refused write is reported with detail "Banco de Dados". The dialog stays open, and
        // neither the window's mode nor the row changes.
        QCOMPARE(messages.texts(), QStringList{"Gravando na tabela !"});
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Banco de Dados"));
        QVERIFY(dialog.isVisible());
        QVERIFY(window->ownStudentRegister());
        QCOMPARE(setting(db, "PATH_AVALIA").toString(), QStringLiteral("Sim"));
    }

    void logo_data() { addBackendRows(); }
    void logo()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // The temporary directory and the pictures in it are removed when the test ends.
        QTemporaryDir files;
        const QString red = files.filePath(QStringLiteral("vermelho.jpg"));
        jpegFile(red, Qt::red);
        auto window = openMainWindow(db);
        ScriptedFileDialogs dialogs;
        ScriptedMessages messages;

        // A file chosen and confirmed: its picture, as JPEG bytes.
        {
            SettingsEdit edit(window->ownConnection());
            LogoDialog dialog(edit, window.get());
            dialog.show();
            // The queued answer is handed to the next file dialog the code opens.
            dialogs.answerFile(red);
            click(&dialog, "BBNLOGO");
            QCOMPARE(dialogs.asked().size(), 1);
            QCOMPARE(dialogs.asked().first().caption,
                     QStringLiteral("Escolha do fundo para carteira"));
            QVERIFY(!child<QLabel>(&dialog, "IMGLOGO")->pixmap().isNull());
            click(&dialog, "BBNCONFIRMA");
            QVERIFY(!dialog.isVisible());
        }
        const QByteArray stored = setting(db, LogoDialog::Column).toByteArray();
        // FF D8 is the JPEG start-of-image marker, so the column holds JPEG bytes.
        QVERIFY(stored.startsWith("\xFF\xD8"));
        const QImage image = QImage::fromData(stored, "JPEG");
        QCOMPARE(image.size(), QSize(120, 60));
        // JPEG is lossy, so the centre pixel is checked for a strong red rather than for exactly
        // 255.
        QVERIFY(qRed(image.pixel(60, 30)) > 200);

        // "Limpa" then "Logotipo Academia" brings the old picture back without a file.
        {
            SettingsEdit edit(window->ownConnection());
            LogoDialog dialog(edit, window.get());
            dialog.show();
            // "Limpa" hides the preview. "Logotipo Academia" then restores it from the stored
            // bytes without asking for a file, so the count of file requests stays at 1.
            click(&dialog, "PNLLIMPA");
            QVERIFY(!child<QLabel>(&dialog, "IMGLOGO")->isVisible());
            click(&dialog, "BBNLOGO");
            QVERIFY(child<QLabel>(&dialog, "IMGLOGO")->isVisible());
            QCOMPARE(dialogs.asked().size(), 1);
            click(&dialog, "BBNCONFIRMA");
        }
        QCOMPARE(setting(db, LogoDialog::Column).toByteArray(), stored);

        // A file that is no JPEG is refused; "Cancela" keeps nothing of the visit.
        {
            // The file has a .jpg name but PNG content, and it is refused with "Gravando na tabela
            // !" and detail "Controle".
            const QString png = files.filePath(QStringLiteral("logo.jpg"));
            QImage(10, 10, QImage::Format_RGB32).save(png, "PNG");
            SettingsEdit edit(window->ownConnection());
            LogoDialog dialog(edit, window.get());
            dialog.show();
            dialogs.answerFile(png);
            click(&dialog, "BBNLOGO");
            QCOMPARE(messages.texts(), QStringList{"Gravando na tabela !"});
            QCOMPARE(messages.shown().first().detail, QStringLiteral("Controle"));
            const QString blue = files.filePath(QStringLiteral("azul.jpg"));
            jpegFile(blue, Qt::blue);
            dialogs.answerFile(blue);
            click(&dialog, "BBNLOGO");
            // The blue JPEG is accepted into the dialog, but "Cancela" leaves the stored red
            // picture as it was.
            click(&dialog, "BBNCANCELA");
        }
        QCOMPARE(setting(db, LogoDialog::Column).toByteArray(), stored);

        // "Limpa" then "Confirma" removes the logo.
        {
            SettingsEdit edit(window->ownConnection());
            LogoDialog dialog(edit, window.get());
            dialog.show();
            click(&dialog, "PNLLIMPA");
            click(&dialog, "BBNCONFIRMA");
        }
        // "Limpa" followed by "Confirma" stores NULL in the column.
        QVERIFY(setting(db, LogoDialog::Column).isNull());
    }

    // The hub offers what the dialog stored; the report selection ticks what it ticked.
    void assessmentChoices_data() { addBackendRows(); }
    void assessmentChoices()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto window = openMainWindow(db);
        SettingsEdit edit(window->ownConnection());
        AssessmentSettingsDialog dialog(edit, window.get());
        dialog.show();
        // With the installed row, the BMI choice starts on RBIMC0.
        QVERIFY(child<QRadioButton>(&dialog, "RBIMC0")->isChecked());
        choose(&dialog, "DBCBTESTE_CARDIACO", "Não");
        choose(&dialog, "DBCBEXAME_MEDICO", "Não");
        // Each protocol's offered column is set to "Não" through its DBCB-prefixed box.
        for (const auto& protocol : assessment::protocolSettings())
            choose(&dialog, QStringLiteral("DBCB") + QLatin1String(protocol.offered), "Não");
        child<QCheckBox>(&dialog, "DBCHKFOLHA_ROSTO_IMP")->click();
        child<QCheckBox>(&dialog, "DBCHKCORPORAL_IMC_IMP")->click();
        click(&dialog, "RBIMC1");
        click(&dialog, "BBNCONFIRMA");
        QVERIFY(!dialog.isVisible());

        QCOMPARE(setting(db, "IMC_1_2").toString(), QStringLiteral("1"));
        // The two print options unticked above are stored as 0. VOZ_IMP was not touched and stays
        // 1.
        QCOMPARE(setting(db, "FOLHA_ROSTO_IMP").toInt(), 0);
        QCOMPARE(setting(db, "CORPORAL_IMC_IMP").toInt(), 0);
        QCOMPARE(setting(db, "VOZ_IMP").toInt(), 1);
        // A fresh edit reads what was saved. Its offered columns from both lists are collected
        // into the row that offeredTests reads, and entries without an offered column are skipped.
        SettingsEdit stored(window->ownConnection());
        QHash<QString, QVariant> row;
        for (const auto* list : {&assessment::testSettings(), &assessment::protocolSettings()})
            for (const auto& entry : *list)
                if (entry.offered)
                    row.insert(QLatin1String(entry.offered),
                               stored.value(QLatin1String(entry.offered)));
        const assessment::OfferedTests offer = assessment::offeredTests(row, true, true);
        // With every protocol turned off, no body composition is offered; the two tests switched
        // off are missing and nine others remain.
        QVERIFY(!offer.bodyComposition);
        QVERIFY(!offer.tests.contains(QStringLiteral("TESTE_CARDIACO")));
        QVERIFY(!offer.tests.contains(QStringLiteral("EXAME_MEDICO")));
        QCOMPARE(offer.tests.size(), 9);
    }

    // The choice shows the table the BMI screen will use, whatever the column holds.
    void bmiTypeShown_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("checked");
        // Only "0" selects RBIMC0. Null and non-numeric values fall back to RBIMC1.
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << "RBIMC0";
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << "RBIMC1";
        QTest::newRow("null") << QVariant() << "RBIMC1";
        QTest::newRow("not a number") << QVariant(QStringLiteral("X")) << "RBIMC1";
    }
    void bmiTypeShown()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, checked);
        TestDatabase db(Sqlite);
        db.install();
        setSettings(db, {{"IMC_1_2", stored}});
        auto window = openMainWindow(db);
        SettingsEdit edit(window->ownConnection());
        AssessmentSettingsDialog dialog(edit, window.get());
        dialog.show();
        QVERIFY(child<QRadioButton>(&dialog, checked)->isChecked());
        click(&dialog, "BBNCONFIRMA");
        // Confirming writes back the digit at the end of the checked button's name, so null and
        // "X" are stored as "1".
        QCOMPARE(setting(db, "IMC_1_2").toString(), checked.right(1));
    }
};

// QTEST_MAIN creates the QApplication and runs the slots in turn. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SystemConfigurationTest)
#include "tst_system_configuration.moc"
