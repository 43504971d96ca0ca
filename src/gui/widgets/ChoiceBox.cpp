/*
 * Keeps the stored values as item data and the shown words as item text; typed keys never change
 * the choice.
 */
#include "gui/widgets/ChoiceBox.h"

#include <QKeyEvent>

namespace kelvora {

ChoiceBox::ChoiceBox(const QStringList& choices, QWidget* parent)
    : ChoiceBox(choices, choices, parent)
{
}

ChoiceBox::ChoiceBox(const QStringList& choices, const QStringList& words, QWidget* parent)
    : QComboBox(parent)
{
    // A missing word falls back to the stored value: choices {A, B} with words {Alpha} show Alpha
    // and B.
    for (int i = 0; i < choices.size(); ++i)
        addItem(words.value(i, choices.at(i)), choices.at(i));
}

void ChoiceBox::showValue(const QString& value)
{
    // An unknown value gives index -1, so nothing is selected and the placeholder shows the value.
    setCurrentIndex(findData(value));
    setPlaceholderText(value);
}

void ChoiceBox::keyPressEvent(QKeyEvent* event)
{
    const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint();
    if (typed || event->key() == Qt::Key_Insert || event->key() == Qt::Key_Delete) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace kelvora
