/*
 * Assembles a student's training sheet for one routine from the most recent date stored for it.
 * read() first reads the settings row, then reads that date's exercises in their stored order,
 * taking the start date, reassessment, week days and teacher from the first row only. When no
 * exercise row exists, the result is empty and nothing more is read. Otherwise the teacher's name
 * is looked up on one of the two connections, chosen by a setting. Routine "A" also gets the
 * latest aerobic block, and every routine gets its latest stretching row.
 */
#include "data/TrainingSheet.h"

#include "data/Connection.h"
#include "data/StoredDay.h"
#include "domain/YesNo.h"

#include <QSqlRecord>

namespace kelvora {

namespace {

// These are the column names of the week-day flags, indexed 0 to 6 in the order weekDays() fills
// the array. The row must carry columns by these names.
const QString Days[] = {QStringLiteral("DOM"), QStringLiteral("SEG"), QStringLiteral("TER"),
                        QStringLiteral("QUA"), QStringLiteral("QUI"), QStringLiteral("SEX"),
                        QStringLiteral("SAB")};

TrainingSheet::WeekDays weekDays(const ResultRows& row)
{
    TrainingSheet::WeekDays days{};
    // A day is set when its column converts to a non-zero integer; a null or non-numeric value
    // gives false.
    for (int day = 0; day < 7; ++day)
        days[day] = row.value(Days[day]).toInt() != 0;
    return days;
}

struct Settings {
    bool teacherInGymManagement = false;
    bool reassessmentKept = false;
    // These defaults stay when the settings table has no row: the teacher is looked up on the
    // first connection, no reassessment date is kept, and the stretching chart is shown.
    bool stretchChart = true;
};

Settings readSettings(const Connection& corvun)
{
    ResultRows row = corvun.select(
        QStringLiteral("Wufvar"),
        QStringLiteral("SELECT PATH_EXERCICIO, TEMPO_REAVALIACAO, Imp_Alongamento FROM Wufvar"));
    Settings settings;
    if (row.next()) {
        settings.teacherInGymManagement = isSim(row.value(0));
        // The text is trimmed before conversion, so a number padded with blanks still counts. Text
        // that does not convert gives 0, and so false.
        settings.reassessmentKept = row.value(1).toString().trimmed().toInt() != 0;
        // Only a value that isNao() accepts turns the chart off; every other value keeps it.
        settings.stretchChart = !isNao(row.value(2));
    }
    return settings;
}

std::optional<TrainingSheet::Aerobic> readAerobic(const Connection& corvun, const QString& number)
{
    // The subquery picks the student's latest aerobic date, so every row of that one date is
    // returned. The number is bound once for each placeholder.
    ResultRows rows = corvun.select(
        QStringLiteral("AEROBICA"),
        QStringLiteral("SELECT A.CODIGO_EXERCICIO, C.DESCRICAO, A.VELOCIDADE, A.DURACAO, "
                       "A.NIVEL_DIFICULDADE, A.DATA, A.DOM, A.SEG, A.TER, A.QUA, A.QUI, A.SEX, "
                       "A.SAB FROM AEROBICA A JOIN EXERCICIOS C ON C.CODIGO = A.CODIGO_EXERCICIO "
                       "WHERE A.MATRICULA = ? AND A.DATA IN "
                       "(SELECT MAX(DATA) FROM AEROBICA WHERE MATRICULA = ?)"),
        {number, number});
    std::optional<TrainingSheet::Aerobic> aerobic;
    while (rows.next()) {
        // The date and the week days are taken from the first row only. A date that storedDay()
        // cannot read becomes an invalid QDate.
        if (!aerobic)
            aerobic = TrainingSheet::Aerobic{
                storedDay(rows.value(5)).value_or(QDate()), weekDays(rows), {}};
        aerobic->exercises.append({rows.value(0).toString(), rows.value(1).toString(),
                                   rows.value(2).toDouble(), rows.value(3).toInt(),
                                   rows.value(4).toDouble()});
    }
    return aerobic;
}

std::optional<TrainingSheet::Stretching>
readStretching(const Connection& corvun, const QString& number, const QString& routine)
{
    ResultRows row = corvun.select(
        QStringLiteral("ALONGAMENTO"),
        QStringLiteral("SELECT * FROM ALONGAMENTO WHERE MATRICULA = ? AND Treino = ? AND Data IN "
                       "(SELECT MAX(Data) FROM ALONGAMENTO WHERE MATRICULA = ? AND Treino = ?)"),
        {number, routine, number, routine});
    if (!row.next())
        return std::nullopt;
    TrainingSheet::Stretching stretching;
    // Columns Alogamento_01 to Alogamento_23 fill ticked[0] to ticked[22]. The number is padded to
    // two digits, so n = 5 reads Alogamento_05.
    for (int n = 1; n <= 23; ++n)
        stretching.ticked[n - 1] =
            row.value(QStringLiteral("Alogamento_%1").arg(n, 2, 10, QLatin1Char('0'))).toInt() != 0;
    stretching.notes = row.value(QStringLiteral("OBS")).toString();
    return stretching;
}

QString teacherName(const Connection& staff, const QString& teacher)
{
    ResultRows row = staff.select(
        QStringLiteral("FUNCIONARIOS"),
        QStringLiteral("SELECT nome FROM FUNCIONARIOS WHERE MATRICULA = ?"), {teacher});
    // A teacher code with no staff row yields the fixed text shown here in place of a name.
    return row.next() ? row.value(0).toString() : QStringLiteral("Excluído");
}

} // namespace

std::optional<TrainingSheet> TrainingSheet::read(Connection& corvun, Connection& brandel,
                                                 const QString& number, const QString& routine)
{
    const Settings settings = readSettings(corvun);
    ResultRows rows = corvun.select(
        QStringLiteral("TREINO"),
        QStringLiteral("SELECT A.CODIGO_EXERCICIO, C.DESCRICAO, A.OBS, A.SERIES, A.REPETICOES, "
                       "A.PESO, A.INTERVALO, A.REGULAGEM, A.PROFESSOR, A.DATA, A.DATA_REAVALIACAO, "
                       "A.DOM, A.SEG, A.TER, A.QUA, A.QUI, A.SEX, A.SAB FROM TREINO A "
                       "JOIN EXERCICIOS C ON C.CODIGO = A.CODIGO_EXERCICIO "
                       "WHERE A.MATRICULA = ? AND A.TREINO = ? AND A.DATA IN (SELECT MAX(DATA) "
                       "FROM TREINO WHERE MATRICULA = ? AND TREINO = ?) ORDER BY A.ORDEM"),
        {number, routine, number, routine});
    std::optional<TrainingSheet> sheet;
    QString teacher;
    while (rows.next()) {
        if (!sheet) {
            sheet = TrainingSheet{};
            sheet->routine = routine;
            sheet->start = storedDay(rows.value(9)).value_or(QDate());
            if (settings.reassessmentKept)
                sheet->reassessment = storedDay(rows.value(10));
            sheet->days = weekDays(rows);
            // The raw teacher code is kept here and trimmed only when the name is looked up.
            teacher = rows.value(8).toString();
        }
        // A note, when present, is appended to the description in lower case after four blanks.
        // For example, "Supino" with the note "Leve" gives "Supino    Obs: leve".
        const QString note = rows.value(2).toString().trimmed();
        sheet->exercises.append(
            {rows.value(0).toString(),
             note.isEmpty()
                 ? rows.value(1).toString()
                 : rows.value(1).toString() + QStringLiteral("    Obs: ") + note.toLower(),
             rows.value(3).toString(), rows.value(4).toString(), rows.value(5).toString(),
             rows.value(6).toString(), rows.value(7).toString()});
    }
    // Releases the exercise result before the later queries run on the same connection.
    rows.finish();
    if (!sheet)
        return std::nullopt;
    sheet->stretchChart = settings.stretchChart;
    sheet->teacher =
        teacherName(settings.teacherInGymManagement ? brandel : corvun, teacher.trimmed());
    // Only routine "A" reads an aerobic block; for any other routine it stays empty.
    if (routine == QLatin1String("A"))
        sheet->aerobic = readAerobic(corvun, number);
    sheet->stretching = readStretching(corvun, number, routine);
    return sheet;
}

} // namespace kelvora
