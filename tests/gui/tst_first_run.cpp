/*
 * Tests the first-run dialog through its three ways of starting: embedded, creating a server
 * database, and joining one. Each way is chosen by clicking its radio button, and fields are
 * filled by typing into them by object name. The FirstRun helper shows and activates the dialog
 * before that click, so the focus checks hold. The server test runs its stations in a fixed order:
 * a join refused before the database exists, a creation that succeeds, a second creation refused
 * on the same database, and finally the same early join confirmed again, now succeeding.
 */
#include "data/Connection.h"
#include "data/DataLink.h"
#include "gui/app/FirstRunDialog.h"

#include "support/FolderSnapshot.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// The dialog as the user meets it, with the way chosen by a click on its button.
struct FirstRun {
    // Waits until the window is active before clicking, because the click and the later focus
    // checks only behave as for a user in an active window; the click point (8, 8) lies near the
    // button's top-left corner.
    FirstRun(const QString& folder, const char* way)
        : dialog(folder)
    {
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QLatin1String(way)), Qt::LeftButton, {}, QPoint(8, 8));
    }
    QLineEdit* edit(const char* name) const { return dialog.findChild<QLineEdit*>(QLatin1String(name)); }
    // Matches a group box by its shown title and reports its visibility; a title that matches no
    // box also gives false, so a missing section reads as hidden.
    bool sectionShown(const QString& title) const
    {
        for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
            if (box->title() == title)
                return box->isVisible();
        return false;
    }
    // Clears first so the typed text replaces any default instead of being appended; keyClicks
    // sends the key events the dialog would get from a user, which setText would not.
    void type(const char* name, const QString& text) const
    {
        edit(name)->clear();
        QTest::keyClicks(edit(name), text);
    }
    // Only these three fields of the link are typed.
    void typeServer(const DataLink& link) const
    {
        type("EDTSERVIDOR", link.dataSource);
        type("EDTBANCO", link.catalog);
        type("EDTUSUARIOBANCO", link.user);
    }
    void confirm() { dialog.findChild<QPushButton*>(QStringLiteral("BBNCONFIRMA"))->click(); }

    FirstRunDialog dialog;
};

// Reads the catalog back from the station's Kelvora.udl; this shows which database the station was
// pointed at.
QString ownCatalog(const QString& folder)
{
    return DataLinkFile::read(folder + QStringLiteral("/Kelvora.udl")).catalog;
}

} // namespace

class FirstRunTest : public QObject {
    Q_OBJECT
private slots:
    void eachWayShowsWhatItNeeds()
    {
        QTemporaryDir dir;
        // One folder serves all three dialogs because none of them is confirmed.
        FirstRun embedded(dir.path(), "RBEMBUTIDO");
        QVERIFY(embedded.sectionShown(QStringLiteral("Academia")));
        QVERIFY(!embedded.sectionShown(QStringLiteral("Servidor PostgreSQL")));
        FirstRun server(dir.path(), "RBSERVIDOR");
        QVERIFY(server.sectionShown(QStringLiteral("Academia")) && server.sectionShown(QStringLiteral("Servidor PostgreSQL")));
        FirstRun join(dir.path(), "RBENTRAR");
        QVERIFY(!join.sectionShown(QStringLiteral("Academia")));
        QVERIFY(join.sectionShown(QStringLiteral("Servidor PostgreSQL")));
        // Joining puts focus straight on the server field.
        QVERIFY(join.edit("EDTSERVIDOR")->hasFocus());
    }

