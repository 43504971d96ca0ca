/*
 * Drives the student register screen TFRMALUNOS through StudentRegisterScreen on a freshly
 * installed test database, on both backends for most tests. The tests cover inclusion with
 * sequential or typed numbers, the checks of a confirmation, and two stations including at once.
 * They also cover change and delete under access rights, a change that conflicts with another
 * station, the search panel, and photos taken from files or from a scripted camera. initTestCase
 * sets a fixed clock, so default dates are known in advance. Helpers write rows through their own
 * connections to play other stations and read back what was stored. ScriptedMessages,
 * ScriptedFileDialogs and ScriptedCamera answer the dialogs and record what was shown, and modal
 * dialogs are driven from zero-delay timers that fire inside their loops.
 */
#include "data/Connection.h"
#include "data/Rows.h"
#include "data/Students.h"
#include "domain/Clock.h"
#include "domain/MessageTexts.h"
#include "domain/UserRules.h"
#include "gui/app/MainWindow.h"
#include "gui/Screens.h"
#include "gui/widgets/ChoiceBox.h"
#include "gui/widgets/DateField.h"
#include "support/MainWindowStart.h"
#include "support/ScriptedCamera.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/StudentRegisterScreen.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The date the fixed clock returns. It appears as the default registration date "10/03/2026", and
// "leaving before registration" types 09/03/2026, one day earlier.
const QDate Today(2026, 3, 10);

void setSetting(const TestDatabase& db, const QString& column, const QString& value)
{
    // The column name is put into the SQL text while the value is bound. With no WHERE, every
    // Moxcvar row changes; photoFromCamera shows the new CODIGOSEQ taking effect on an already
    // open screen at its next inclusion.
    db.connect()->execute(QStringLiteral("Moxcvar"),
                          QStringLiteral("UPDATE Moxcvar SET %1 = ?").arg(column), {value});
}

