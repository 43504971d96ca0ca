/*
 * Tests of the report selection dialog, opened both from the hub and on its own, covering which
 * page boxes are offered and ticked for a date, the "all/none" toggle, comparisons ticking their
 * page, rendering to preview, PDF and printer, the e-mail recipient, the introduction editor's
 * limits and its conflict check, and an unreadable table closing the dialog. Each test builds a
 * fresh database through database(): the schema, one student with two assessments, and settings
 * that offer every test and protocol and tick nothing, with the data row's settings written over
 * them. Selection builds the dialog directly on its own connections, and Hub opens the main
 * window's hub as the master user. ScriptedMessages and ScriptedFileDialogs record messages and
 * answer file questions. whenShown callbacks drive the modal windows, so each one is registered
 * before the click that opens its window.
 */
#include "data/AssessmentRecord.h"
#include "data/Companion.h"
#include "data/Connection.h"
#include "data/Rows.h"
#include "domain/MessageTexts.h"
#include "domain/report/ReportPages.h"
#include "domain/UserRules.h"
#include "domain/YesNo.h"
#include "gui/app/MainWindow.h"
#include "gui/reports/IntroductionEditor.h"
#include "gui/reports/ReportSelectionDialog.h"
#include "report/assessment/AssessmentReport.h"
#include "support/MainWindowStart.h"
#include "support/ModalDialogs.h"
#include "support/PdfReader.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace kelvora;
using namespace kelvora::test;
using reportpages::PageBox;

namespace {

// The boxes of `names` whose page the report can print.
QStringList printable(const QStringList& names)
{
    const reportpages::PageSet pages = report::printablePages();
    QStringList kept;
    // Walks the page-box table rather than `names`, so the result follows the table's order and
    // holds each box at most once. A name that is not in the table is dropped, and so is one whose
    // page is not in the printable set.
    for (const reportpages::PageBoxInfo& box : reportpages::pageBoxes())
        if (names.contains(QLatin1String(box.objectName)) && pages.count(box.box))
            kept << QLatin1String(box.objectName);
    return kept;
}

const QString Number = QStringLiteral("0000000007");
const QString Email = QStringLiteral("jose@aluno.com");
const QDate First(2020, 3, 5);
const QDate Second(2026, 3, 10);
// The student number and First's day, month and year (05-03-2020) after "Mt_". renderingAndEmail
// expects this as the proposed PDF name for the first date.
const QString FirstTitle = QStringLiteral("Mt_0000000007-05-03-2020");

// "UPDATE Moxcvar SET" each column of `values`.
void setSettings(Connection& own, const QVariantHash& values)
{
    // Columns and bound values are filled in the same pass over the hash, so the n-th "?" always
    // meets the n-th value. The statement has no WHERE, so it changes every row of Moxcvar.
    QStringList columns;
    QVariantList bound;
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << it.key() + QStringLiteral(" = ?");
        bound << it.value();
    }
    own.execute(QStringLiteral("Moxcvar"),
                QStringLiteral("UPDATE Moxcvar SET %1").arg(columns.join(QStringLiteral(", "))),
                bound);
}

// Every test and protocol in use and no page ticked by default.
QVariantHash everythingOffered()
{
    QVariantHash values;
    for (const reportpages::PageBoxInfo& box : reportpages::pageBoxes()) {
        // A box may lack a usage column or a default-tick column. A null name is skipped, so only
        // columns the table names are written.
        if (box.offered)
            values.insert(QLatin1String(box.offered), Sim);
        if (box.printed)
            values.insert(QLatin1String(box.printed), 0); // flags are small integers
    }
    // The body-composition protocols are switched on by columns of their own, on top of the ones
    // from the page table.
    for (const char* protocol : {"CORPORAL_POLLOCK3", "CORPORAL_POLLOCK7", "CORPORAL_IMC",
                                 "CORPORAL_SLAUGHTER", "CORPORAL_CINTURA_QUADRIL",
                                 "CORPORAL_FAULKNER", "CORPORAL_LOHMAN", "CORPORAL_TRANS_WELTMAN"})
        values.insert(QLatin1String(protocol), Sim);
    return values;
}

