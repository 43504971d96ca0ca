#pragma once

#include "data/RowValues.h"
#include "data/Users.h"

#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <QVector>

#include <optional>

namespace kelvora {

class Companion;
class Connection;

// What the test screens and the report read besides the rows of their own test, read
// here once for all of them with bound parameters: the settings row, the physicians and
// the users' full names, the activity catalogue of the register in use, and a student's
// latest row of a table (the anamnesis a new assessment carries forward, the latest
// header). Every read throws OpenFailed naming its table.
class AssessmentReads {
public:
    AssessmentReads(const Connection& own, const Companion& companion);

    // The settings row of `Moxcvar`; empty when there is none.
    RowValues settings() const;
    QVector<Users::Entry> physicians() const;
    QHash<QString, QString> fullNames() const;
    // The activities of the catalogue beside the students (own register or the
    // gym-management database), in code order.
    QVector<QSqlRecord> activities() const;

    // The student's row of the own `table` for `day`; nothing when there is none.
    std::optional<RowValues> rowOfDay(const QString& table, const QString& number,
                                      const QDate& day) const;
    // The student's row of the own `table` with the latest date before `day`; nothing
    // when there is none.
    std::optional<RowValues> latestBefore(const QString& table, const QString& number,
                                          const QDate& day) const;
    // The same, the row of `day` itself included.
    std::optional<RowValues> latestUpTo(const QString& table, const QString& number,
                                        const QDate& day) const;

private:
    std::optional<RowValues> latestUntil(const QString& table, const QString& number,
                                         const QDate& end) const;

    const Connection& m_own;
    const Companion& m_companion;
};

} // namespace kelvora