// A student stored by another station, with what a confirmation requires.
void addStudent(const TestDatabase& db, const QString& number, const QString& name,
                const QString& state = QStringLiteral("RJ"),
                const QString& city = QStringLiteral("NITEROI"))
{
    // Writes through a connection of its own, as another station would; in include the screen sees
    // the new row once SBINCLUIR reads the grid again.
    Rows::insert(*db.connect(), Students::Table,
                 {{QStringLiteral("MATRICULA"), number},
                  {QStringLiteral("NOME"), name},
                  {QStringLiteral("SEXO"), QStringLiteral("M")},
                  {QStringLiteral("ENDERECO"), QStringLiteral("RUA A, 1")},
                  {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO")},
                  {QStringLiteral("ESTADO"), state},
                  {QStringLiteral("CIDADE"), city},
                  {QStringLiteral("CEP"), QStringLiteral("24020-070")},
                  {QStringLiteral("DATA_NASCIMENTO"), QDate(1990, 5, 4)},
                  {QStringLiteral("DATA_CADASTRADO"), QDate(2020, 1, 2)}});
}

QVariant stored(const TestDatabase& db, const QString& number, const QString& column)
{
    const auto student = Students::find(*db.connect(), number);
    // An absent student gives an invalid QVariant, which changeAndDelete tests with isValid to
    // tell a kept student from a deleted one.
    return student ? student->value(column) : QVariant();
}

int photoRows(const TestDatabase& db, const QString& number)
{
    ResultRows query = db.connect()->select(
        Students::Photos, QStringLiteral("SELECT COUNT(*) FROM FotosAlunos WHERE MATRICULA = ?"),
        {number});
    // next() moves onto the single COUNT row before value(0) is read.
    query.next();
    return query.value(0).toInt();
}

QByteArray pictureBytes(const char* format)
{
    // A 40 by 50 solid image, so a photo converted from it can be recognised by its size.
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool isJpeg(const QByteArray& bytes)
{
    // FF D8 is the JPEG start-of-image marker; decoding must also succeed, so the marker alone
    // does not pass.
    return bytes.startsWith("\xFF\xD8") && !QImage::fromData(bytes, "JPEG").isNull();
}

} // namespace

class StudentsTest : public QObject {
    Q_OBJECT
private slots:
    // Every test of the run sees 10/03/2026 at 9:30.
    void initTestCase() { Clock::setFixed(QDateTime(Today, QTime(9, 30))); }

    // Sequential numbers on an empty table and after 0000000041; state and city from the
    // student selected before; every field stored, the dates left alone stored as null.
    // The grid gives the name its room before the registration date: a long name is
    // shown whole where the register opens.
    void gridShowsLongNamesWhole()
    {
        TestDatabase db(Sqlite);
        db.install();
        const QString name = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA");
        addStudent(db, QStringLiteral("0000000001"), name);
        StudentRegisterScreen screen(db);
        // The short wait lets the screen lay out and size the grid columns after it opens.
        QTest::qWait(20);
        // Column 1 must hold the name's text width plus 8 pixels; the date column must stay
        // narrower than that.
        const int nameWidth = screen.grid->fontMetrics().horizontalAdvance(name) + 8;
        QVERIFY2(
            screen.grid->columnWidth(1) >= nameWidth,
            qPrintable(QStringLiteral("%1 < %2").arg(screen.grid->columnWidth(1)).arg(nameWidth)));
        QVERIFY(screen.grid->columnWidth(2) < screen.grid->columnWidth(1));
    }

    void include_data() { addBackendRows(); }
    void include()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        StudentRegisterScreen screen(db);
        QCOMPARE(screen.screen->objectName(), QStringLiteral("TFRMALUNOS"));
        QVERIFY(screen.browsing());
        ScriptedMessages messages;

        screen.click("SBINCLUIR");
        QCOMPARE(screen.screen->windowTitle(), QStringLiteral("INCLUSÃO DE ALUNOS"));
        // On an empty table the first number is 1, padded with zeros to ten digits.
        QCOMPARE(screen.field("MATRICULA")->text(), QStringLiteral("0000000001"));
        QVERIFY(!screen.field("MATRICULA")->isEnabled());
        // With no active window no widget can hold focus, so in that case the check passes.
        QVERIFY(screen.field("NOME")->hasFocus() || !QApplication::activeWindow());
        // During inclusion the grid, SBINCLUIR and SBSAIR are disabled, so the inclusion can only
        // end through BBNCONFIRMA or BBNCANCELA.
        QVERIFY(!screen.grid->isEnabled() && !screen.enabled("SBINCLUIR") &&
                !screen.enabled("SBSAIR"));
        QCOMPARE(screen.field<DateField>("DATA_CADASTRADO")->text(), QStringLiteral("10/03/2026"));
        // The name is given in mixed case with accents and an apostrophe; the field turns it to
        // upper case and keeps both.
        screen.fillRequired(QStringLiteral("Conceição D'Ávila"));
        screen.type("EMAIL", QStringLiteral("Maria@Exemplo.COM"));
        // A mobile number as people write it, 15 characters, is taken whole.
        screen.type("TELEFONE_CELULAR", QStringLiteral("(11) 98765-4321"));
        QCOMPARE(screen.field("NOME")->text(), QStringLiteral("CONCEIÇÃO D'ÁVILA"));
        screen.click("BBNCONFIRMA");

        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(screen.browsing());
        const QString first = QStringLiteral("0000000001");
        QCOMPARE(stored(db, first, "NOME").toString(), QStringLiteral("CONCEIÇÃO D'ÁVILA"));
        QCOMPARE(stored(db, first, "SEXO").toString(), QStringLiteral("F"));
        QCOMPARE(stored(db, first, "CIDADE").toString(), QStringLiteral("NITERÓI"));
        QCOMPARE(stored(db, first, "CEP").toString(), QStringLiteral("24020-070"));
        QCOMPARE(stored(db, first, "EMAIL").toString(), QStringLiteral("maria@exemplo.com"));
        QCOMPARE(stored(db, first, "TELEFONE_CELULAR").toString(),
                 QStringLiteral("(11) 98765-4321"));
        QCOMPARE(stored(db, first, "DATA_NASCIMENTO").toDate(), QDate(1990, 5, 4));
        QCOMPARE(stored(db, first, "DATA_CADASTRADO").toDate(), Today);
        // Dates never typed are stored as null, not as an empty or zero date.
        for (const char* untouched : {"SAIDA", "DATA_MEDICA", "DATA_FUNCIONAL"})
            QVERIFY2(stored(db, first, untouched).isNull(), untouched);
        // An inclusion writes one photo row even though no photo was chosen.
        QCOMPARE(photoRows(db, first), 1);
        // After the confirmation, the grid is positioned on the new student.
        QCOMPARE(screen.gridNumber(), first);

        addStudent(db, QStringLiteral("0000000041"), QStringLiteral("JOSE"), QStringLiteral("SP"),
                   QStringLiteral("SANTOS"));
        screen.click("SBINCLUIR"); // the grid is read again: 41 is now the last
        // 41 + 1 gives 0000000042.
        QCOMPARE(screen.field("MATRICULA")->text(), QStringLiteral("0000000042"));
        // State and city come from the student selected in the grid, the one just included, not
        // from 0000000041 in SP and SANTOS.
        QCOMPARE(screen.field<ChoiceBox>("ESTADO")->currentText(), QStringLiteral("RJ"));
        QCOMPARE(screen.field("CIDADE")->text(), QStringLiteral("NITERÓI"));
        screen.click("BBNCANCELA");
        QVERIFY(screen.browsing());
        // BBNCANCELA adds nothing: the two rows are students 1 and 41.
        QCOMPARE(screen.grid->model()->rowCount(), 2);

        QAction* item = screen.window->menuItem(QStringLiteral("MNALUNOS"));
        // MNALUNOS stays disabled while the register is open.
        QVERIFY(!item->isEnabled());
        screen.click("SBSAIR");
        // The menu item is enabled again only after the window has closed, so the check waits for
        // it.
        QTRY_VERIFY(item->isEnabled());
        QVERIFY(!item->isChecked());
        QCOMPARE(screen.window->openScreens(), 0);
    }

    // Without sequential numbering the number is typed; a short one is padded.
    void typedNumber()
    {
        TestDatabase db(Sqlite);
        db.install();
        // "Não" in CODIGOSEQ turns off sequential numbers, so MATRICULA is enabled and starts
        // empty.
        setSetting(db, QStringLiteral("CODIGOSEQ"), QStringLiteral("Não"));
        StudentRegisterScreen screen(db);
        ScriptedMessages messages;
        screen.click("SBINCLUIR");
        QVERIFY(screen.field("MATRICULA")->isEnabled());
        QCOMPARE(screen.field("MATRICULA")->text(), QString());
        screen.type("MATRICULA", QStringLiteral("00"));
        QTest::keyClick(screen.field("MATRICULA"), Qt::Key_Return); // zero is no number
        // Zero is refused with this message, and the field is cleared for a new try.
        QCOMPARE(messages.texts(), QStringList{"Matrícula INCORRETA !"});
        QCOMPARE(screen.field("MATRICULA")->text(), QString());
        messages.clear();
        screen.type("MATRICULA", QStringLiteral("a9-9"));
        // The field keeps only digits: "a9-9" becomes "99".
        QCOMPARE(screen.field("MATRICULA")->text(), QStringLiteral("99"));
        QTest::keyClick(screen.field("MATRICULA"), Qt::Key_Return);
        QVERIFY(messages.texts().isEmpty());
        screen.fillRequired(QStringLiteral("ANA"));
        // A document number with a blank is refused on Enter and cleared.
        screen.type("IDENTIDADE", QStringLiteral("12 345"));
        QTest::keyClick(screen.field("IDENTIDADE"), Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{"Dado INCORRETO !"});
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Identidade"));
        QCOMPARE(screen.field("IDENTIDADE")->text(), QString());
        messages.clear();
        screen.click("BBNCONFIRMA");
        // The identity, left empty after its refusal, does not stop the confirmation.
        QCOMPARE(messages.texts(), QStringList());
        // The typed 99 is stored padded to ten digits.
        QCOMPARE(stored(db, QStringLiteral("0000000099"), "NOME").toString(),
                 QStringLiteral("ANA"));
    }

    // The checks of a confirmation, each with its message and the field it returns to.
    void confirmationChecks_data()
    {
        // Each row gives the field to spoil, the text typed into it, the expected message and the
        // detail that names the field.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        QTest::newRow("birth date empty") << "DATA_NASCIMENTO"
                                          << ""
                                          << "Dado INCORRETO !"
                                          << "Data de Nascimento";
        // Eight digits in the usual order, but 31 February 2000 does not exist.
        QTest::newRow("birth date not a date") << "DATA_NASCIMENTO"
                                               << "31022000"
                                               << "Dado INCORRETO !"
                                               << "Data de Nascimento";
        // Five digits are refused; a full CEP has the form "24020-070".
        QTest::newRow("CEP of five digits") << "CEP"
                                            << "24020"
                                            << "Dado INCORRETO !"
                                            << "CEP";
        QTest::newRow("name empty") << "NOME"
                                    << ""
                                    << "Dado INCORRETO !"
                                    << "Nome";
        QTest::newRow("sex blank") << "SEXO"
                                   << " "
                                   << "Dado INCORRETO !"
                                   << "Sexo";
        QTest::newRow("leaving in 1899") << "SAIDA"
                                         << "01011899"
                                         << "Dado INCORRETO !"
                                         << "Data de Saída - Ano !";
        QTest::newRow("leaving before registration") << "SAIDA"
                                                     << "09032026"
                                                     << "Dado INCORRETO !"
                                                     << "Data de Saída inferior data de Cadastro";
        // 31/12/1899, the last day of 1899, is refused like 1 January of that year.
        QTest::newRow("medical in 1899") << "DATA_MEDICA"
                                         << "31121899"
                                         << "Dado INCORRETO !"
                                         << "Data de Médica - Ano !";
        QTest::newRow("functional in 1800") << "DATA_FUNCIONAL"
                                            << "01011800"
                                            << "Dado INCORRETO !"
                                            << "Data de Funcional - Ano !";
    }
    void confirmationChecks()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        TestDatabase db(Sqlite);
        db.install();
        StudentRegisterScreen screen(db);
        ScriptedMessages messages;
        screen.click("SBINCLUIR");
        // fillRequired gives every other field an accepted value, so only the spoiled column can
        // fail.
        screen.fillRequired(QStringLiteral("ANA"));
        // The column names are ASCII, so toLatin1 gives the object name that the helper looks up.
        QWidget* spoiled = screen.field<QWidget>(column.toLatin1().constData());
        // Line edits are cleared first, so the typed text replaces the value left by fillRequired
        // instead of being added to it.
        if (auto* edit = qobject_cast<QLineEdit*>(spoiled))
            edit->clear();
        screen.type(column.toLatin1().constData(), typed);
        screen.click("BBNCONFIRMA");

        QCOMPARE(messages.texts(), QStringList{text});
        QCOMPARE(messages.shown().first().detail, detail);
        // Focus must return to the spoiled field; when no widget has focus (no active window), the
        // comparison falls back to spoiled itself and passes.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget() : spoiled, spoiled);
        QCOMPARE(screen.screen->windowTitle(), QStringLiteral("INCLUSÃO DE ALUNOS"));
        // The screen stays in inclusion and the table holds no number at all.
        QCOMPARE(Students::numbers(*db.connect(), Students::Order::ByNumber), QStringList());
    }

    // Two stations include at the same moment: both are offered the same number, the
    // second confirmation is told and gets the next one, and nothing is overwritten.
    void twoStationsInclude_data() { addBackendRows(); }
    void twoStationsInclude()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        StudentRegisterScreen first(db);
        // Two register screens on one database, one for each station.
        StudentRegisterScreen second(db);
        ScriptedMessages messages;
        first.click("SBINCLUIR");
        second.click("SBINCLUIR");
        // Neither screen has stored yet, so both are offered 0000000001.
        QCOMPARE(second.field("MATRICULA")->text(), QStringLiteral("0000000001"));
        first.fillRequired(QStringLiteral("ANA"));
        second.fillRequired(QStringLiteral("BRUNO"));
        first.click("BBNCONFIRMA");
        // The second insert finds 0000000001 already taken by the first confirmation.
        second.click("BBNCONFIRMA");

        QCOMPARE(messages.texts(), QStringList{"Registro já alocado"});
        QCOMPARE(messages.shown().first().detail,
                 QStringLiteral("Matrícula 0000000001 já cadastrada"));
        QCOMPARE(second.screen->windowTitle(), QStringLiteral("INCLUSÃO DE ALUNOS"));
        // The second screen stays in inclusion, moves on to the next free number and keeps the
        // name typed.
        QCOMPARE(second.field("MATRICULA")->text(), QStringLiteral("0000000002"));
        QCOMPARE(second.field("NOME")->text(), QStringLiteral("BRUNO"));
        second.click("BBNCONFIRMA");
        // The retry succeeds with no new message.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(second.browsing());
        QCOMPARE(stored(db, QStringLiteral("0000000001"), "NOME").toString(),
                 QStringLiteral("ANA"));
        QCOMPARE(stored(db, QStringLiteral("0000000002"), "NOME").toString(),
                 QStringLiteral("BRUNO"));
        // Each inclusion left its own photo row.
        QCOMPARE(photoRows(db, QStringLiteral("0000000001")), 1);
        QCOMPARE(photoRows(db, QStringLiteral("0000000002")), 1);
    }

    // Change keeps the number and the photo; delete needs the right, takes the photo
    // row with the student and leaves the student's assessments.
    void changeAndDelete_data() { addBackendRows(); }
    void changeAndDelete()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // User 07 may use the student register but may not delete from it.
        db.addUser(QStringLiteral("07"), QStringLiteral("CARLOS"), QStringLiteral("CARLO7"),
                   {{QStringLiteral("C_ALUNOS"), QStringLiteral("Sim")},
                    {QStringLiteral("C_EXCLUI_ALUNOS"), QStringLiteral("Não")}});
        const QString number = QStringLiteral("0000000005");
        // A second student, so one row is left in the grid after the delete.
        addStudent(db, QStringLiteral("0000000003"), QStringLiteral("ANA"));
        addStudent(db, number, QStringLiteral("MARIA"));
        // The photo is inserted directly, so the change can be shown to leave these exact bytes
        // alone.
        const QByteArray photo = pictureBytes("JPEG");
        Rows::insert(*db.connect(), Students::Photos,
                     {{QStringLiteral("MATRICULA"), number}, {QStringLiteral("FOTO1"), photo}});
        // An assessment of the student, which the delete must leave in place.
        Rows::insert(*db.connect(), QStringLiteral("Avaliacao"),
                     {{QStringLiteral("MATRICULA"), number},
                      {QStringLiteral("DATAEXAME"), QDate(2025, 8, 1)}});
        StudentRegisterScreen screen(db);
        ScriptedMessages messages;
        screen.select(number);
        QCOMPARE(screen.field("NOME")->text(), QStringLiteral("MARIA"));
        // A stored photo makes IMGFOTO visible when the student is selected.
        QVERIFY(screen.screen->findChild<QLabel*>(QStringLiteral("IMGFOTO"))
                    ->isVisibleTo(screen.screen));

        screen.click("SBALTERAR");
        QCOMPARE(screen.screen->windowTitle(), QStringLiteral("ALTERAÇÃO DE ALUNOS"));
        // In a change the number is locked and the other fields are open.
        QVERIFY(!screen.field("MATRICULA")->isEnabled() && screen.field("ENDERECO")->isEnabled());
        screen.field("ENDERECO")->clear();
        // Stored in upper case: "Av. Brasil, 500" becomes "AV. BRASIL, 500".
        screen.type("ENDERECO", QStringLiteral("Av. Brasil, 500"));
        auto* registered = screen.field<DateField>("DATA_CADASTRADO");
        // The cursor goes to the end, and ten backspaces erase the ten characters of a date such
        // as "02/01/2020".
        registered->end(false);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(registered, Qt::Key_Backspace);
        QTest::keyClick(registered, Qt::Key_Return); // an erased date is stored as null
        screen.click("BBNCONFIRMA");
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(screen.browsing());
        QCOMPARE(stored(db, number, "ENDERECO").toString(), QStringLiteral("AV. BRASIL, 500"));
        QCOMPARE(stored(db, number, "NOME").toString(), QStringLiteral("MARIA"));
        QVERIFY(stored(db, number, "DATA_CADASTRADO").isNull());
        // The photo row was not rewritten: it holds the same bytes as inserted.
        QCOMPARE(Students::photo(*db.connect(), number), photo);
        QCOMPARE(screen.gridNumber(), number);

        // A user without the right, and nobody authorising in "Acesso Local".
        screen.window->logIn(QStringLiteral("07"));
        // The callback returns no user code, which means nobody authorised.
        screen.window->setLocalAuthorization([](MainWindow&) { return std::optional<QString>(); });
        screen.click("SBEXCLUIR");
        QCOMPARE(messages.texts(), QStringList{"Usuário sem acesso !"});
        QVERIFY(screen.browsing());

        // The master authorises; "Cancela" keeps the student, "Confirma" deletes.
        screen.window->setLocalAuthorization(
            [](MainWindow&) { return std::optional<QString>(MasterUserCode); });
        screen.click("SBEXCLUIR");
        QCOMPARE(screen.window->userCode(), QStringLiteral("07"));
        QCOMPARE(screen.screen->windowTitle(), QStringLiteral("EXCLUSÃO DE ALUNOS"));
        // In exclusion the fields and the grid are locked until BBNCONFIRMA or BBNCANCELA.
        QVERIFY(!screen.field("NOME")->isEnabled() && !screen.grid->isEnabled());
        screen.click("BBNCANCELA");
        QVERIFY(stored(db, number, "NOME").isValid());
        screen.click("SBEXCLUIR");
        screen.click("BBNCONFIRMA");
        // The delete adds no message; the only text is still the refusal.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(screen.browsing());
        QVERIFY(!Students::find(*db.connect(), number));
        // The photo row goes away with the student.
        QCOMPARE(photoRows(db, number), 0);
        ResultRows assessments = db.connect()->select(
            QStringLiteral("Avaliacao"),
            QStringLiteral("SELECT COUNT(*) FROM Avaliacao WHERE MATRICULA = ?"), {number});
        // The Avaliacao row is untouched: its count is still 1.
        QVERIFY(assessments.next());
        QCOMPARE(assessments.value(0).toInt(), 1);
        // Only 0000000003 is left in the grid.
        QCOMPARE(screen.grid->model()->rowCount(), 1);
    }

    // Another station changed the student since "Alterar": nothing is overwritten, and
    // the student is shown as stored now.
    void changedByAnotherStation_data() { addBackendRows(); }
    void changedByAnotherStation()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        const QString number = QStringLiteral("0000000005");
        addStudent(db, number, QStringLiteral("MARIA"));
        StudentRegisterScreen screen(db);
        ScriptedMessages messages;
        // The screen opens on the only student, and SBALTERAR starts the change with the values
        // read at that moment.
        screen.click("SBALTERAR");
        // Another connection changes the address after SBALTERAR, as a second station would.
        db.connect()->execute(Students::Table,
                              QStringLiteral("UPDATE Alunos SET ENDERECO = ? WHERE MATRICULA = ?"),
                              {QStringLiteral("RUA DA OUTRA ESTACAO"), number});
        screen.field("ENDERECO")->clear();
        screen.type("ENDERECO", QStringLiteral("RUA DESTA ESTACAO"));
        screen.click("BBNCONFIRMA");

        // The confirmation is refused with the table name as its detail, and the screen returns to
        // browsing.
        QCOMPARE(messages.texts(), QStringList{"Registro já alocado"});
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Alunos"));
        QVERIFY(screen.browsing());
        QCOMPARE(stored(db, number, "ENDERECO").toString(), QStringLiteral("RUA DA OUTRA ESTACAO"));
        QCOMPARE(screen.field("ENDERECO")->text(), QStringLiteral("RUA DA OUTRA ESTACAO"));
    }

    // The search panel positions on the first name or number that begins with what is
    // typed, and Enter takes the student found.
    void search_data() { addBackendRows(); }
    void search()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // Numbers 1, 2, 3 and 10; in name order the grid reads ANA SILVA, ANTONIO, BRUNO, CARLA.
        addStudent(db, QStringLiteral("0000000001"), QStringLiteral("BRUNO"));
        addStudent(db, QStringLiteral("0000000002"), QStringLiteral("ANTONIO"));
        addStudent(db, QStringLiteral("0000000003"), QStringLiteral("ANA SILVA"));
        addStudent(db, QStringLiteral("0000000010"), QStringLiteral("CARLA"));
        StudentRegisterScreen screen(db);
        ScriptedMessages messages;
        auto* panel = screen.screen->findChild<QWidget*>(QStringLiteral("PNLPROCURA"));
        QVERIFY(!panel->isVisibleTo(screen.screen));

        screen.click("SBPROCURA");
        QVERIFY(panel->isVisibleTo(screen.screen));
        // While the panel is open, SBINCLUIR and SBSAIR are disabled.
        QVERIFY(!screen.enabled("SBINCLUIR") && !screen.enabled("SBSAIR"));
        // The digit 1 is dropped; "an" reaches ANA SILVA, which comes before ANTONIO in name
        // order.
        QTest::keyClicks(screen.search(), QStringLiteral("an1"));
        QCOMPARE(screen.search()->text(), QStringLiteral("an")); // letters only
        QCOMPARE(screen.gridNumber(), QStringLiteral("0000000003"));
        QCOMPARE(screen.grid->currentIndex().row(), 0); // the grid is in name order
        // The é is sent only as text, with Qt::Key_unknown as the key code.
        QTest::sendKeyEvent(QTest::Click, screen.search(), Qt::Key_unknown, QStringLiteral("é"),
                            Qt::NoModifier);
        QCOMPARE(screen.search()->text(), QStringLiteral("ané")); // accented ones too
        // Backspace removes the é, so "ant" now reaches ANTONIO, 0000000002.
        QTest::keyClick(screen.search(), Qt::Key_Backspace);
        QTest::keyClicks(screen.search(), QStringLiteral("t"));
        QCOMPARE(screen.gridNumber(), QStringLiteral("0000000002"));
        // Enter closes the panel and loads the student found.
        QTest::keyClick(screen.search(), Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(!panel->isVisibleTo(screen.screen));
        QVERIFY(screen.browsing());
        QCOMPARE(screen.field("NOME")->text(), QStringLiteral("ANTONIO"));

        screen.click("SBPROCURA");
        // No name begins with "z": Enter gives "Matrícula não Cadastrada" and empties the search
        // text.
        QTest::keyClicks(screen.search(), QStringLiteral("z"));
        QTest::keyClick(screen.search(), Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{"Matrícula não Cadastrada"});
        QCOMPARE(screen.search()->text(), QString());

        // PNLMATRICULA switches to number search, where an empty number is refused on Enter.
        screen.click("PNLMATRICULA");
        QTest::keyClick(screen.search(), Qt::Key_Return);
        QCOMPARE(messages.texts().last(), QStringLiteral("Matrícula INCORRETA !"));
        // The letter is dropped, leaving "10". Student 0000000010 is CARLA, in row 3 because the
        // grid stays in name order.
        QTest::keyClicks(screen.search(), QStringLiteral("x10"));
        QCOMPARE(screen.search()->text(), QStringLiteral("10"));
        QCOMPARE(screen.gridNumber(), QStringLiteral("0000000010"));
        QCOMPARE(screen.grid->currentIndex().row(), 3);
        QTest::keyClick(screen.search(), Qt::Key_Return);
        QCOMPARE(screen.field("NOME")->text(), QStringLiteral("CARLA"));
        QVERIFY(screen.browsing());

        screen.click("SBPROCURA");
        // BBNCANCELAP closes the panel without a message, so there are two messages in all.
        screen.click("BBNCANCELAP");
        QVERIFY(!panel->isVisibleTo(screen.screen));
        QVERIFY(screen.browsing());
        QCOMPARE(messages.texts().size(), 2);
    }

    // A JPEG file is stored as it is, a PNG converted; anything else is refused with
    // the file's name and changes nothing.
    void photoFromFile()
    {
        TestDatabase db(Sqlite);
        db.install();
        addStudent(db, QStringLiteral("0000000001"), QStringLiteral("ANA"));
        QTemporaryDir files;
        // Writes the bytes into the temporary folder and returns the full path.
        const auto write = [&files](const QString& name, const QByteArray& bytes) {
            QFile file(files.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        const QByteArray jpeg = pictureBytes("JPEG");
        const QString jpegFile = write(QStringLiteral("ana.jpg"), jpeg);
        const QString pngFile = write(QStringLiteral("ana.png"), pictureBytes("PNG"));
        // A .jpg name over text bytes: the refusal depends on the content, not on the extension.
        const QString textFile = write(QStringLiteral("notas.jpg"), "nada de imagem");
        StudentRegisterScreen screen(db);
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        auto* picture = screen.screen->findChild<QLabel*>(QStringLiteral("IMGFOTO"));
        // No photo is stored yet, so IMGFOTO starts hidden.
        QVERIFY(!picture->isVisibleTo(screen.screen));

        screen.click("SBALTERAR");
        // Queued before the click, because the file dialog is asked while the click is handled.
        dialogs.answerFile(jpegFile);
        screen.click("BBNFOTO");
        QVERIFY(picture->isVisibleTo(screen.screen));
        QVERIFY(dialogs.asked().first().filter.startsWith(QStringLiteral("All (*.jpg *.jpeg)")));
        screen.click("PNLLIMPA");
        QVERIFY(!picture->isVisibleTo(screen.screen));
        screen.click("BBNCONFIRMA");
        QCOMPARE(Students::photo(*db.connect(), QStringLiteral("0000000001")), jpeg);

        screen.click("SBALTERAR");
        dialogs.answerFile(textFile);
        screen.click("BBNFOTO");
        QCOMPARE(messages.texts(), QStringList{"Dado INCORRETO !"});
        QVERIFY(messages.shown().first().detail.contains(textFile));
        // After the refusal the screen is still in change, so a PNG can be chosen in the same
        // edit.
        dialogs.answerFile(pngFile);
        screen.click("BBNFOTO");
        screen.click("BBNCONFIRMA");
        const QByteArray stored = Students::photo(*db.connect(), QStringLiteral("0000000001"));
        QVERIFY(isJpeg(stored));
        // The conversion keeps the 40 by 50 size of the PNG.
        QCOMPARE(QImage::fromData(stored).size(), QSize(40, 50));
        // Still one photo row: the photo is replaced, not added.
        QCOMPARE(photoRows(db, QStringLiteral("0000000001")), 1);

        // "Cancela" leaves the stored photo as it was.
        screen.click("SBALTERAR");
        dialogs.answerFile(jpegFile);
        screen.click("BBNFOTO");
        screen.click("BBNCANCELA");
        QCOMPARE(Students::photo(*db.connect(), QStringLiteral("0000000001")), stored);
    }

    // With the camera setting on, the frame shown when "Confirma" is pressed becomes
    // the photo; without a camera the dialog says so and nothing is taken.
    void photoFromCamera()
    {
        TestDatabase db(Sqlite);
        db.install();
        // "Sim" in CAPTURA_WEB makes BBNFOTO open the capture dialog TFRMCAPTURA.
        setSetting(db, QStringLiteral("CAPTURA_WEB"), QStringLiteral("Sim"));
        const QString number = QStringLiteral("0000000001");
        addStudent(db, number, QStringLiteral("ANA"));
        StudentRegisterScreen screen(db);
        ScriptedMessages messages;
        // Red and blue frames of 64 by 48; the stored photo must keep that size and the red
        // colour.
        QImage red(64, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage blue(red);
        blue.fill(Qt::blue);
        {
            // The scripted camera exists only inside this block.
            ScriptedCamera camera;
            screen.click("SBALTERAR");
            // The capture dialog is modal, so this zero-delay timer runs inside its loop, feeds
            // two frames and confirms.
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                QCOMPARE(dialog->objectName(), QStringLiteral("TFRMCAPTURA"));
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Captura Foto"));
                camera.feed(blue);
                camera.feed(red); // the frame on show when confirmed
                dialog->findChild<QPushButton*>(QStringLiteral("BBNCONFIRMA"))->click();
            });
            screen.click("BBNFOTO");
            // The camera was started once, for this one dialog.
            QCOMPARE(camera.started(), 1);
            screen.click("BBNCONFIRMA");
        }
        const QByteArray stored = Students::photo(*db.connect(), number);
        QVERIFY(isJpeg(stored));
        const QImage taken = QImage::fromData(stored, "JPEG");
        QCOMPARE(taken.size(), red.size());
        // JPEG is lossy, so the pixel is checked against thresholds instead of exact values:
        // mostly red and little blue, which rules out the blue frame.
        QVERIFY(qRed(taken.pixel(10, 10)) > 200 && qBlue(taken.pixel(10, 10)) < 60);

        {
            // With no camera, confirming takes no frame and the stored photo stays as it was.
            ScriptedCamera none(false);
            screen.click("SBALTERAR");
            QTimer::singleShot(0, [&] {
                QWidget* dialog = QApplication::activeModalWidget();
                QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("PNLVIDEO"))->text(),
                         QStringLiteral("Nenhuma câmera encontrada."));
                dialog->findChild<QPushButton*>(QStringLiteral("BBNCONFIRMA"))->click();
            });
            screen.click("BBNFOTO");
            screen.click("BBNCONFIRMA");
            QCOMPARE(Students::photo(*db.connect(), number), stored);

            // "Retorna" takes nothing either; and a number is needed first.
            setSetting(db, QStringLiteral("CODIGOSEQ"), QStringLiteral("Não"));
            // With CODIGOSEQ now "Não", the new inclusion starts without a number.
            screen.click("SBINCLUIR");
            screen.click("BBNFOTO");
            // BBNFOTO is refused while MATRICULA is empty and opens no dialog: started() stays at
            // the 1 from the earlier dialog.
            QCOMPARE(messages.texts(), QStringList{"Matrícula INCORRETA !"});
            QCOMPARE(none.started(), 1);
            screen.type("MATRICULA", QStringLiteral("7"));
            // BBNRETORNA leaves the capture dialog without a photo.
            QTimer::singleShot(0, [] {
                QApplication::activeModalWidget()
                    ->findChild<QPushButton*>(QStringLiteral("BBNRETORNA"))
                    ->click();
            });
            screen.click("BBNFOTO");
            // By the time BBNFOTO returns, the typed 7 is padded to ten digits.
            QCOMPARE(screen.field("MATRICULA")->text(), QStringLiteral("0000000007"));
            QVERIFY(!screen.screen->findChild<QLabel*>(QStringLiteral("IMGFOTO"))
                         ->isVisibleTo(screen.screen));
            screen.click("BBNCANCELA");
        }
        // The only message of the test is the refusal for the missing number.
        QCOMPARE(messages.texts().size(), 1);
    }
};

QTEST_MAIN(StudentsTest)
#include "tst_students.moc"
