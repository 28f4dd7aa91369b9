#pragma once

#include <QStringList>
#include <QTextStream>

namespace kapstat::archive {
class PgConnection;
struct Incident;
} // namespace kapstat::archive

namespace kapstat::cli {

// kapstat-cli archive init|push|list|pull --db URL …: the team's PostgreSQL archive.
int runArchiveCommand(const QStringList& arguments);

// Opens the archive and checks that its schema is the one this program writes; false after
// telling err why.
bool openArchive(archive::PgConnection& db, const QString& url, QTextStream& err);

// Pushes every download of the database folder that the archive does not hold yet, complete or
// incomplete, oldest first, to the place given (the station's description when empty): a line
// on each and a summary line to out. Pushing a download again
// adds nothing, so a run may always do it. While any stays unpushed (the archive down, a push
// refused), a line to err names what still waits, and the status is 1. The incidents the pushes
// brought (weeks that now fail, new events) go into *incidents.
int pushWaitingDownloads(const QString& url, const QString& databaseFolder, const QString& place,
                         QTextStream& out, QTextStream& err,
                         QList<archive::Incident>* incidents = nullptr);

} // namespace kapstat::cli
