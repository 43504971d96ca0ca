/*
 * Base for the list windows. It is a child window with a layout where subclasses add their
 * choices, and Vídeo, Imprime and Sair buttons below it. Both output buttons go through output,
 * which hands the subclass's document() to outputList for a preview or a print. Esc closes the
 * window as Sair does.
 */
#include "gui/reports/ListWindow.h"

#include "domain/MessageTexts.h"
#include "gui/app/Artwork.h"
#include "gui/widgets/CommandButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

ListWindow::ListWindow(MainWindow& window, const char* name, const QString& caption)
    : m_window(window)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    auto* content = new QWidget(this);
    m_choices = new QVBoxLayout;
    m_video = commandButton(content, "BBNVIDEO", QStringLiteral("Vídeo"),
                            QStyle::SP_FileDialogContentsView);
    m_print = commandButton(content, "BBNIMPRIME", QStringLiteral("Imprime"),
                            Artwork::drawnIcon(QStringLiteral("tools/printer")));
    QPushButton* leave =
        commandButton(content, "BBNRETORNA", QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_video, m_print, leave}) {
        // With auto-default off, Enter in a subclass's fields goes to their own key actions and
        // not to a button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(m_choices);
    layout->addLayout(buttons);
    setWidget(content);

    connect(m_video, &QPushButton::clicked, this, [this] { output(true); });
    connect(m_print, &QPushButton::clicked, this, [this] { output(false); });
    connect(leave, &QPushButton::clicked, this, &QWidget::close);
}

void ListWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc anywhere in the window, as "Sair".
    if (event->key() == Qt::Key_Escape)
        close();
    else
        ChildWindow::keyPressEvent(event);
}

ListWindow::Made ListWindow::nothingFound()
{
    // Returns no document but gives NenhumResultado as the refusal to tell the user.
    return {nullptr, Msg::NenhumResultado, {}};
}

void ListWindow::output(bool preview)
{
    // Both buttons stay off while outputList runs, so a second click cannot start another output.
    // They are enabled again when it returns.
    m_video->setEnabled(false);
    m_print->setEnabled(false);
    outputList(
        this, [this] { return document(); }, preview);
    m_video->setEnabled(true);
    m_print->setEnabled(true);
    // Focus goes back to Vídeo, ready for another output.
    m_video->setFocus();
}

} // namespace kelvora
