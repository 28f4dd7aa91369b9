#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::cli {

// kapstat-cli (--port PATH | --sim [emulator options] | --recorder NAME) [--retry-rounds N]
// [--yes] COMMAND [ARGS]
struct CliOptions
{
    static constexpr int DefaultRetryRounds = 2;

    QString port;
    bool sim = false;
    QStringList simArguments;
    QString recorder;
    // Unset: the named recorder's, else DefaultRetryRounds.
    std::optional<int> retryRounds;
    bool yes = false;
    bool help = false;
    bool version = false;
    QString command;
    QStringList commandArguments;

    // The arguments without the program name; nullopt with a message on a usage error.
    static std::optional<CliOptions> parse(QStringList arguments, QString* error);
    static QString usage();

    Q_DECLARE_TR_FUNCTIONS(kapstat::cli::CliOptions)
};

namespace ExitStatus {
inline constexpr int Done = 0;
inline constexpr int Failed = 1; // the recorder did not answer, or the operation failed
inline constexpr int Usage = 2;
inline constexpr int Stopped = 3;     // aborted, or a question answered "Nie"
inline constexpr int CheckFailed = 4; // a check found a fault (the wiring check)
} // namespace ExitStatus

} // namespace kapstat::cli
