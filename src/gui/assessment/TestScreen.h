#pragma once

// How to add a test:
//  1. Give it its line in the registry of tests (domain/assessment/Tests.cpp): hub button,
//     settings columns, release. Its report pages are the page boxes that name it.
//  2. Derive its screen from TestScreen (a body-composition protocol from
//     BodyCompositionScreen), giving objectName, caption and result table to the
//     constructor, and add the screen to the table of gui/assessment/TestScreens.cpp.
//  3. Make each input with one call of a field kind below; it binds itself to its column
//     of the row (or of the header row). Lay the inputs out on body(), give the Enter
//     order (enterMovesAlong(), onEnter() where the next field depends on an answer) and
//     name the first field.
//  4. Override the hooks where the test departs from the common lifecycle (each hook's
//     default is that lifecycle): age rule, starting values and carry-forward of a new
//     row, recomputing a held result, computing, a veto before writing, the date the
//     student is stamped with.

#include "data/AssessmentReads.h"
#include "data/Companion.h"
#include "data/RowEdit.h"
#include "data/RowSet.h"
#include "domain/assessment/AgeRule.h"
#include "domain/assessment/Fields.h"
#include "gui/assessment/AssessmentContext.h"
#include "gui/assessment/FieldBindings.h"

#include <QDialog>
#include <QStyle>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kelvora {

class ChoiceBox;
class DataError;
class DateField;
class MainWindow;
class MemoField;

// What every test screen shares: it edits the one row of its result table for the hub's
// student and exam date, found or created when the screen opens, and on confirmation
// writes that row, the header row in `Avaliacao` with the user's code, the row sets it
// keeps and, for a new assessment, the student's date of the last assessment, all in one
// transaction. Cancelling writes nothing.
class TestScreen : public QDialog {
    Q_OBJECT
public:
    ~TestScreen() override;

    // The opening steps: age rule, student, result row, header row, row sets, what the
    // test reads besides, starting values, recompute. False when one of them stopped the
    // screen; the reason was shown and nothing was written.
    bool start();
    // Opens the screen for the hub: start(), then modal until confirmed or cancelled.
    void run();

    // The buttons every test screen has.
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    // `resultTable` empty: the test keeps no row of its own and writes the header row
    // and its row sets only.
    TestScreen(MainWindow& window, Companion& companion, const AssessmentContext& context,
               const char* objectName, const QString& caption, QString resultTable);

    const AssessmentContext& context() const { return m_context; }
    MainWindow& mainWindow() const { return m_window; }
    QString resultTable() const { return m_table; }
    bool isNewRow() const { return row().isNew(); }
    // What the test reads besides its own rows.
    const AssessmentReads& reads() const { return m_reads; }

    // The screen's own area above the command buttons.
    QWidget* body() const { return m_body; }
    // A command button of the screen (compute, a second page), before Confirm and Cancel.
    QPushButton* addCommand(const char* objectName, const QString& hint,
                            QStyle::StandardPixmap icon);

    // The result row (the header row for a test without one) and the header row.
    RowEdit& row() const { return m_table.isEmpty() ? *m_header : *m_row; }
    RowEdit& header() const { return *m_header; }
    QVariant value(const QString& column) const { return row().value(column); }
    // A value of the row as a field shows it: reals in their shortest form with the comma.
    QString valueText(const QString& column) const { return shownValue(value(column)); }
    void setValue(const QString& column, const QVariant& value) { row().setValue(column, value); }
    QVariant headerValue(const QString& column) const { return header().value(column); }
    void setHeaderValue(const QString& column, const QVariant& value)
    {
        header().setValue(column, value);
    }

