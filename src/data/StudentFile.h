#pragma once

#include <QString>
#include <QVector>

class QIODevice;

namespace kelvora {

class Connection;

namespace ProtectedFiles {
class Output;
}

// The students' file of `kelvora-cli students import` and `export`: UTF-8 text, one
// student a line after a header row that names `Alunos` columns; fields separated by
// commas or semicolons, quoted with '"' when they hold one; dates as dd/MM/yyyy.
// Both directions go a row at a time: a register of any size takes the same memory.
namespace StudentFile {

// Why one field of the file, or one line, cannot be stored. Line 1 is the header.
struct Problem {
    int line;
    QString column;
    QString reason;
};

// At most this many problems are listed; the rest are counted.
inline constexpr int ListedProblems = 100;

struct Outcome {
    int stored = 0;
    QVector<Problem> problems; // in line order; nothing was stored unless it is empty
    int unlisted = 0;          // problems beyond the ListedProblems listed
};

// Reads `file` (a seekable device: it is read twice) and checks every student as the
// register's confirmation does, and every number against the file and the database;
// students without a number get the next numbers after the highest one stored or in
// the file. Only when every line passes are they all stored, in one transaction.
// Throws OpenFailed, WriteFailed or RowHeld (nothing stored).
Outcome import(Connection& own, QIODevice& file);

// Writes every student of the register, in number order, with all the columns
// separated by semicolons, into `file`; stops at a piece that cannot be written.
// Returns how many students were written. Throws OpenFailed.
int write(const Connection& own, ProtectedFiles::Output& file);

} // namespace StudentFile
} // namespace kelvora
