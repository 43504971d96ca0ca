/*
 * Drives SendMailDialog through its widgets and checks what the user sees and what the server
 * received. The dialog talks to scripted message boxes, scripted file dialogs and a local SMTP
 * server object. Each test builds the dialog from SmtpSettings, a folder, the recipient text and a
 * registration, then clicks its buttons with QTest. It reads back the texts and details that
 * ScriptedMessages and ScriptedFileDialogs recorded. Results that depend on the network are
 * awaited with QTRY_COMPARE_WITH_TIMEOUT, while refusals made before any connection are compared
 * at once. The last test opens the dialog through SendMailDialog::run from the settings row, once
 * per database backend.
 */
#include "data/Connection.h"
#include "domain/MessageTexts.h"
#include "gui/mail/SendMailDialog.h"
#include "mail/MailMessage.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/SmtpServer.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Ten-digit registration; sendsTheChosenReports expects it inside the file filter, as
// "Mt_0000000042*.pdf", and in the names of the reports it stores.
const QString Registration = QStringLiteral("0000000042");

SmtpSettings plainServer(int port)
{
    return SmtpSettings::fromRow(QStringLiteral("127.0.0.1 * %1").arg(port), QStringLiteral("Academia"),
                                 QStringLiteral("avaliacao@academia.com.br"), std::nullopt, {},
                                 QStringLiteral("utNoTLSSupport"));
}

// A report of the student, as the preview stores it in the data folder.
QString storeReport(const QTemporaryDir& folder, const QString& name)
{
    // The file lives in the temporary folder, so it goes away with the QTemporaryDir.
    QFile file(folder.filePath(name));
    // A report that cannot be written ends the whole run with qFatal, since no later check would
    // mean anything without it.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(name));
    // The name is part of the content, so the two reports of one test also differ in their bytes.
    file.write("%PDF-1.4 " + name.toUtf8());
    // Returns the full path; QFile closes and flushes when it is destroyed, before the caller
    // hands the path to the dialog.
    return file.fileName();
}

} // namespace

class SendMail : public QObject {
    Q_OBJECT
private slots:
    // Port 25 is never contacted: this test only opens the dialog and reads its fields.
    void opensWithTheCleanedRecipientAndTheUsualText()
    {
        SendMailDialog dialog(plainServer(25), QDir::tempPath(), QStringLiteral("ana@aluna.com;nada;bia@aluna.com"),
                              Registration);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Enviar e-mail via Outlook Express"));
        QCOMPARE(child<QLineEdit>(&dialog, "EDTDESTINO")->text(), QStringLiteral("ana@aluna.com,bia@aluna.com"));
        QCOMPARE(child<QLineEdit>(&dialog, "EDTASSUNTO")->text(), QStringLiteral("MANTENHA SUA AVALIAÇÃO SEMPRE EM DIA"));
        QCOMPARE(child<QPlainTextEdit>(&dialog, "MemMensagem")->toPlainText(),
                 QStringLiteral("Mantenha sua avaliação em dia para obter sempre os melhores \nresultados. "));
        QCOMPARE(child<QListWidget>(&dialog, "TLBARQUIVOS")->toolTip(), QStringLiteral("Clique duplo para excluir arquivo anexado"));
        // LBLEMAIL stays hidden until a send starts; sendsTheChosenReports sees it shown after
        // BBNENVIAR.
        QVERIFY(child<QLabel>(&dialog, "LBLEMAIL")->isHidden());
    }