    // The field kinds. Each makes its widget on body(), named `objectName`, bound to
    // `column` of `target` (the result row when none is given).
    // Text in capitals, at most the column's length.
    QLineEdit* textField(const char* objectName, const QString& column, RowEdit* target = nullptr);
    // Digits only, at most `maxLength` of them; see WholeNumber.
    struct WholeNumber {
        int maxLength;
        std::optional<int> maximum = std::nullopt; // Enter sets a larger number to it,
                                                   // after "Valor máximo N!"
        bool blank = false;                        // a blank may be typed too
        bool required = false; // Enter refuses it empty with "Dado INCORRETO !" / "Valor"
    };
    QLineEdit* wholeNumberField(const char* objectName, const QString& column,
                                const WholeNumber& rule, RowEdit* target = nullptr);
    // A decimal measure: digits and one comma, a point typed as a comma; Enter refuses it
    // empty with "Dado INCORRETO !" / "Valor".
    QLineEdit* measureField(const char* objectName, const QString& column,
                            RowEdit* target = nullptr);
    // Digits and "/" (a blood pressure such as 120/80), at most the column's length.
    QLineEdit* pressureField(const char* objectName, const QString& column,
                             RowEdit* target = nullptr);
    // A date typed as dd/mm/aaaa; text that is no date is refused on Enter and on
    // confirmation with "Dado INCORRETO !" / `refusalDetail`.
    DateField* dateField(const char* objectName, const QString& column,
                         const QString& refusalDetail, RowEdit* target = nullptr);
    // A flag: checked stores true.
    QCheckBox* flagField(const char* objectName, const QString& column, const QString& caption,
                         RowEdit* target = nullptr);
    // One of `choices`, chosen from the list (no typing).
    ChoiceBox* listField(const char* objectName, const QString& column,
                         const QVector<Choice>& choices, RowEdit* target = nullptr);
    // The same with the choices read when the screen opens (the physicians from
    // `Usuarios`, the activities of a catalogue); `read` throws OpenFailed naming its table.
    ChoiceBox* listField(const char* objectName, const QString& column,
                         std::function<QVector<Choice>()> read, RowEdit* target = nullptr);
    // The same with each choice stored as the text it shows.
    ChoiceBox* listField(const char* objectName, const QString& column, const QStringList& choices,
                         RowEdit* target = nullptr);
    // A list of fixed values bound to no column: a circumstance of the computation that
    // this test does not store.
    ChoiceBox* choiceList(const char* objectName, const QStringList& choices);
    // A group of options, captioned `captions`, stored as `values` ("1" to "n" when none
    // are given). The buttons are made on body(); the screen lays them out.
    QButtonGroup* optionGroup(const QString& column, const QStringList& captions,
                              QVariantList values = {}, RowEdit* target = nullptr);
    // The same inside a group box named `objectName` and titled `title`, one option under
    // the other.
    QGroupBox* optionBox(const char* objectName, const QString& title, const QString& column,
                         const QStringList& captions, QVariantList values = {},
                         RowEdit* target = nullptr);
    // A memo of at most `maxLines` lines (the limit of every test screen is five).
    MemoField* memoField(const char* objectName, const QString& column, int maxLines = 5,
                         RowEdit* target = nullptr);

    // Every column of the result row as text, with what the typed fields hold now (also
    // a text that is no number yet, "80,").
    assessment::FieldTexts fieldTexts() const;
    // The widget bound to `column` of the result row; nullptr when none is.
    QWidget* fieldOf(const QString& column) const;

    // Runs `changed` whenever one of `columns` of `target` (the result row when none is
    // given) changes: live totals, details shown or hidden.
    void whenChanged(const QStringList& columns, std::function<void()> changed,
                     RowEdit* target = nullptr);

    // Enter in `field`: once the field's own check passes, the focus moves to what `next`
    // names (the answer may decide); nullptr keeps it where it is.
    void onEnter(QWidget* field, std::function<QWidget*()> next);
    // Enter in each widget of `order` moves the focus to the next one, by the rule above.
    void enterMovesAlong(const QList<QWidget*>& order);
    // Enter in `field`: once the field's own check passes (a measure is refused empty),
    // `action` runs.
    void whenEntered(QWidget* field, std::function<void()> action);
    // The field that has the focus when the screen opens; by default the first one made.
    void setFirstField(QWidget* field) { m_firstField = field; }

