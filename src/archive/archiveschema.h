#pragma once

#include <QCoreApplication>
#include <QString>

namespace kapstat::archive {

class PgConnection;

// The archive's one schema "kapstat", built by numbered migrations that the database records in
// kapstat.migrations; upgrade() applies those not yet there in one transaction, so it can run
// again at any time, from several machines at once.
class ArchiveSchema
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::ArchiveSchema)

public:
    struct Upgrade
    {
        int from = 0; // the version found
        int to = 0;   // the version now
    };

    // False with the message in *error; nothing is changed then.
    static bool upgrade(PgConnection& db, Upgrade* done, QString* error);
    static int latestVersion();
    // The version of the database; 0 when the schema is not there; -1 with *error on failure.
    static int versionOf(PgConnection& db, QString* error);
    // Whether the archive has the schema this program reads and writes; false with the message.
    static bool isCurrent(PgConnection& db, const QString& url, QString* error);
};

} // namespace kapstat::archive
