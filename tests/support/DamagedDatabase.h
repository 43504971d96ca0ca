#pragma once

#include <QString>

namespace kelvora::test {

class TestDatabase;

// How many students the damaged fixture holds.
inline constexpr int DamagedFixtureStudents = 3000;

// The embedded database of `db` (installed) with DamagedFixtureStudents students,
// then a few pages of its file overwritten at fixed offsets, as a failing disk or a
// copy cut short leaves them: the file still opens and its first students read, but
// a read of every student stops part of the way with SQLite's "malformed".
void damageOwnDatabase(const TestDatabase& db);

} // namespace kelvora::test