    // Two reports attached, one taken off again: the student gets the other, and the
    // dialog empties and closes.
    void sendsTheChosenReports()
    {
        SmtpServer server({});
        // If the server could not listen, the test stops here with its failure text instead of
        // timing out later.
        QVERIFY2(server.isRunning(), qPrintable(server.failure()));
        QTemporaryDir folder;
        const QString first = storeReport(folder, QStringLiteral("Mt_0000000042-01-06-2026.pdf"));
        const QString second = storeReport(folder, QStringLiteral("Mt_0000000042-10-12-2026.pdf"));
        ScriptedMessages messages;
        ScriptedFileDialogs files;
        // Answers are queued in order: the first BBNARQUIVOS click gets the first report, the
        // second click gets the second.
        files.answerFile(first);
        files.answerFile(second);
        SendMailDialog dialog(plainServer(server.port()), folder.path(), QStringLiteral("ana@aluna.com.br"), Registration);
        dialog.show();

        QTest::mouseClick(child<QPushButton>(&dialog, "BBNARQUIVOS"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&dialog, "BBNARQUIVOS"), Qt::LeftButton);
        QCOMPARE(files.asked().size(), 2);
        // asked() records each opening of the file dialog: it starts in the data folder and
        // filters on this registration's reports.
        QCOMPARE(files.asked().first().proposed, folder.path());
        QCOMPARE(files.asked().first().filter, QStringLiteral("Relatórios (Mt_0000000042*.pdf)"));
        auto* list = child<QListWidget>(&dialog, "TLBARQUIVOS");
        QCOMPARE(list->count(), 2);
        // The Yes answer is queued before the double click, because the confirmation box is shown
        // while the signal is handled.
        messages.answer(Messages::Yes);
        // Item 0 is the report dated 01-06-2026, so the 10-12-2026 one is what the server must
        // receive.
        emit list->itemDoubleClicked(list->item(0));
        QCOMPARE(messages.texts(), QStringList{"Excluir este arquivo da lista ?"});
        QCOMPARE(list->count(), 1);

        QTest::mouseClick(child<QPushButton>(&dialog, "BBNENVIAR"), Qt::LeftButton);
        // While the send runs, LBLEMAIL shows and BBNENVIAR is disabled, so the send cannot be
        // started twice.
        QVERIFY(child<QLabel>(&dialog, "LBLEMAIL")->isVisible());
        QVERIFY(!child<QPushButton>(&dialog, "BBNENVIAR")->isEnabled());
        // Two texts in all, the deletion question and then Msg::EmailEnviado; up to 30 seconds are
        // allowed for the exchange with the server.
        QTRY_COMPARE_WITH_TIMEOUT(messages.texts().size(), 2, 30000);
        QCOMPARE(messages.texts().last(), Msg::EmailEnviado);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(child<QLineEdit>(&dialog, "EDTDESTINO")->text().isEmpty());
        QCOMPARE(list->count(), 0);

        // The server records each message it took as a JSON object with an "attachments" array of
        // named parts.
        const QList<QJsonObject> taken = server.messages();
        QCOMPARE(taken.size(), 1);
        const QJsonArray attachments = taken.first()["attachments"].toArray();
        QCOMPARE(attachments.size(), 1);
        QCOMPARE(attachments[0].toObject()["name"].toString(), QStringLiteral("Mt_0000000042-10-12-2026.pdf"));
    }

    // An address of the register that is not one address is refused before anything
    // reaches the server, and the dialog stays open for it to be corrected.
    void recipientThatIsNotOneAddress()
    {
        SmtpServer server({});
        QVERIFY2(server.isRunning(), qPrintable(server.failure()));
        ScriptedMessages messages;
        SendMailDialog dialog(plainServer(server.port()), QDir::tempPath(),
                              QStringLiteral("ana@aluna.com.br\r\nRCPT TO:<x@y.com>"), Registration);
        dialog.show();
        QTest::mouseClick(child<QPushButton>(&dialog, "BBNENVIAR"), Qt::LeftButton);
        // Compared without waiting: the recipient is checked before any connection is tried.
        QCOMPARE(messages.texts(), QStringList{Msg::DadoIncorreto});
        // The detail numbers the recipients from 1 and names the one refused.
        QVERIFY2(messages.shown().first().detail.startsWith(QStringLiteral("o destinatário 1 não é um único endereço")),
                 qPrintable(messages.shown().first().detail));
        QVERIFY(dialog.isVisible());
        QVERIFY(child<QPushButton>(&dialog, "BBNENVIAR")->isEnabled());
        QCOMPARE(server.commands(), QStringList());
    }