// One Corporal row for the student on `date`. The data rows of boxesOfAnAssessment pair each
// `markers` string with the protocol boxes they expect it to open.
void addBodyComposition(Connection& own, const QDate& date, const QString& markers)
{
    Rows::insert(own, QStringLiteral("Corporal"),
                 {{QStringLiteral("MATRICULA"), Number},
                  {QStringLiteral("DATAEXAME"), date},
                  {QStringLiteral("G_TIPOPROTOCOLO"), markers}});
}

QVariant storedIntroduction(const TestDatabase& db)
{
    const auto own = db.connect();
    ResultRows query = own->select(QStringLiteral("Moxcvar"),
                                  QStringLiteral("SELECT MEMOINTRODUCAO FROM Moxcvar"));
    // A null QVariant when Moxcvar has no row, so a comparison with a text then fails instead of
    // reading a missing row.
    return query.next() ? query.value(0) : QVariant();
}

// `count` lines of text.
QString lines(int count)
{
    // Numbered from 1 and joined without a trailing newline, e.g. lines(2) is "LINHA 1\nLINHA 2".
    // This is what the editor's line counting sees.
    QStringList text;
    for (int i = 1; i <= count; ++i)
        text << QStringLiteral("LINHA %1").arg(i);
    return text.join(QLatin1Char('\n'));
}

// The selection dialog opened on its own for the student, shown for clicking.
struct Selection {
    // Members are built in declaration order: own and brandel exist before companion uses them,
    // and companion exists before the dialog. The dates come from examDates at construction, so
    // rows added afterwards are not listed. show() instead of exec() keeps the dialog non-modal,
    // so the test can click it directly.
    Selection(const TestDatabase& db, bool mayChangeAssessments = true)
        : own(db.connect())
        , brandel(db.connect(Connection::Brandel))
        , companion(*own, *brandel, true, Nao)
        , dialog(*own, companion, Number, AssessmentRecord::examDates(*own, Number),
                 mayChangeAssessments)
    {
        dialog.show();
    }
    template <typename T = QPushButton> T* find(const char* name)
    {
        return child<T>(&dialog, name);
    }
    bool enabled(const char* name) { return find<QWidget>(name)->isEnabled(); }
    void click(const char* name) { find<QAbstractButton>(name)->click(); }
    QCheckBox* box(PageBox page) { return find<QCheckBox>(reportpages::info(page).objectName); }
    void choose(int row)
    {
        // Row 0 is the earlier date (05/03/2020) and row 1 the later one; openedFromTheHub checks
        // the grid lists them in that order.
        auto* grid = find<QTableWidget>("DBGAVALIACAO");
        // The view takes a double click on the row it was pressed on.
        const QPoint cell = grid->visualItemRect(grid->item(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    }
    // The boxes that can be ticked, and those ticked, by name.
    QStringList boxes(bool (QCheckBox::*state)() const)
    {
        // Asks every box of the page table through the given QCheckBox getter, in table order.
        // Callers that compare with an unsorted list depend on that order.
        QStringList names;
        for (const reportpages::PageBoxInfo& page : reportpages::pageBoxes())
            if ((box(page.box)->*state)())
                names << QLatin1String(page.objectName);
        return names;
    }
    QStringList available() { return boxes(&QCheckBox::isEnabled); }
    QStringList ticked() { return boxes(&QCheckBox::isChecked); }

    std::unique_ptr<Connection> own;
    std::unique_ptr<Connection> brandel;
    Companion companion;
    ReportSelectionDialog dialog;
};

// The hub opened from the menu by the master user.
struct Hub {
    explicit Hub(const TestDatabase& db)
        : window(startMainWindow(db))
    {
        // The hub is opened only once the window exists; screen stays null until then.
        screen = openHubAsMaster(*window);
    }
    template <typename T = QAbstractButton> T* find(const char* name) const
    {
        return child<T>(screen, name);
    }
    void chooseStudent() const { chooseHubStudent(screen, Number); }

    std::unique_ptr<MainWindow> window;
    QWidget* screen = nullptr;
};

} // namespace

class TestReportSelection : public QObject {
    Q_OBJECT

