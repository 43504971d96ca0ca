/*
 * Holds the rows of a report by column name and formats values for printing. Rows are appended as
 * value lists in column order. value finds a column by case-insensitive name and returns null for
 * anything out of range. PrintContext forwards to its table and row, and printedText turns a value
 * into its printed text.
 */
#include "report/DataTable.h"

#include "domain/DateText.h"

#include <QLocale>

namespace kelvora::report {

DataTable::DataTable(QStringList columns)
    : m_columns(std::move(columns))
{
}

void DataTable::addRow(QVariantList values)
{
    m_rows.append(std::move(values));
}

QVariant DataTable::value(int row, const QString& column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // Each lookup is a linear search, and the first name that matches in any case wins.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return m_rows.at(row).value(i);
    return {};
}

QVariant PrintContext::value(const QString& column) const
{
    return table ? table->value(row, column) : QVariant();
}

QString printedText(const QVariant& value, int places)
{
    // A null value prints as empty text, whatever its type.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return DateText::format(value.toDate());
    case QMetaType::QDateTime:
        // A date-time prints only its date.
        return DateText::format(value.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
        // For example, 0.9 prints "0,90" with places 2 and "0,9" without places.
        return places >= 0 ? QLocale(QLocale::Portuguese, QLocale::Brazil)
                                 .toString(value.toDouble(), 'f', places)
                           : QLocale(QLocale::Portuguese, QLocale::Brazil)
                                 .toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

} // namespace kelvora::report
