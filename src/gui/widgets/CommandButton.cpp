/*
 * Builds named push buttons whose tooltip repeats the caption; the style-picture overload takes
 * the icon from the parent's style and delegates.
 */
#include "gui/widgets/CommandButton.h"

#include <QPushButton>

namespace kelvora {

QPushButton* commandButton(QWidget* parent, const char* objectName, const QString& text,
                           QStyle::StandardPixmap icon)
{
    // `parent` must be non-null, since its style supplies the icon.
    return commandButton(parent, objectName, text, parent->style()->standardIcon(icon));
}

QPushButton* commandButton(QWidget* parent, const char* objectName, const QString& text,
                           const QIcon& icon)
{
    auto* button = new QPushButton(icon, text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(text);
    return button;
}

} // namespace kelvora