    // Rows of `table` for the student and date kept in memory while the screen is open
    // and stored as a whole on confirmation; read when the screen opens.
    RowSet& addRowSet(const QString& table);

    // Shows what stops a computation and puts the focus on the field at fault.
    void refuse(const assessment::Refused& refused);
    // Computes from what the fields hold and shows it; false when refused. A data error
    // while computing is shown (showComputeFailure) and closes the screen.
    bool calculate();

    // How the result row is found: by student and exam date, or (a record kept once per
    // student) the student's first row whatever its date.
    enum class RowFinding { StudentAndDate, StudentOnly };
    virtual RowFinding rowFinding() const { return RowFinding::StudentAndDate; }
    // The student's date that records a new assessment: the functional one by default;
    // nothing for a test that stamps none.
    virtual std::optional<AssessmentDate> stampedDate() const { return AssessmentDate::Functional; }
    virtual std::optional<assessment::AgeRule> ageRule() const { return std::nullopt; }
    // Reads what the test needs besides its rows (reference tables, the anamnesis).
    // Throws OpenFailed naming the table.
    virtual void openReferenceTables() {}
    // Completes the row once it is read or created (a new one holds MATRICULA and the
    // date only): the test's starting values, what it carries forward, what a stored row
    // may lack. Runs after the header row and the row sets are read.
    virtual void prepareRow() {}
    // Completes a header row made new for this assessment.
    virtual void prepareHeader() {}
    // Runs once the row is in the fields: enablement that depends on the row or student.
    virtual void rowShown() {}
    virtual bool holdsResult() const { return false; }
    // Shows the result of a row that holds one, as the screen opens: by default computed
    // again from the stored measures.
    virtual void showHeldResult() { calculate(); }
    // Validates, computes, stores the results in the row and shows them. Throws Refused;
    // may throw a DataError.
    virtual void compute() {}
    // How a data error met while computing is shown before the screen closes.
    virtual void showComputeFailure(const DataError& error);
    // Asked on confirmation once the fields check out: whether to write now, keep the
    // screen open without writing, or close it without writing.
    enum class WriteDecision { Write, Stay, Discard };
    virtual WriteDecision beforeWrite() { return WriteDecision::Write; }
    // Last changes to the row and the header row before they are written.
    virtual void completeRows() {}

    // The detail of "Gravando na tabela !" when writing fails; the result table's name
    // unless the test names another.
    void setWriteFailureDetail(const QString& detail) { m_failureDetail = detail; }

private:
    template <typename Binding, typename... Args>
    Binding* bind(RowEdit* target, QWidget* widget, const char* objectName, const QString& column,
                  Args&&... args);

    bool admitsAge() const;
    bool readRows();
    std::optional<QSqlRecord> readRow(const QString& table, const QString& columns,
                                      bool byDate) const;
    void showRows();
    void confirm();
    void writeRows();
    FieldBinding* bindingOf(QWidget* widget) const;

    MainWindow& m_window;
    Companion& m_companion;
    const AssessmentContext& m_context;
    AssessmentReads m_reads;
    QString m_table;
    QString m_failureDetail;

    QWidget* m_body;
    QBoxLayout* m_commands;
    QPushButton* m_confirm;
    QPushButton* m_cancel;
    QWidget* m_firstField = nullptr;

    RowEdit* m_row;    // the result row; unused without a result table
    RowEdit* m_header; // the header row in `Avaliacao`
    std::vector<std::unique_ptr<RowSet>> m_rowSets;
    QVector<QPair<ChoiceBinding*, std::function<QVector<Choice>()>>> m_readLists;
    QVector<FieldBinding*> m_bindings;
    bool m_computed = false; // the shown results were computed from the fields
    bool m_closed = false;   // a failure closed the screen while it was opening
};

} // namespace kelvora
