#pragma once

#include "archive/archiveprogress.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace kapstat::archive {

class PgConnection;

// Sends one download (one station's database, opened by its .pom) to the archive in one
// transaction: its place, recorder and download rows, then its records through COPY. A record the
// archive already holds (the same place, recorder, station and time; for harmonics also phase) is
// kept once, so pushing again or pushing overlapping downloads adds nothing twice. A download
// whose place holds another recorder's records of its time is refused whole. Pushes of one place
// wait for each other; pushes of several places run side by side.
class ArchivePush
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::ArchivePush)

public:
    struct Counts
    {
        qint64 records = 0;
        qint64 harmonics = 0;
        qint64 events = 0;
    };
    struct Result
    {
        QString place;
        Counts inDownload;
        Counts added; // the records the archive did not hold yet
        bool alreadyArchived = false;
    };

    // nullopt with the message in *error; nothing of the download is then in the archive. The
    // place is the station's description unless one is given. The watcher hears of the records
    // sent of the download's total and may stop the push.
    static std::optional<Result> push(PgConnection& db, const QString& selectionFile,
                                      QString* error, const QString& place = {},
                                      const ArchiveProgress::Watcher& watcher = {});
};

} // namespace kapstat::archive
