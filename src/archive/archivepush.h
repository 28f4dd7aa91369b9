#pragma once

#include "archive/archiveprogress.h"
#include "archive/weekassessment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace kapstat::archive {

class PgConnection;

// Sends one download (one station's database, opened by its .pom) to the archive in one
// transaction: its place, recorder and download rows, then its records through COPY. A record the
// archive already holds (the same place, recorder, station and time; for harmonics also phase) is
// kept once, so pushing again or pushing overlapping downloads adds nothing twice. A download
// whose place holds another recorder's records of its time is refused whole. Pushes of one place
// wait for each other; pushes of several places run side by side. The weeks it adds records to
// are assessed again (kapstat.weeks): those it alone brought records to from the download on
// disk, with its records; the others from the archive, afterwards.
class ArchivePush
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::archive::ArchivePush)

public:
    struct Counts
    {
        qint64 records = 0;
        qint64 harmonics = 0;
        qint64 events = 0;
        bool operator==(const Counts&) const = default;
    };
    struct Result
    {
        QString place;
        Counts inDownload;
        Counts added; // the records the archive did not hold yet
        bool alreadyArchived = false;
        QList<QDateTime> weeks; // the Mondays of the weeks it added records to
        // Those weeks assessed again after the push, in a transaction of their own.
        QList<WeekAssessments::Change> weekChanges;
        QStringList weekNotes; // why a week has no assessment
        QString weekError;     // the archive failed while assessing: `archive assess` repairs it
    };

    // Pushes of one place take this advisory lock with the place's id, so that they add its
    // records one after the other; its weeks are assessed under it too.
    static constexpr int PlaceLockKey = 641;
    // Takes the place's lock for the transaction open on db, waiting in short tries, each a
    // statement of its own: a wait behind another push is never a long silence, and a stop is
    // heard. False when the archive fails or the work is stopped.
    static bool lockPlace(PgConnection& db, const QString& placeId, ArchiveProgress& progress);

    // The download's information text as the archive keeps it (its entry's lines: the recorder's
    // serial number, the download time, the counts), which tells apart two downloads whose
    // folders carry one name; nullopt with the message when the entry cannot be read.
    static std::optional<QString> informationOf(const QString& selectionFile, QString* error);

    // nullopt with the message in *error; nothing of the download is then in the archive. The
    // place is the station's description unless one is given. The watcher hears of the records
    // sent of the download's total and may stop the push. Without assessWeeks the weeks it adds
    // records to keep no row until `archive assess` (the benchmark's floor: the push alone).
    static std::optional<Result> push(PgConnection& db, const QString& selectionFile,
                                      QString* error, const QString& place = {},
                                      const ArchiveProgress::Watcher& watcher = {},
                                      bool assessWeeks = true);
};

} // namespace kapstat::archive
