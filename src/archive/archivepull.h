#pragma once

#include "archive/archiveprogress.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kapstat::norm {
class Campaign;
struct CampaignWindow;
} // namespace kapstat::norm

namespace kapstat::archive {

class PgConnection;

// The archive's records of one place, between two times, written as a database folder that opens
// like a download: one download folder named after the newest archived download they come from,
// in it per station the tables, the settings copy and the .POM (written last: a pull cut short
// leaves no entry to open; a pull that fails or is stopped takes away what it wrote). Records are
// numbered anew, 1, 2, 3 … in time order.
class ArchivePull
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::ArchivePull)

public:
    struct Window
    {
        std::optional<QDateTime> from; // inclusive
        std::optional<QDateTime> to;   // inclusive
    };

    // The .POM files written; nullopt with the message in *error. The watcher hears of the
    // records written of all in the window and may stop the pull.
    static std::optional<QStringList> pull(PgConnection& db, const QString& place,
                                           const Window& window, const QString& databaseFolder,
                                           QString* error,
                                           const ArchiveProgress::Watcher& watcher = {});
    // An archived download pulled as a database of its own.
    struct PulledDownload
    {
        QString selectionFile; // the .POM written
        QString folder;        // the archived download's folder name, as the archive lists it
    };
    // Each archived download of the place as a database of its own (in numbered folders, in the
    // order of their last records): the records of its station between its first and last
    // record, within the window.
    // What a campaign over the archive reads, as it reads the downloads that were pushed: a
    // scratch copy in a temporary folder, read once, not waited onto the disk (a crash may leave
    // it incomplete). The watcher may stop it.
    static std::optional<QList<PulledDownload>>
    pullDownloads(PgConnection& db, const QString& place, const Window& window,
                  const QString& databaseFolder, QString* error,
                  const ArchiveProgress::Watcher& watcher = {});
    // The name of a pulled station database (NAME of its selection file): its first record's
    // time, its station and the place, of which its report takes the place.
    static QString stationName(const QString& place, const QString& station,
                               const QString& firstRecord);
    // An archived download as campaigns over the archive name it: "place/folder".
    static QString downloadName(const QString& place, const QString& folder);
    // The pulled downloads as a campaign, each named after the download it copies, as the archive
    // lists it; nullptr with the reason.
    static std::unique_ptr<norm::Campaign> campaignOf(const QString& place,
                                                      const QList<PulledDownload>& downloads,
                                                      const norm::CampaignWindow& window,
                                                      QString* error);
};

} // namespace kapstat::archive
