/*
 * Answers the student and working-day questions from one of two databases: the program's own
 * register or the gym-management one, chosen at construction by the ownRegister flag.
 * studentDatabase() routes the student, list and photo reads, while workingDay, schedule and
 * periods branch on the same flag. recordAssessment writes the own database first and only
 * afterwards mirrors the date into the companion tables.
 */
#include "data/Companion.h"

#include "data/Connection.h"
#include "data/DataError.h"
#include "data/StoredDay.h"
#include "domain/Clock.h"
#include "domain/YesNo.h"

namespace kelvora {

namespace {

const QString Alunos = QStringLiteral("Alunos");
const QString AlunosAtivos = QStringLiteral("AlunosAtivos");

// Nutritional leaves the switch, so the return after it serves that case and any other value the
// enum might hold.
QString dateColumn(AssessmentDate which)
{
    switch (which) {
    case AssessmentDate::Functional:
        return QStringLiteral("DATA_FUNCIONAL");
    case AssessmentDate::Medical:
        return QStringLiteral("DATA_MEDICA");
    case AssessmentDate::Nutritional:
        break;
    }
    return QStringLiteral("DATA_NUTRI");
}

} // namespace

// AlunosAtivos is read only in companion mode with the setting "Sim": own mode with "Sim" still
// reads Alunos.
Companion::Companion(Connection& own, Connection& brandel, bool ownRegister,
                     const QString& activeStudents)
    : m_own(own)
    , m_brandel(brandel)
    , m_ownRegister(ownRegister)
    , m_studentTable(!ownRegister && isSim(activeStudents) ? AlunosAtivos : Alunos)
{
}

bool Companion::ownRegisterSetting(const QVariant& pathAvalia)
{
    return !isNao(pathAvalia);
}

Companion Companion::fromSettings(Connection& own, Connection& brandel,
                                  const QString& activeStudents)
{
    ResultRows settings =
        own.select(QStringLiteral("Moxcvar"), QStringLiteral("SELECT PATH_AVALIA FROM Moxcvar"));
    // With no settings row an empty QVariant is passed, so the mode is whatever ownRegisterSetting
    // makes of an empty value.
    const bool ownRegister = ownRegisterSetting(settings.next() ? settings.value(0) : QVariant());
    return Companion(own, brandel, ownRegister, activeStudents);
}

Connection& Companion::studentDatabase() const
{
    return m_ownRegister ? m_own : m_brandel;
}

ResultRows Companion::students(Order order) const
{
    return studentDatabase().select(m_studentTable,
                                    QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                        .arg(m_studentTable, order == Order::ByName
                                                                 ? QStringLiteral("NOME")
                                                                 : QStringLiteral("MATRICULA")));
}

std::optional<QSqlRecord> Companion::student(const QString& number) const
{
    ResultRows query = studentDatabase().select(
        m_studentTable, QStringLiteral("SELECT * FROM %1 WHERE MATRICULA = ?").arg(m_studentTable),
        {number});
    if (!query.next())
        return std::nullopt;
    return query.record();
}

QByteArray Companion::photo(const QString& number) const
{
    ResultRows query = studentDatabase().select(
        QStringLiteral("FotosAlunos"),
        QStringLiteral("SELECT FOTO1 FROM FotosAlunos WHERE MATRICULA = ?"), {number});
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

std::optional<QDate> Companion::workingDay() const
{
    if (m_ownRegister)
        return Clock::today();
    ResultRows query = m_brandel.select(QStringLiteral("Caixa"),
                                        QStringLiteral("SELECT MAX(DATAABERTURA) FROM Caixa"));
    // MAX always yields one row, null on an empty table, so what happens when no register was ever
    // opened rests on storedDay.
    return query.next() ? storedDay(query.value(0)) : std::nullopt;
}

Schedule Companion::schedule(const QString& number, const QDate& day) const
{
    Schedule schedule;
    if (m_ownRegister)
        return schedule;
    // A range of the whole day: the companion product may keep a time of day too.
    const auto scheduled = [&](const QString& table) {
        ResultRows query = m_brandel.select(
            table,
            QStringLiteral("SELECT DATA FROM %1 WHERE MATRICULA = ? AND DATA >= ? AND DATA < ?")
                .arg(table),
            {number, day, day.addDays(1)});
        // Only the first matching row counts; none leaves that assessment unset.
        return query.next() ? storedDay(query.value(0)) : std::nullopt;
    };
    schedule.functional = scheduled(QStringLiteral("AgendadoFuncional"));
    schedule.medical = scheduled(QStringLiteral("AgendadoMedica"));
    return schedule;
}

ReassessmentPeriods Companion::periods() const
{
    // Own mode reads the medical period and TEMPO_REAVALIACAO from Moxcvar; companion mode reads
    // both from Qebvar, in the same medical-then-functional order the result takes.
    ResultRows query =
        m_ownRegister
            ? m_own.select(QStringLiteral("Moxcvar"),
                           QStringLiteral("SELECT PRAZOAVALMED, TEMPO_REAVALIACAO FROM Moxcvar"))
            : m_brandel.select(QStringLiteral("Qebvar"),
                               QStringLiteral("SELECT PRAZOAVALMED, PRAZOAVALFUN FROM Qebvar"));
    // No settings row gives zero months for both kinds.
    if (!query.next())
        return {};
    return {query.value(0).toInt(), query.value(1).toInt()};
}

void Companion::recordAssessment(AssessmentDate which, const QString& number, const QDate& date,
                                 const std::function<void()>& write)
{
    // Only %1, the column, is filled now; %2 stays for the table, filled later through
    // statement.arg(table).
    const QString statement =
        QStringLiteral("UPDATE %2 SET %1 = ? WHERE MATRICULA = ?").arg(dateColumn(which));
    {
        // Scoped in its own block so the own transaction commits, or rolls back if write throws,
        // before any companion write begins.
        Transaction transaction(m_own, QStringLiteral("Avaliacao"));
        write();
        if (m_ownRegister)
            m_own.execute(Alunos, statement.arg(Alunos), {date, number});
        transaction.commit();
    }
    if (m_ownRegister)
        return;
    Transaction transaction(m_brandel, Alunos);
    // Both companion tables change under one transaction, so neither gets the date without the
    // other; failures are reported against Alunos.
    for (const QString& table : {AlunosAtivos, Alunos})
        m_brandel.execute(Alunos, statement.arg(table), {date, number});
    transaction.commit();
}

bool trainingDatabaseAnswers(Connection& corvun)
{
    try {
        if (!corvun.isOpen())
            corvun.open();
        // The rows are never read: that the query on these two columns succeeds is the whole test.
        corvun.select(QStringLiteral("Wufvar"),
                      QStringLiteral("SELECT PATH_EXERCICIO, TEMPO_REAVALIACAO FROM Wufvar"));
        return true;
    } catch (const DataError&) {
        return false;
    }
}

} // namespace kelvora
