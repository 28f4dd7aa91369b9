#pragma once

#include <QStringList>
#include <QTextStream>

namespace kapstat::cli {

// kapstat-cli archive init|push|list|pull --db URL …: the team's PostgreSQL archive.
int runArchiveCommand(const QStringList& arguments);

// Pushes the downloads' .POM files, a line on each and a summary line to out; the exit status.
int pushToArchive(const QString& url, const QStringList& selectionFiles, QTextStream& out,
                  QTextStream& err);

} // namespace kapstat::cli
