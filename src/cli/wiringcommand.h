#pragma once

#include <QCoreApplication>
#include <QStringList>

namespace kapstat::cli {

class CliSession;

// wiring [--frames N] [--json]: the configuration, then N instantaneous frames (default 1); the
// last one tells whether the recorder is connected right. Exit 0 when it is, 4 when it is not.
class WiringCommand
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::cli::WiringCommand)

public:
    static int run(CliSession& session, const QStringList& arguments);
};

} // namespace kapstat::cli
