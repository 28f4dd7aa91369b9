#pragma once

#include "device/responsebytes.h"
#include "download/earlierdownload.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace kapstat::config {
struct RecorderConfiguration;
}

namespace kapstat::download {

// When a download may take up after the newest earlier one of the same recorder: the recorder's
// memory must still hold everything that download holds. Otherwise everything is downloaded, and
// the user is told why in one line.
class ContinuationRule
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::download::ContinuationRule)

public:
    enum class Reason
    {
        NothingEarlier,
        OtherRecorder,
        MemoryEmptied,
        ConfigurationChanged
    };

    // From the status: a download of this recorder is there, and the totals reach its ends.
    static std::optional<Reason> fromStatus(const EarlierDownloadSearch& search, int records,
                                            int events);
    // The configuration read now against the earlier download's settings copy: the same record
    // layout (measuring system and selection) and the same norm parameters (norm texts, storage
    // period, stations' nominal voltages and transformer ratios).
    static bool sameConfiguration(const config::RecorderConfiguration& now,
                                  const config::RecorderConfiguration& earlier);
    // The record (or event) asked for again has the station, time and condition stored.
    static bool sameRecord(const RecordMark& stored, const device::ResponseBytes& response);

    static QString fullDownloadLine(Reason reason, const QString& earlierName);
    static QString continuationLine(const QString& earlierName, int firstRecord, int firstEvent);
    static QString nothingNewLine(const QString& earlierName);
};

} // namespace kapstat::download
