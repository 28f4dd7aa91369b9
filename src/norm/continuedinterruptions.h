#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace kapstat::norm {

// An interruption a download shows as still going on when it was read (its last event gives it
// duration 0) while a later download of the same recording goes on with it: the later download
// counts it where it ends, with its whole duration, as one download of the whole recording would.
// That last event is then no interruption of its own.
struct ContinuedInterruptions
{
    QByteArray time; // "yyyy-MM-dd hh:mm:ss" of the download's last event; empty for none
    std::array<bool, 3> phases{};

    bool covers(QByteArrayView rowTime, int phase) const
    {
        return phases[static_cast<size_t>(phase)] && rowTime == time;
    }

    // For each events table of a campaign (an empty path where a download has none), what of its
    // last event the others go on with; nullopt with the message when a table cannot be read.
    static std::optional<std::vector<ContinuedInterruptions>> find(const QStringList& eventTables,
                                                                   int phases, QString* error);
};

} // namespace kapstat::norm