    // A failed send keeps everything typed, so the user can try again.
    void failedSendKeepsEverything()
    {
        int closedPort = 0;
        {
            // The probe QTcpServer is destroyed at the end of this block, so nothing listens on
            // the port it took and connecting there is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            closedPort = probe.serverPort();
        }
        ScriptedMessages messages;
        SendMailDialog dialog(plainServer(closedPort), QDir::tempPath(), QStringLiteral("ana@aluna.com.br"), {});
        dialog.show();
        // A subject typed by the user, to show that it survives the failure.
        child<QLineEdit>(&dialog, "EDTASSUNTO")->setText(QStringLiteral("Sua reavaliação"));
        QTest::mouseClick(child<QPushButton>(&dialog, "BBNENVIAR"), Qt::LeftButton);
        // The failure arrives from the network, so it is awaited; its detail carries the error
        // text and is only checked to be non-empty.
        QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 30000);
        QCOMPARE(messages.shown().first().text, Msg::EmailProblemaProvedor);
        QVERIFY(!messages.shown().first().detail.isEmpty());
        QVERIFY(dialog.isVisible());
        // After the failure the dialog is idle again: the label is hidden and both buttons are
        // usable.
        QVERIFY(child<QLabel>(&dialog, "LBLEMAIL")->isHidden());
        QVERIFY(child<QPushButton>(&dialog, "BBNENVIAR")->isEnabled());
        QVERIFY(child<QPushButton>(&dialog, "BBNARQUIVOS")->isEnabled());
        QCOMPARE(child<QLineEdit>(&dialog, "EDTDESTINO")->text(), QStringLiteral("ana@aluna.com.br"));
        QCOMPARE(child<QLineEdit>(&dialog, "EDTASSUNTO")->text(), QStringLiteral("Sua reavaliação"));
    }

    void portThatIsNotANumber()
    {
        ScriptedMessages messages;
        // The row holds a host and no port, so no port number can be read from it.
        const SmtpSettings settings = SmtpSettings::fromRow(QStringLiteral("smtp.gmail.com"), {}, {}, std::nullopt, {}, {});
        SendMailDialog dialog(settings, QDir::tempPath(), QStringLiteral("ana@aluna.com.br"), {});
        dialog.show();
        QTest::mouseClick(child<QPushButton>(&dialog, "BBNENVIAR"), Qt::LeftButton);
        // Compared at once, because the port is checked before any connection is tried.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().text, Msg::EmailProblemaProvedor);
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Endereço de Porta"));
        QVERIFY(dialog.isVisible());
    }

    // The settings of the row on either database; a row that cannot be read opens nothing.
    void opensFromTheSettingsRow_data() { addBackendRows(); }
    void opensFromTheSettingsRow()
    {
        // backend comes from addBackendRows, so the test runs once per database.
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        // Writes the SMTP row in the form plainServer uses; with no WHERE, the UPDATE sets it on
        // every row of Moxcvar.
        own->execute(QStringLiteral("Moxcvar"), QStringLiteral("UPDATE Moxcvar SET SMTP_PROVEDOR = ?"),
                     {QStringLiteral("smtp.exemplo.com.br * 587")});
        ScriptedMessages messages;
        bool opened = false;
        // run() blocks in the dialog's modal loop. This zero-delay timer fires inside that loop,
        // records that a SendMailDialog is the active modal widget and rejects it, so run()
        // returns.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<SendMailDialog*>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        SendMailDialog::run(*own, QStringLiteral("ana@aluna.com.br"), Registration, nullptr);
        QVERIFY(opened);
        QVERIFY(messages.shown().isEmpty());

        // Dropping Moxcvar makes the settings unreadable. run() then reports Msg::AberturaDeTabela
        // with the detail "Controle" and shows no dialog.
        own->execute(QStringLiteral("Moxcvar"), QStringLiteral("DROP TABLE Moxcvar"));
        SendMailDialog::run(*own, QStringLiteral("ana@aluna.com.br"), Registration, nullptr);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().text, Msg::AberturaDeTabela);
        QCOMPARE(messages.shown().first().detail, QStringLiteral("Controle"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need. The moc include is required because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SendMail)
#include "tst_send_mail.moc"
