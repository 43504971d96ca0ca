/*
 * Asks a second user to authorise an action that the logged-in user's rights do not cover. The
 * explanation at the top is built once, from the main window's pending authorization request. The
 * code is checked first and picks a user row; the password is then checked against that row. Each
 * field allows AttemptsLimit wrong tries before the dialog is rejected, and Cancela rejects at
 * once. On success the row's CODIGO becomes the authorizer, its LIBERA_AVALIACAO flag is kept, and
 * the banner names the user.
 */
#include "gui/auth/LocalAuthorizationDialog.h"

#include "domain/MessageTexts.h"
#include "domain/UserRights.h"
#include "domain/YesNo.h"
#include "gui/app/MainWindow.h"
#include "gui/widgets/CommandButton.h"
#include "gui/widgets/KeyActions.h"
#include "gui/widgets/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

namespace {

// The right as the access-level editor shows it, with its group.
const UserRight* rightNamed(const QString& column)
{
    // Linear search by column name. nullptr means no known right uses that column.
    for (const UserRight& right : UserRights::all())
        if (right.columnName() == column)
            return &right;
    return nullptr;
}

// Why the dialog is shown: what is to be authorised, the right the logged-in user
// lacks for it, and the way out.
QString reasonFor(const MainWindow::AuthorizationRequest& request)
{
    const UserRight* right = rightNamed(request.right);
    // For an unknown right, the raw column string stands in as the label and the group part stays
    // empty.
    const QString label = right ? right->labelText() : request.right;
    const QString group =
        right ? QStringLiteral(" (%1)").arg(UserRights::groupCaption(right->group)) : QString();
    // The label is rich text because of the <b>, so each inserted piece is HTML-escaped. An empty
    // request.what falls back to the right's label.
    return QStringLiteral("<b>Autorização para: %1</b><br>O usuário atual não tem o direito "
                          "\u201c%2\u201d%3. Outro usuário que o tenha pode autorizar com o seu "
                          "código e a sua senha, ou \u201cCancela\u201d desiste.")
        .arg((request.what.isEmpty() ? label : request.what).toHtmlEscaped(), label.toHtmlEscaped(),
             group.toHtmlEscaped());
}

} // namespace

LocalAuthorizationDialog::LocalAuthorizationDialog(MainWindow& window)
    : GuardedDialog(&window)
    , m_window(window)
    , m_fields(this, QStringLiteral(" Código do Usuário "), QStringLiteral(" Senha "))
{
    setObjectName(QStringLiteral("TPDLGACESSOLOCAL"));
    setWindowTitle(QStringLiteral("Acesso Local"));
    // The request is read here, so the main window must hold it before the dialog is built.
    auto* reason = new QLabel(reasonFor(window.authorizationRequest()), this);
    reason->setObjectName(QStringLiteral("LBLMOTIVO"));
    reason->setWordWrap(true);
    reason->setMargin(8);
    reason->setStyleSheet(QStringLiteral("background: #fff4ce; border: 1px solid #e0c060;"));
    QPushButton* cancel =
        commandButton(this, "BBNCANCELA", QStringLiteral("Cancela"), QStyle::SP_DialogCancelButton);
    // Off so that Enter, which the fields handle, is not taken as a click on Cancela.
    cancel->setAutoDefault(false);
    // Giving up is a refusal, as three wrong tries are.
    connect(cancel, &QPushButton::clicked, this, [this] { finish(Rejected); });
    m_fields.grid->addWidget(reason, 3, 0, 1, 4);
    m_fields.grid->addWidget(cancel, 4, 0, 1, 4, Qt::AlignRight);
    // The height comes from the size hint and the width is at least 420 px. A fixed size prevents
    // resizing.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    // Esc checks what was typed, like Enter: the dialog is left only by its own rule.
    KeyActions::on(m_fields.code, {Qt::Key_Return, Qt::Key_Escape}, [this] { codeEntered(); });
    KeyActions::on(m_fields.password, {Qt::Key_Return, Qt::Key_Escape},
                   [this] { passwordEntered(); });
}

std::optional<QString> LocalAuthorizationDialog::authorize(MainWindow& window)
{
    // Modal. The authorizer is read after exec whether the dialog was accepted or rejected.
    LocalAuthorizationDialog dialog(window);
    dialog.exec();
    return dialog.authorizer();
}

void LocalAuthorizationDialog::codeEntered()
{
    // The found row is kept for the password check. Wrong tries counted so far are not reset.
    if (const auto user = m_fields.findTypedUser(m_window)) {
        m_user = *user;
        return;
    }
    // Compared with == below, so rejection comes exactly on the try that reaches the limit.
    ++m_codeAttempts;
    Messages::inform(Msg::CodigoNaoCadastrado);
    m_fields.code->clear();
    m_fields.code->setFocus();
    if (m_codeAttempts == AttemptsLimit)
        finish(Rejected);
}

void LocalAuthorizationDialog::passwordEntered()
{
    // Cleared first so that a failed try cannot leave a release granted by an earlier state.
    m_release = false;
    if (!m_fields.passwordMatches(m_user)) {
        ++m_passwordAttempts;
        Messages::inform(Msg::SenhaNaoConfere);
        m_fields.password->clear();
        m_fields.password->setFocus();
        if (m_passwordAttempts == AttemptsLimit)
            finish(Rejected);
        return;
    }
    // The authorizer is the CODIGO of the row whose password matched.
    m_authorizer = m_user.value(QStringLiteral("CODIGO")).toString();
    // The release flag is taken from this authorizer's own row, not from the logged-in user's row.
    m_release = isSim(m_user.value(QStringLiteral("LIBERA_AVALIACAO")));
    m_window.showInBanner(QStringLiteral("Usuário: ") + m_fields.name->text());
    finish(Accepted);
}

} // namespace kelvora
