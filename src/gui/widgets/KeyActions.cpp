#include "gui/widgets/KeyActions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace kelvora::KeyActions {

namespace {

class KeyFilter : public QObject {
public:
    KeyFilter(QWidget* widget, QList<int> keys, std::function<void()> action)
        : QObject(widget)
        , m_keys(std::move(keys))
        , m_action(std::move(action))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A dialog acts on Enter and Esc through ShortcutOverride before the key
        // reaches the field; claiming the key there keeps it for the field.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        if (key == Qt::Key_Enter)
            key = Qt::Key_Return;
        if (!m_keys.contains(key))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        m_action();
        return true;
    }

private:
    QList<int> m_keys;
    std::function<void()> m_action;
};

bool isEnter(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Sees every key first, before the field filters above and before a dialog's default
// button: a key on a focused button is that button's alone.
class ButtonEnterFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QAbstractButton*>(receiver);
        const bool pushLike =
            qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button);
        // Keys reach the focus widget and go up to its parents; only a button that is the
        // focus of its window takes Enter.
        if (!pushLike || !isEnter(key) || button->window()->focusWidget() != button ||
            !button->isEnabled())
            return false;
        // No shortcut takes the key away from the button.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        // A key held down presses the button once, not once per repetition.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void on(QWidget* widget, const QList<int>& keys, std::function<void()> action)
{
    widget->installEventFilter(new KeyFilter(widget, keys, std::move(action)));
}

void enterMovesAlong(const QList<QWidget*>& order)
{
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order.at(i + 1);
        on(order.at(i), {Qt::Key_Return}, [next] { next->setFocus(); });
    }
}

void pressFocusedButtonsOnEnter(QCoreApplication& application)
{
    application.installEventFilter(new ButtonEnterFilter(&application));
}

} // namespace kelvora::KeyActions
