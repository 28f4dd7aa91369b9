#pragma once

#include <QStringList>
#include <QTextStream>

namespace kapstat::archive {
class PgConnection;
}

namespace kapstat::cli {

// kapstat-cli archive init|push|list|pull --db URL …: the team's PostgreSQL archive.
int runArchiveCommand(const QStringList& arguments);

// Opens the archive and checks that its schema is the one this program writes; false after
// telling err why.
bool openArchive(archive::PgConnection& db, const QString& url, QTextStream& err);

// Pushes the downloads' .POM files to the place given (the station's description when empty), a
// line on each and a summary line to out; the exit status.
int pushToArchive(const QString& url, const QStringList& selectionFiles, const QString& place,
                  QTextStream& out, QTextStream& err);

} // namespace kapstat::cli