    // The first station creates the server database, the second joins it; the way
    // there, each refusal is told and nothing is written.
    void firstStationCreatesTheServerDatabaseAndTheSecondJoinsIt()
    {
        // Runs only when KELVORA_TEST_PG names a PostgreSQL server.
        if (qEnvironmentVariableIsEmpty("KELVORA_TEST_PG"))
            QSKIP("KELVORA_TEST_PG names no PostgreSQL server");
        const QString server = qEnvironmentVariable("KELVORA_TEST_PG");
        // A fresh name per run, kt_ plus the first 12 hex digits of a UUID, keeps repeated or
        // leftover runs from clashing.
        const QString name = QStringLiteral("kt_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // Drops the database and its _brandel and _corvun siblings however the test ends; WITH
        // (FORCE) ends open sessions, such as the one opened below, so they do not block the drop.
        const auto dropAll = qScopeGuard([&] {
            for (const QString& suffix : {QString(), QStringLiteral("_brandel"), QStringLiteral("_corvun")})
                administer(server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name + suffix));
        });
        const DataLink link = serverLink(server, name);
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("estacao1"));
        const QString second = dir.filePath(QStringLiteral("estacao2"));
        ScriptedMessages messages;

        // The second station tries to join before the database exists. With no server typed it is
        // refused on the Servidor field; with the server typed, the server refuses the connection.
        // In both cases the dialog stays open and the station folder is never created.
        FirstRun joinTooEarly(second, "RBENTRAR");
        joinTooEarly.confirm();
        QCOMPARE(messages.shown().last().text, QStringLiteral("Dado INCORRETO !"));
        QCOMPARE(messages.shown().last().detail, QStringLiteral("Servidor"));
        QVERIFY(joinTooEarly.edit("EDTSERVIDOR")->hasFocus());
        joinTooEarly.typeServer(link);
        joinTooEarly.confirm();
        QVERIFY2(messages.shown().last().detail.contains(QStringLiteral("não aceitou a conexão")), qPrintable(messages.shown().last().detail));
        QVERIFY(joinTooEarly.dialog.isVisible());
        QVERIFY(!QFile::exists(second));

        FirstRun create(first, "RBSERVIDOR");
        create.type("EDTACADEMIA", QStringLiteral("academia em rede"));
        create.type("EDTSENHA", QStringLiteral("abc123"));
        create.type("EDTCONFIRMASENHA", QStringLiteral("abc123"));
        create.typeServer(link);
        // The TLS choice at index 3 is expected to reach the file as sslMode disable, as checked
        // below.
        create.dialog.findChild<QComboBox*>(QStringLiteral("CBXTLS"))->setCurrentIndex(3);
        // Cleared so the emptiness check after confirming sees only this creation's messages.
        messages.clear();
        create.confirm();
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(create.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(ownCatalog(first), name);
        QCOMPARE(DataLinkFile::read(first + QStringLiteral("/Kelvora.udl")).sslMode, QStringLiteral("disable"));

        // A third folder asks to create the same database again; the refusal names the existing
        // Kelvora tables, and the empty snapshot shows that nothing was written.
        QTemporaryDir again;
        FirstRun createTwice(again.path(), "RBSERVIDOR");
        createTwice.type("EDTACADEMIA", QStringLiteral("outra"));
        createTwice.type("EDTSENHA", QStringLiteral("abc123"));
        createTwice.type("EDTCONFIRMASENHA", QStringLiteral("abc123"));
        createTwice.typeServer(link);
        createTwice.confirm();
        QVERIFY2(messages.shown().last().detail.contains(QStringLiteral("já tem tabelas do Kelvora")), qPrintable(messages.shown().last().detail));
        QVERIFY(snapshot(again.path()).isEmpty());

        messages.clear();
        // The early join's dialog is still open with the server typed, so confirming it again now
        // succeeds because the database exists.
        joinTooEarly.confirm();
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(joinTooEarly.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(ownCatalog(second), name);
        auto own = Connection::fromFile(Connection::Kelvora, second, QStringLiteral("Kelvora.udl"));
        own->open();
        // The gym name was typed in lower case and comes back upper case from Moxcvar, which shows
        // that the second station reads what the first one wrote.
        ResultRows gym = own->select(QStringLiteral("Moxcvar"), QStringLiteral("SELECT ACADEMIA FROM Moxcvar"));
        QVERIFY(gym.next());
        QCOMPARE(gym.value(0).toString(), QStringLiteral("ACADEMIA EM REDE"));
    }
};

QTEST_MAIN(FirstRunTest)
#include "tst_first_run.moc"
