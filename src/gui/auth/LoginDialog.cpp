/*
 * The startup login dialog. Once shown, it upgrades the schema if needed, opens the user and
 * settings tables, and only then enables the code field. It then checks the database size, which
 * may purge the oldest year. A typed code is looked up into a user row, and the password is
 * checked against that row; Esc on the password returns to the code. A match logs the user into
 * the main window. A table that will not open, or reaching AttemptsLimit on either field, calls
 * terminate, which also closes the main window, and run then reports false.
 */
#include "gui/auth/LoginDialog.h"

#include "data/AssessmentPurge.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/SchemaUpgrade.h"
#include "domain/MessageTexts.h"
#include "gui/app/MainWindow.h"
#include "gui/widgets/KeyActions.h"
#include "gui/widgets/Messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace kelvora {

namespace {

// Fixed texts for the progress label and for the messages below.
const QString DigiteSuaSenha = QStringLiteral("Digite sua Senha !");
const QString AtualizandoVersao = QStringLiteral("Aguarde...Atualizando de Versão");
const QString ExcluindoDadosAntigos = QStringLiteral("Aguarde... Excluíndo dados antigos");
const QString BancoDeDados = QStringLiteral("Banco de Dados");

} // namespace

LoginDialog::LoginDialog(MainWindow& window)
    : GuardedDialog(&window)
    , m_window(window)
    , m_fields(this, QStringLiteral("Código do Usuário "), QStringLiteral("Senha "))
    , m_progress(new QLabel(this))
{
    setObjectName(QStringLiteral("TPDLGACESSO"));
    setWindowTitle(QStringLiteral("Acesso"));
    m_fields.code->setToolTip(QStringLiteral("Digite seu código"));
    // Nothing can be typed before prepare has opened the tables.
    m_fields.code->setEnabled(false); // until the tables are open
    m_fields.password->setToolTip(QStringLiteral("Digite sua senha"));
    m_progress->setObjectName(QStringLiteral("LBLATUALIZACAO"));
    m_progress->setStyleSheet(QStringLiteral("color: #1f4e79; font-weight: bold;"));
    m_progress->hide();
    // The progress label sits in row 2, across columns 1 to 3 of the fields' grid.
    m_fields.grid->addWidget(m_progress, 2, 1, 1, 3);
    setFixedSize(sizeHint().expandedTo(QSize(400, 0)));

    // Esc on the code checks it just as Enter does. On the password, Esc instead goes back to the
    // code.
    KeyActions::on(m_fields.code, {Qt::Key_Return, Qt::Key_Escape}, [this] { codeEntered(); });
    KeyActions::on(m_fields.password, {Qt::Key_Return}, [this] { passwordEntered(); });
    KeyActions::on(m_fields.password, {Qt::Key_Escape}, [this] { backToCode(); });
}

bool LoginDialog::run(MainWindow& window)
{
    LoginDialog dialog(window);
    dialog.exec();
    // False only when terminate() ran. Any other way the dialog ends counts as a login.
    return !dialog.terminated();
}

void LoginDialog::showEvent(QShowEvent* event)
{
    GuardedDialog::showEvent(event);
    // Once per showing, after the dialog is on the screen: the size check's own
    // message boxes re-activate the dialog and must not start it again.
    QTimer::singleShot(0, this, &LoginDialog::prepare);
}

void LoginDialog::prepare()
{
    // The upgrade runs before the tables are opened, so the selects below see the upgraded schema.
    upgradeSchema();
    // On failure openTables has already terminated, so the size check is skipped.
    if (!openTables())
        return;
    m_fields.code->setEnabled(true);
    m_fields.code->setFocus();
    // Any size warnings appear with the code field already enabled and focused.
    checkDatabaseSize();
}

void LoginDialog::upgradeSchema()
{
    SchemaUpgrade upgrade(m_window.ownConnection());
    if (!upgrade.needed())
        return;
    // showProgress pumps events, so the label is painted before the blocking run.
    showProgress(AtualizandoVersao);
    const UpgradeResult result = upgrade.run();
    hideProgress();
    // A failed step stays undone until the next login tries again; the close
    // rule keeps the dialog open for the login all the same.
    if (result.failed)
        Messages::inform(Msg::GravandoNaTabela, BancoDeDados);
}

bool LoginDialog::openTables()
{
    // `table` names the table being opened at each step, so the failure message names the right
    // one ("Controle" for the settings select).
    Connection& own = m_window.ownConnection();
    QString table = QStringLiteral("Usuarios");
    try {
        // WHERE 1 = 0 returns no rows. It only proves that the table opens with that column.
        own.select(table, QStringLiteral("SELECT CODIGO FROM Usuarios WHERE 1 = 0"));
        table = QStringLiteral("Controle");
        ResultRows settings = own.select(QStringLiteral("Moxcvar"),
                                         QStringLiteral("SELECT AlunosAtivos FROM Moxcvar"));
        // Keeps the first three characters of AlunosAtivos from the first row: "ABCDE" becomes
        // "ABC". No row gives an empty setting.
        m_window.setActiveStudentsSetting(settings.next() ? settings.value(0).toString().left(3)
                                                          : QString());
    } catch (const OpenFailed&) {
        Messages::inform(Msg::AberturaDeTabela, table);
        // Terminates before returning false, so prepare stops at once.
        terminate();
        return false;
    }
    return true;
}

