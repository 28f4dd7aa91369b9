#pragma once

#include <QStringList>

namespace kapstat::cli {

class CliSession;

// download --db DIR [--continue]: the recorder's memory (or, continuing, only what the newest
// earlier download of the recorder under DIR lacks) into a new measurement database under DIR.
int runDownloadCommand(CliSession& session, const QStringList& arguments);

} // namespace kapstat::cli
