#pragma once

#include "data/SchemaUpgrade.h"

#include <QString>
#include <QStringList>

namespace kelvora {

struct DataLink;

// Putting a backup back in place of the program's own database.
namespace Restore {

struct Outcome {
    // The safety copy of the database that was replaced: a verified backup or, when
    // that database was damaged and could not be copied whole, the damaged file
    // itself, kept aside.
    QString safetyCopy;
    bool damagedKept = false;
    // A backup of an older version brought to the current one, as at login.
    UpgradeResult upgrade;
};

// Checks `file` (SQLite: its integrity, on a copy; PostgreSQL: the whole archive) and
// that it holds this program's tables with their columns, keeps a safety copy of the
// current database (a backup in the Backup folder of `dataFolder`; the file itself
// moved there when it is damaged), and only then replaces the database described by
// `link` with the backup (SQLite: the file is swapped in one rename; PostgreSQL:
// pg_restore in a single transaction), then upgrades it. No connection of the caller
// may be open on the database. Throws RestoreFailed; the database is then as it was.
// The caller checks the file's name first (Backup::isBackupFileName).
Outcome replaceWith(const DataLink& link, const QString& dataFolder, const QString& file);

// What the restore did, in lines for the user: where the safety copy is and whether
// the restored database was brought to this version.
QStringList report(const Outcome& outcome);

} // namespace Restore
} // namespace kelvora
