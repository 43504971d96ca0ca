/*
 * A two-column table model of registration number and name, over the students the companion
 * returns in a chosen order. reload reads every row into local lists first and swaps them in only
 * inside the reset. Views therefore never see a half-filled list. firstBeginningWith and rowOf let
 * a screen turn search text into a row.
 */
#include "gui/widgets/StudentListModel.h"

namespace kelvora {

StudentListModel::StudentListModel(const Companion& companion, QObject* parent)
    : QAbstractTableModel(parent)
    , m_companion(companion)
{
}

void StudentListModel::reload(Companion::Order order)
{
    ResultRows query = m_companion.students(order);
    QStringList numbers;
    QStringList names;
    while (query.next()) {
        numbers << query.value(QStringLiteral("MATRICULA")).toString();
        names << query.value(QStringLiteral("NOME")).toString();
    }
    beginResetModel();
    m_order = order;
    m_numbers = numbers;
    m_names = names;
    endResetModel();
}

int StudentListModel::firstBeginningWith(const QString& prefix) const
{
    // The prefix is matched against the column the list is sorted by. For example, sorted by name,
    // "deb" finds the first name that starts with DEB in any case. It returns -1 when nothing
    // matches.
    const QStringList& keys = m_order == Companion::Order::ByName ? m_names : m_numbers;
    for (int row = 0; row < keys.size(); ++row)
        if (keys.at(row).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    return -1;
}

int StudentListModel::rowOf(const QString& number) const
{
    // The number must match exactly. The result is -1 when the number is not in the list.
    return m_numbers.indexOf(number);
}

int StudentListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_numbers.size());
}

int StudentListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant StudentListModel::data(const QModelIndex& index, int role) const
{
    // Only display text is given, and only for valid indexes.
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return index.column() == 0 ? m_numbers.at(index.row()) : m_names.at(index.row());
}

QVariant StudentListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? QStringLiteral("Matrícula") : QStringLiteral("Nome");
}

} // namespace kelvora
