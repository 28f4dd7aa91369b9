#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::archive {

class PgConnection;

// What of a database folder the archive does not hold yet: the entries (.POM) of every download
// that ended there, complete or incomplete, that no push has brought to the archive. The
// archive is asked, so a push that failed, a download made while the archive was down and an
// archive set up anew are all found.
class ArchiveBacklog
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::ArchiveBacklog)

public:
    // Oldest download first; nullopt with the message when the archive cannot be asked.
    static std::optional<QStringList> waiting(PgConnection& db, const QString& databaseFolder,
                                              QString* error);
};

} // namespace kapstat::archive