    // Where the database makes no difference.
    static void sqliteOnly()
    {
        // A single data row, so a test using it runs once, on SQLite, whatever backends() returns.
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << Sqlite;
    }

    // A student with two assessments, every test and protocol in use, nothing ticked by
    // default, `settings` on top.
    std::unique_ptr<TestDatabase> database(const QVariantHash& settings = {})
    {
        // QFETCH needs a "backend" column, so every test that calls database() has a _data
        // function: addBackendRows, sqliteOnly or boxesOfAnAssessment_data.
        QFETCH(QString, backend);
        auto db = std::make_unique<TestDatabase>(backend);
        db->install();
        auto own = db->connect();
        Rows::insert(*own, QStringLiteral("Alunos"),
                     {{QStringLiteral("MATRICULA"), Number},
                      {QStringLiteral("NOME"), QStringLiteral("JOSE DA SILVA")},
                      {QStringLiteral("SEXO"), QStringLiteral("M")},
                      {QStringLiteral("DATA_NASCIMENTO"), QDate(1990, 5, 4)},
                      {QStringLiteral("EMAIL"), Email}});
        // Two exam dates for the same student, giving the selection grid two rows.
        addAssessment(*own, Number, First, MasterUserCode);
        addAssessment(*own, Number, Second, MasterUserCode);
        QVariantHash values = everythingOffered();
        // insert replaces an existing key, so a row's setting overrides everythingOffered. Both go
        // out in one UPDATE.
        for (auto it = settings.begin(); it != settings.end(); ++it)
            values.insert(it.key(), it.value());
        setSettings(*own, values);
        return db;
    }

private slots:
    // "Visualização de Avaliações" asks for a student, then opens the selection on the
    // student's dates; leaving it is "Outro Aluno". "Outro Aluno" after a change offers
    // the selection, after a deletion it does not.
    void openedFromTheHub_data() { addBackendRows(); }
    void openedFromTheHub()
    {
        const auto db = database();
        ScriptedMessages messages;
        Hub hub(*db);
        QVERIFY(hub.find("SBCONSULTAR")->isEnabled());
        hub.find("SBCONSULTAR")->click();
        // Without a chosen student the button only shows EscolhaAluno and opens nothing.
        QCOMPARE(messages.texts(), QStringList{Msg::EscolhaAluno});

        hub.chooseStudent();
        QVERIFY(hub.find("SBCONSULTAR")->isEnabled());
        QStringList dates;
        QString hubCaption;
        // The selection is modal and the click below returns only after it closes. The callback
        // reads the grid, checks that the printing controls are disabled before a date is chosen,
        // and leaves through "Retorna".
        whenShown(QStringLiteral("TFRMSELECAO"), [&](QWidget* dialog) {
            auto* grid = child<QTableWidget>(dialog, "DBGAVALIACAO");
            for (int row = 0; row < grid->rowCount(); ++row)
                dates << grid->item(row, 0)->text();
            hubCaption = hub.screen->windowTitle();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Escolha da Avaliação"));
            for (const char* name :
                 {"GBIMPRESSAO", "BBNTODOS", "BBNVIDEO", "BBNIMPRIME", "SBEMAIL"})
                QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
            child<QPushButton>(dialog, "BBNRETORNA")->click();
        });
        // Cleared so the checks after the dialog see only messages shown while it was open.
        messages.clear();
        hub.find("SBCONSULTAR")->click();
        QCOMPARE(dates, (QStringList{QStringLiteral("05/03/2020"), QStringLiteral("10/03/2026")}));
        QCOMPARE(hubCaption, QStringLiteral("Visualizar Avaliação"));
        // Leaving the selection returns the hub to "Dados Clínicos" with an empty, editable
        // student number, as "Outro Aluno" does.
        QCOMPARE(hub.screen->windowTitle(), QStringLiteral("Dados Clínicos"));
        QVERIFY(hub.find<QLineEdit>("EDTMATRICULA")->isEnabled());
        QCOMPARE(hub.find<QLineEdit>("EDTMATRICULA")->text(), QString());
        QVERIFY(messages.shown().isEmpty());

        hub.chooseStudent();
        hub.find("SBALTERAR")->click();
        auto* box = hub.find<QComboBox>("CBDATAEXAME");
        // Emitted directly, as a user picking the first date in the box would.
        emit box->activated(0);
        bool shown = false;
        whenShown(QStringLiteral("TFRMSELECAO"), [&](QWidget* dialog) {
            shown = true;
            child<QPushButton>(dialog, "BBNRETORNA")->click();
        });
        // Queued before the click because VisualizarOuImprimir is asked while "Cancela" runs. The
        // Yes is what makes the hub open the selection.
        messages.answer(Messages::Yes);
        hub.find("BBNCANCELA")->click();
        QVERIFY(shown);
        QCOMPARE(messages.texts(), QStringList{Msg::VisualizarOuImprimir});
        QCOMPARE(hub.screen->windowTitle(), QStringLiteral("Dados Clínicos"));

        hub.chooseStudent();
        messages.clear();
        messages.answer(Messages::Yes);
        // After a deletion the queued Yes answers ContinuarExclusao, and no VisualizarOuImprimir
        // question follows.
        hub.find("SBEXCLUIR")->click();
        hub.find("BBNCANCELA")->click();
        QCOMPARE(messages.texts(), QStringList{Msg::ContinuarExclusao});
    }

