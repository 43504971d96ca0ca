#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace kelvora {

class ChoiceBox;
class DateField;
class MemoField;
class RowEdit;

// The text a field shows for a stored value: reals in their shortest form with the
// decimal comma ("80", "13,62"), everything else as it reads.
QString shownValue(const QVariant& value);

// One widget bound to one column of a row: it shows the row's value, and what the user
// does in it goes into the row at once, typed as the column is (real, small integer,
// date, flag, text). Every widget on a column follows the row, so two widgets on the
// same column always show the same. A value the user never touches stays as read, a
// null one null.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    FieldBinding(RowEdit& row, QString column, QWidget* widget);

    RowEdit& row() const { return m_row; }
    QString column() const { return m_column; }
    QWidget* widget() const { return m_widget; }

    // Shows the row's value.
    virtual void show() = 0;
    // What the field holds as typed, for a computation; nothing for fields not typed in.
    virtual std::optional<QString> typedText() const { return std::nullopt; }
    // Enter's check of the field: false (after telling the user why) keeps the focus.
    virtual bool acceptsEnter() { return true; }
    // What stops a confirmation in this field (a date that is no date), after telling the
    // user; nothing when it holds a value that may be stored.
    virtual bool holdsStorableValue() { return true; }

protected:
    // Puts `value` into the row without showing it back in this widget, which holds it.
    void store(const QVariant& value);
    QVariant value() const;

private:
    RowEdit& m_row;
    QString m_column;
    QWidget* m_widget;
    bool m_storing = false;
};

// A line of text (text, whole number, decimal, pressure); the field's own filter decides
// what may be typed.
class LineBinding : public FieldBinding {
    Q_OBJECT
public:
    // `required`: Enter refuses the field empty with "Dado INCORRETO !" / "Valor".
    // `maximum`: a whole number above it is set to it on Enter, after "Valor máximo N!".
    LineBinding(RowEdit& row, const QString& column, QLineEdit* field, bool required = false,
                std::optional<int> maximum = std::nullopt);

    void show() override;
    std::optional<QString> typedText() const override;
    bool acceptsEnter() override;

private:
    QVariant valueOf(const QString& text) const;

    QLineEdit* m_field;
    bool m_required;
    std::optional<int> m_maximum;
};

class DateBinding : public FieldBinding {
    Q_OBJECT
public:
    // `refusalDetail` names the field under "Dado INCORRETO !" when it holds no date.
    DateBinding(RowEdit& row, const QString& column, DateField* field, QString refusalDetail);

    void show() override;
    bool acceptsEnter() override;
    bool holdsStorableValue() override;

private:
    void take();

    DateField* m_field;
    QString m_refusalDetail;
};

// A flag column: checked is true; a null flag shows unchecked and stays null until the
// user changes it.
class FlagBinding : public FieldBinding {
    Q_OBJECT
public:
    FlagBinding(RowEdit& row, const QString& column, QCheckBox* box);
    void show() override;

private:
    QCheckBox* m_box;
};

// One of a list of values, each shown with its own text.
struct Choice {
    QString shown;
    QVariant stored;
};

class ChoiceBinding : public FieldBinding {
    Q_OBJECT
public:
    ChoiceBinding(RowEdit& row, const QString& column, ChoiceBox* box, QVector<Choice> choices);
    void show() override;
    // The list filled anew (a list read from a table when the screen opens).
    void setChoices(QVector<Choice> choices);

private:
    ChoiceBox* m_box;
    QVector<Choice> m_choices;
};

// A group of options, option i storing values[i]; none checked while the column is null
// or holds a value of no option.
class OptionBinding : public FieldBinding {
    Q_OBJECT
public:
    OptionBinding(RowEdit& row, const QString& column, QButtonGroup* group, QVariantList values);
    void show() override;

private:
    QButtonGroup* m_group;
    QVariantList m_values;
};

class MemoBinding : public FieldBinding {
    Q_OBJECT
public:
    MemoBinding(RowEdit& row, const QString& column, MemoField* memo);
    void show() override;

private:
    MemoField* m_memo;
    bool m_showing = false;
};

} // namespace kelvora
