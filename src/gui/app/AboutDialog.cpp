/*
 * Builds the "Sobre" box from the gym's identification row in Moxcvar plus fixed program details,
 * and reacts to two of its labels through the dialog's own event filter. The support-mail handler
 * is process-wide, held in a function-local static that setSupportMail replaces. It is called with
 * the identification text composed in the constructor. Releasing the mouse on the logo closes the
 * box as accepted, and a double click on the e-mail label asks for confirmation before calling the
 * handler, if one is set.
 */
#include "gui/app/AboutDialog.h"

#include "data/Connection.h"
#include "data/DataError.h"
#include "domain/MessageTexts.h"
#include "gui/app/Artwork.h"
#include "gui/widgets/Messages.h"
#include "Version.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvora {

namespace {
// Function-local static, so the handler exists on first use whatever the static initialisation
// order; it is empty until setSupportMail is called.
AboutDialog::SupportMail& supportMail()
{
    static AboutDialog::SupportMail mail;
    return mail;
}
} // namespace

void AboutDialog::setSupportMail(SupportMail mail)
{
    supportMail() = std::move(mail);
}

AboutDialog::AboutDialog(const Connection& own, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFRMSOBRE"));
    setWindowTitle(QStringLiteral("Sobre"));
    // Four empty strings, so a missing row or a failed query leaves blank lines rather than
    // reading past the list.
    QStringList gym(4);
    try {
        ResultRows query = own.select(
            QStringLiteral("Moxcvar"),
            QStringLiteral("SELECT ACADEMIA, ENDERACADEMIA, COMPLEMENTO1, CNPJCPF FROM Moxcvar"));
        // Only the first row is read; columns 0 to 3 follow the SELECT order into gym[0] to
        // gym[3].
        if (query.next())
            for (int i = 0; i < 4; ++i)
                gym[i] = query.value(i).toString();
    } catch (const DataError&) {
        // The box still shows the program's own data.
    }
    // Composed once here, so changes to Moxcvar while the box is open do not reach the mail.
    m_identification = QStringLiteral("%1\n%2\n%3\nCNPJ: %4").arg(gym[0], gym[1], gym[2], gym[3]);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("IMGLOGO"));
    picture->setPixmap(Artwork::splash(QSize(360, 150)));
    picture->setCursor(Qt::PointingHandCursor);
    // Clicks on the logo are handled in eventFilter, matched by this objectName.
    picture->installEventFilter(this);

    auto* form = new QFormLayout;
    // Each value label is selectable for copying and named for lookup; it is returned so a caller
    // can add a tooltip or an event filter.
    const auto addLine = [this, form](const QString& label, const QString& text, const char* name) {
        auto* value = new QLabel(text, this);
        value->setObjectName(QLatin1String(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, value);
        return value;
    };
    addLine(QStringLiteral("Academia:"), gym[0], "LBLACADEMIA");
    addLine(QStringLiteral("Endereço:"), gym[1], "LBLENDERECO");
    addLine(QString(), gym[2], "LBLCOMPLEMENTO");
    addLine(QStringLiteral("CNPJ:"), gym[3], "LBLCNPJ");
    addLine(QStringLiteral("Versão:"), QString::fromLatin1(Version), "LBLVERSAO");
    addLine(QStringLiteral("Telefone:"), QStringLiteral("(11) 4002-8922"), "LBLTELEFONE");
    QLabel* mail = addLine(QStringLiteral("E-mail:"), SupportAddress, "LBLEMAIL");
    mail->setToolTip(QStringLiteral("Clique duplo para pedir suporte por e-mail"));
    mail->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(form);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Matching is by objectName, so renaming IMGLOGO or LBLEMAIL in the constructor silently
    // disables these branches.
    if (watched->objectName() == QLatin1String("IMGLOGO") &&
        event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    if (watched->objectName() == QLatin1String("LBLEMAIL") &&
        event->type() == QEvent::MouseButtonDblClick) {
        // The handler is tested after the question, so without one the question is still asked but
        // nothing follows.
        if (Messages::ask(QStringLiteral("Solicitação de Suporte"), Msg::ConfirmaEnvioEmail) &&
            supportMail())
            supportMail()(m_identification);
        // The double click is consumed whatever the answer.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kelvora