    // A student without assessments gets the hub's message and no dialog.
    void studentWithoutAssessments_data() { addBackendRows(); }
    void studentWithoutAssessments()
    {
        const auto db = database();
        // Removes both assessments, leaving the student with no exam dates.
        db->connect()->execute(QStringLiteral("Avaliacao"),
                               QStringLiteral("DELETE FROM Avaliacao"));
        ScriptedMessages messages;
        Hub hub(*db);
        hub.chooseStudent();
        hub.find("SBCONSULTAR")->click();
        QCOMPARE(messages.texts(), QStringList{Msg::NenhumResultado});
        // The message's detail names the table that had no rows.
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Exame"));
    }

    // Which boxes can be ticked and which are ticked when a date is chosen. Only a page the
    // report can print is ever offered, so each expectation keeps the printable ones.
    void boxesOfAnAssessment_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QVariantHash>("settings");
        QTest::addColumn<QString>("markers"); // of the body-composition row; empty: no row
        QTest::addColumn<bool>("mayChange");
        QTest::addColumn<QStringList>("available"); // besides the tests, all in use
        QTest::addColumn<QStringList>("ticked");

        // Boxes of tests that every row expects to be available, because everythingOffered
        // switches all tests on.
        const QStringList tests{
            "CBFOLHADEROSTO",    "CBINTRODUCAO",      "CBMEDICA",        "CBPRESCRICAO",
            "CBPESSOALCLINICO",  "CBTESTECARDIACO",   "CBEXAMEMUSCULAR", "CBCOMPARATIVOMUSCULAR",
            "CBEXAMEPOSTURALFC", "CBEXAMEPOSTURALDE", "CBFLEX",          "CBVO2",
            "CBFLEXIBILIDADE",   "CBABDOMINAL",       "CBFLEXAO"};
        for (const QString& backend : backends()) {
            const QByteArray b = backend.toLatin1();
            // With no Corporal row, ticking Pollock 3 by default ticks nothing and no protocol box
            // is offered.
            QTest::addRow("%s no body-composition row", b.constData())
                << backend << QVariantHash{{"CORPORAL_POLLOCK3_IMP", 1}} << QString() << true
                << tests << QStringList{};
            QTest::addRow("%s Pollock 3 only", b.constData())
                << backend << QVariantHash{{"CORPORAL_POLLOCK3_IMP", 1}, {"FOLHA_ROSTO_IMP", 1}}
                << QStringLiteral("3XXXXXXXXX") << true
                << tests + QStringList{"CBPOLLOCK3", "CBCOMPARATIVO"}
                << QStringList{"CBFOLHADEROSTO", "CBPOLLOCK3", "CBCOMPARATIVO"};
            // A default tick on the muscular exam also ticks its comparison.
            QTest::addRow("%s perimetry ticks its comparison", b.constData())
                << backend << QVariantHash{{"EXAME_MUSCULAR_IMP", 1}}
                << QStringLiteral("XXXXXXLXXX") << true
                << tests + QStringList{"CBLOHMAN", "CBCOMPARATIVOLOHMAN"}
                << QStringList{"CBEXAMEMUSCULAR", "CBCOMPARATIVOMUSCULAR"};
        }
        const auto without = [&tests](const char* name) {
            QStringList list = tests;
            list.removeAll(QLatin1String(name));
            return list;
        };
        // The rows below run only on the first backend.
        const QString backend = backends().first();
        // Switched off, a test's box stays off whatever the assessment holds.
        QTest::addRow("anamnesis switched off")
            << backend << QVariantHash{{"ANAMNESE", Nao}, {"ANAMNESE_IMP", 1}}
            << QStringLiteral("XXXXXXXXXX") << true << without("CBPESSOALCLINICO") << QStringList{};
        // Without the right to change assessments the introduction is not offered, even when
        // ticked by default.
        QTest::addRow("no right to change assessments")
            << backend << QVariantHash{{"INTRODUCAO_IMP", 1}} << QString() << false
            << without("CBINTRODUCAO") << QStringList{};
        // A protocol switched off stays printable while body composition is in use.
        QTest::addRow("protocol switched off but recorded")
            << backend << QVariantHash{{"CORPORAL_POLLOCK7", Nao}} << QStringLiteral("X7XXXXXXXX")
            << true << tests + QStringList{"CBPOLLOCK7", "CBCOMPARATIVO7"} << QStringList{};
    }
    void boxesOfAnAssessment()
    {
        QFETCH(QVariantHash, settings);
        QFETCH(QString, markers);
        QFETCH(bool, mayChange);
        QFETCH(QStringList, available);
        QFETCH(QStringList, ticked);
        // The rows may name pages the report cannot print. Filtering them here keeps the
        // expectations in step with the printable set.
        available = printable(available);
        ticked = printable(ticked);
        const auto db = database(settings);
        // An empty string means no Corporal row at all.
        if (!markers.isEmpty())
            addBodyComposition(*db->connect(), First, markers);
        ScriptedMessages messages;
        Selection selection(*db, mayChange);
        // Row 0 is First, the date the Corporal row was added on.
        selection.choose(0);
        QVERIFY(messages.shown().isEmpty());
        // Takes the list by value, so the returned copy is sorted and the argument is left
        // unchanged.
        const auto sorted = [](QStringList list) {
            list.sort();
            return list;
        };
        QCOMPARE(sorted(selection.available()), sorted(available));
        QCOMPARE(sorted(selection.ticked()), sorted(ticked));
        // Once a date is chosen the grid is locked and the printing controls open.
        QVERIFY(!selection.enabled("DBGAVALIACAO"));
        for (const char* name : {"GBIMPRESSAO", "BBNTODOS", "BBNVIDEO", "BBNIMPRIME"})
            QVERIFY2(selection.enabled(name), name);

        // The button alternates between ticking every available box and clearing all boxes. Its
        // hint names what the next click will do.
        selection.click("BBNTODOS");
        QCOMPARE(sorted(selection.ticked()), sorted(available));
        QCOMPARE(selection.find("BBNTODOS")->toolTip(), QStringLiteral("Nenhum"));
        selection.click("BBNTODOS");
        QCOMPARE(selection.ticked(), QStringList{});
        QCOMPARE(selection.find("BBNTODOS")->toolTip(), QStringLiteral("Todos"));
    }

