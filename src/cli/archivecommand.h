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

// Pushes the downloads' .POM files to the place given (the station's description when empty), a
// line on each and a summary line to out; the exit status. The incidents the pushes brought
// (weeks that now fail, new events) go into *incidents.
int pushToArchive(const QString& url, const QStringList& selectionFiles, const QString& place,
                  QTextStream& out, QTextStream& err,
                  QList<archive::Incident>* incidents = nullptr);

} // namespace kapstat::cli
