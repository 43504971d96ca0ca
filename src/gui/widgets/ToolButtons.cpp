/*
 * Builds the flat buttons of a register's tool bar, each with its caption beside its icon. They
 * can be added one at a time to an existing row, or made as a whole left-aligned bar from a list
 * of entries, each wired to its action.
 */
#include "gui/widgets/ToolButtons.h"

#include <QApplication>
#include <QBoxLayout>
#include <QToolButton>

namespace kelvora::ToolButtons {

QToolButton* add(QBoxLayout* row, const QString& caption, const char* name,
                 QStyle::StandardPixmap icon)
{
    return add(row, caption, name, QApplication::style()->standardIcon(icon));
}

QToolButton* add(QBoxLayout* row, const QString& caption, const char* name, const QIcon& icon)
{
    // The button is made without a parent; the layout's widget becomes its parent once it is
    // added.
    auto* button = new QToolButton;
    button->setText(caption);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    // A button known by its picture alone shows it large enough to be told apart.
    if (caption.isEmpty())
        button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    row->addWidget(button);
    return button;
}

QWidget* bar(QWidget* parent, const QVector<Entry>& entries, QVector<QToolButton*>* made)
{
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (const Entry& entry : entries) {
        // Entry captions are UTF-8 byte strings, so accented captions come out right.
        QToolButton* button = add(row, QString::fromUtf8(entry.caption), entry.name, entry.icon);
        // The bar is the context of the connection, so the action is disconnected when the bar is
        // destroyed.
        QObject::connect(button, &QToolButton::clicked, bar, entry.action);
        if (made)
            made->append(button);
    }
    // The stretch after the last button keeps all the buttons packed to the left.
    row->addStretch();
    return bar;
}

} // namespace kelvora::ToolButtons