    // A comparison ticks its page, not the other way round; the introduction brings
    // its editor's button.
    void comparisonsAndIntroduction_data() { sqliteOnly(); }
    void comparisonsAndIntroduction()
    {
        const auto db = database();
        addBodyComposition(*db->connect(), First, QStringLiteral("3XXXXXLXXX"));
        Selection selection(*db);
        selection.choose(0);
        // Ticking a comparison ticks its page. Unticking the comparison leaves the page ticked.
        selection.box(PageBox::LohmanComparison)->click();
        QVERIFY(selection.box(PageBox::Lohman)->isChecked());
        selection.box(PageBox::LohmanComparison)->click();
        QVERIFY(selection.box(PageBox::Lohman)->isChecked());
        selection.box(PageBox::Pollock3Comparison)->click();
        QVERIFY(selection.box(PageBox::Pollock3)->isChecked());
        // Unticking Pollock 3 leaves its comparison ticked. The result is compared unsorted, in
        // page-table order.
        selection.box(PageBox::Pollock3)->click();
        QCOMPARE(selection.ticked(), (QStringList{"CBCOMPARATIVO", "CBLOHMAN"}));

        // The introduction editor's button is hidden until the introduction box is ticked.
        auto* edit = selection.find("SPINTRODUCAO");
        QVERIFY(edit->isHidden());
        selection.box(PageBox::Introduction)->click();
        QVERIFY(edit->isVisible());
        selection.box(PageBox::Introduction)->click();
        QVERIFY(edit->isHidden());
    }