void LoginDialog::checkDatabaseSize()
{
    int megabytes = 0;
    try {
        megabytes = databaseSizeMb(m_window.ownConnection());
    } catch (const DataError&) {
        return; // a size that cannot be read is no reason to keep anybody out
    }
    const QString detail = QStringLiteral("Tamanho: %1 MB").arg(megabytes);
    // classifySize sorts the size against m_sizeLimits, and each of its three states is handled.
    switch (classifySize(megabytes, m_sizeLimits)) {
    case SizeState::Fine:
        return;
    case SizeState::NearLimit:
        Messages::inform(Msg::ProximoLimiteBanco, detail);
        return;
    case SizeState::OverLimit:
        Messages::inform(Msg::ExcedeuLimiteBanco, detail);
        // Over the limit, the user is told first and the purge follows.
        purgeOldestYear();
        return;
    }
}

void LoginDialog::purgeOldestYear()
{
    Connection& own = m_window.ownConnection();
    // Records whether the progress callback ran, so the override cursor is restored only if it was
    // set.
    bool waiting = false;
    // The callback's int argument is ignored. It switches to the progress label and the wait
    // cursor.
    const PurgeOutcome outcome = kelvora::purgeOldestYear(own, own.folder(), [&](int) {
        showProgress(ExcluindoDadosAntigos);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waiting = true;
    });
    if (waiting)
        QApplication::restoreOverrideCursor();
    // Hidden whatever the outcome. Each outcome except NoAssessments shows its own message.
    hideProgress();
    switch (outcome.kind) {
    case PurgeOutcome::NoAssessments:
        return;
    case PurgeOutcome::Done:
        Messages::inform(Msg::FimDeProcesso);
        return;
    case PurgeOutcome::BackupFailed:
        Messages::inform(Msg::ErroBackup);
        return;
    case PurgeOutcome::PurgeFailed:
        Messages::inform(Msg::GravandoNaTabela, BancoDeDados);
        return;
    }
}

void LoginDialog::showProgress(const QString& text)
{
    m_progress->setText(text);
    m_progress->show();
    // Repaints the label but keeps keystrokes from reaching the fields while the work blocks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LoginDialog::hideProgress()
{
    m_progress->hide();
}

void LoginDialog::codeEntered()
{
    if (const auto user = m_fields.findTypedUser(m_window)) {
        m_user = *user;
        return;
    }
    // In changeUserMode a wrong code is not counted, so that mode never terminates on codes.
    if (!m_window.changeUserMode())
        ++m_codeAttempts;
    Messages::inform(Msg::CodigoNaoCadastrado);
    m_fields.code->clear();
    m_fields.code->setFocus();
    // Exactly at the limit the user is told there is no access, and the program closes.
    if (m_codeAttempts == AttemptsLimit) {
        Messages::inform(Msg::UsuarioSemAcesso);
        terminate();
    }
}

void LoginDialog::passwordEntered()
{
    const QString typed = m_fields.password->text();
    // An empty password is refused with a plain message and is not counted as a try.
    if (typed.isEmpty()) {
        Messages::plain(DigiteSuaSenha);
        return;
    }
    if (m_fields.passwordMatches(m_user)) {
        // Logs in with the row's CODIGO before the dialog is accepted.
        m_window.logIn(m_user.value(QStringLiteral("CODIGO")).toString());
        finish(Accepted);
        return;
    }
    // As with codes, wrong passwords are not counted in changeUserMode.
    if (!m_window.changeUserMode())
        ++m_passwordAttempts;
    Messages::inform(Msg::UsuarioSemAcesso); // the routine's beep is the one the user hears
    m_fields.password->clear();
    m_fields.password->setFocus();
    // On the try that reaches the limit, a second UsuarioSemAcesso message comes before
    // termination.
    if (m_passwordAttempts == AttemptsLimit) {
        Messages::inform(Msg::UsuarioSemAcesso);
        terminate();
    }
}

void LoginDialog::backToCode()
{
    m_fields.password->clear();
    // Restores the fields to their state before a code was found. m_user and the try counters are
    // left as they are.
    m_fields.password->setEnabled(false);
    m_fields.code->setEnabled(true);
    m_fields.code->clear();
    m_fields.code->setFocus();
    m_fields.name->clear();
}

void LoginDialog::terminate()
{
    // Set before finish, so run sees it after exec returns. The main window is then closed as
    // well.
    m_terminated = true;
    finish(Rejected);
    m_window.close();
}

} // namespace kelvora