    // Nothing ticked is refused. After a rendering the dialog waits for a date again,
    // and the e-mail, from then on, goes to the student of the assessment.
    void renderingAndEmail_data() { addBackendRows(); }
    void renderingAndEmail()
    {
        const auto db = database();
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        Selection selection(*db);
        selection.choose(0);
        // With nothing ticked, "Vídeo" shows SelecioneItem and the dialog stays on the chosen
        // date.
        selection.click("BBNVIDEO");
        QCOMPARE(messages.texts(), QStringList{Msg::SelecioneItem});
        QVERIFY(selection.enabled("BBNVIDEO"));
        QVERIFY(!selection.enabled("DBGAVALIACAO"));

        selection.box(PageBox::Cover)->click();
        const QString stored = QDir(db->folder()).filePath(QStringLiteral("avaliacao.pdf"));
        // The file answer is queued before the preview asks for it from inside the modal call
        // below.
        dialogs.answerFile(stored);
        whenShown(QStringLiteral("TFRMVISUALIZACAO"), [](QWidget* preview) {
            child<QToolButton>(preview, "SBSALVARPDF")->click();
            child<QToolButton>(preview, "SBFECHAR")->click();
        });
        selection.click("BBNVIDEO");
        // The save dialog proposes the student-and-date title in the database folder.
        QCOMPARE(dialogs.asked().first().proposed,
                 QDir(db->folder()).filePath(FirstTitle + QStringLiteral(".pdf")));
        // Only the cover was ticked, so the saved PDF has exactly one page.
        QCOMPARE(PdfReader::pageCount(stored), 1);
        // After a rendering the dialog goes back to waiting for a date: grid enabled, printing
        // off, ticks cleared.
        QVERIFY(selection.enabled("DBGAVALIACAO"));
        for (const char* name : {"GBIMPRESSAO", "BBNTODOS", "BBNVIDEO", "BBNIMPRIME"})
            QVERIFY2(!selection.enabled(name), name);
        QVERIFY(selection.enabled("SBEMAIL"));
        QCOMPARE(selection.ticked(), QStringList{});
        QCOMPARE(selection.find("BBNTODOS")->toolTip(), QStringLiteral("Todos"));

        // Row 1 is the second date. E-mail stays available after choosing it.
        selection.choose(1);
        QVERIFY(selection.enabled("SBEMAIL"));
        selection.box(PageBox::Cover)->click();
        const QString printed = QDir(db->folder()).filePath(QStringLiteral("impresso.pdf"));
        // The printer writes to this PDF file, so the printed pages can be counted.
        dialogs.answerPrinterPdf(printed);
        selection.click("BBNIMPRIME");
        QCOMPARE(PdfReader::pageCount(printed), 1);
        QVERIFY(selection.enabled("DBGAVALIACAO"));

        QString recipient;
        whenShown(QStringLiteral("TFRMONLINE"), [&recipient](QWidget* mail) {
            recipient = child<QLineEdit>(mail, "EDTDESTINO")->text();
            child<QPushButton>(mail, "BBNARQUIVOS")->click();
            child<QPushButton>(mail, "BBNCANCELA")->click();
        });
        // The mail window opens with the student's address and proposes the database folder with a
        // filter for this student's reports when attaching.
        selection.click("SBEMAIL");
        QCOMPARE(recipient, Email);
        // Only this student's reports are offered for attaching.
        QCOMPARE(dialogs.asked().last().proposed, db->folder());
        QCOMPARE(dialogs.asked().last().filter, QStringLiteral("Relatórios (Mt_0000000007*.pdf)"));
        // Across the whole test only the first refusal produced a message.
        QCOMPARE(messages.texts(), QStringList{Msg::SelecioneItem});
    }

    // The editor refuses typing at 46 lines (keys that shorten the text still work);
    // what it stores is printed by the next rendering of the same dialog.
    void introductionEditor_data() { addBackendRows(); }
    void introductionEditor()
    {
        const auto db = database();
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        Selection selection(*db);
        selection.choose(0);
        selection.box(PageBox::Introduction)->click();
        const QString text = QStringLiteral("BEM-VINDO À SUA AVALIAÇÃO FÍSICA");
        QStringList refused;
        QString caption;
        whenShown(QStringLiteral("TFRMMEMOINTRODUCAO"), [&](QWidget* editor) {
            caption = editor->windowTitle();
            auto* memo = child<QPlainTextEdit>(editor, "DBMEMOINTRODUCAO");
            // Each call replaces the whole text, puts the cursor at the end, presses one key and
            // returns the result, so calls do not affect each other.
            const auto typeAt = [memo](int count, Qt::Key key) {
                memo->setPlainText(lines(count));
                memo->moveCursor(QTextCursor::End);
                QTest::keyClick(memo, key);
                return memo->toPlainText();
            };
            QCOMPARE(typeAt(45, Qt::Key_X), lines(45) + QStringLiteral("x"));
            // At 46 lines both a letter and Return are refused. Each refusal shows the limit
            // message, which gives the two texts captured next.
            QCOMPARE(typeAt(46, Qt::Key_X), lines(46));
            QCOMPARE(typeAt(46, Qt::Key_Return), lines(46));
            refused = messages.texts();
            // Backspace still works at 46 lines, removing the last character.
            QCOMPARE(typeAt(46, Qt::Key_Backspace), lines(46).chopped(1));
            QCOMPARE(typeAt(47, Qt::Key_X), lines(47) + QStringLiteral("x"));
            // Typing and pasting stop at the column's length.
            const QString full(IntroductionEditor::MaxCharacters - 1, QLatin1Char('A'));
            memo->setPlainText(full);
            memo->moveCursor(QTextCursor::End);
            QApplication::clipboard()->setText(QStringLiteral("BCD"));
            memo->paste();
            QTest::keyClick(memo, Qt::Key_X);
            QCOMPARE(memo->toPlainText(), full + QStringLiteral("B"));
            memo->setPlainText(text);
            child<QPushButton>(editor, "BBNGRAVA")->click();
        });
        selection.click("SPINTRODUCAO");
        QCOMPARE(caption, QStringLiteral("Altera Introdução"));
        const QString limit = QStringLiteral("Atingiu o limite Máximo 45 linhas");
        // The limit message was shown exactly twice, once for the letter and once for Return, and
        // nothing else was shown.
        QCOMPARE(refused, (QStringList{limit, limit}));
        QCOMPARE(messages.texts(), refused);
        // "Grava" wrote the text that was set last, not the test texts typed before it.
        QCOMPARE(storedIntroduction(*db).toString(), text);

        const QString stored = QDir(db->folder()).filePath(QStringLiteral("introducao.pdf"));
        dialogs.answerFile(stored);
        whenShown(QStringLiteral("TFRMVISUALIZACAO"), [](QWidget* preview) {
            child<QToolButton>(preview, "SBSALVARPDF")->click();
            child<QToolButton>(preview, "SBFECHAR")->click();
        });
        selection.click("BBNVIDEO");
        // The next rendering prints the stored introduction, checked in the PDF's page texts.
        QVERIFY(PdfReader::pageTexts(stored).join(QLatin1Char(' ')).contains(text));
    }

    // Another station changed the text since the editor opened: nothing is overwritten.
    // "Cancela" writes nothing either.
    void introductionChangedElsewhere_data() { addBackendRows(); }
    void introductionChangedElsewhere()
    {
        const auto db = database();
        ScriptedMessages messages;
        Selection selection(*db);
        selection.choose(0);
        selection.box(PageBox::Introduction)->click();
        const QString theirs = QStringLiteral("TEXTO DA OUTRA ESTAÇÃO");
        whenShown(QStringLiteral("TFRMMEMOINTRODUCAO"), [&](QWidget* editor) {
            // Written from another connection while the editor is open, as another station would.
            // "Grava" then finds the text changed and refuses with RegistroJaAlocado.
            db->connect()->execute(QStringLiteral("Moxcvar"),
                                   QStringLiteral("UPDATE Moxcvar SET MEMOINTRODUCAO = ?"),
                                   {theirs});
            child<QPlainTextEdit>(editor, "DBMEMOINTRODUCAO")->setPlainText(QStringLiteral("MEU"));
            child<QPushButton>(editor, "BBNGRAVA")->click();
        });
        selection.click("SPINTRODUCAO");
        QCOMPARE(messages.texts(), QStringList{Msg::RegistroJaAlocado});
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Controle"));
        // Neither "MEU" nor anything else replaced the other station's text.
        QCOMPARE(storedIntroduction(*db).toString(), theirs);

        QString shownText;
        whenShown(QStringLiteral("TFRMMEMOINTRODUCAO"), [&](QWidget* editor) {
            auto* memo = child<QPlainTextEdit>(editor, "DBMEMOINTRODUCAO");
            // The editor reopens on the current stored text. "Cancela" discards the edit without
            // writing it.
            shownText = memo->toPlainText();
            memo->setPlainText(QStringLiteral("DESCARTADO"));
            child<QPushButton>(editor, "BBNCANCELA")->click();
        });
        selection.click("SPINTRODUCAO");
        QCOMPARE(shownText, theirs);
        QCOMPARE(storedIntroduction(*db).toString(), theirs);
    }

    // A table of the assessment that cannot be read ends the dialog.
    void unreadableTable_data() { sqliteOnly(); }
    void unreadableTable()
    {
        const auto db = database();
        // Dropping the table makes reading the chosen assessment fail.
        db->connect()->execute(QStringLiteral("Corporal"), QStringLiteral("DROP TABLE Corporal"));
        ScriptedMessages messages;
        Selection selection(*db);
        selection.choose(0);
        // Choosing the date shows AberturaDeTabela naming the table and closes the dialog.
        QCOMPARE(messages.texts(), QStringList{Msg::AberturaDeTabela});
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Corporal"));
        QVERIFY(!selection.dialog.isVisible());
    }
};

// QTEST_MAIN supplies main(), which builds the application object and runs every slot of the
// class.
QTEST_MAIN(TestReportSelection)
#include "tst_report_selection.moc"
