#pragma once

#include "archive/weekassessment.h"
#include "download/measurementtables.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <atomic>
#include <future>
#include <optional>

namespace kapstat::archive {

class PgConnection;

// The weeks a download being pushed brings to its place alone, assessed from the download on
// disk while its records are sent. The archive's campaign of such a week is this download's
// campaign over it, so the pull that would copy its records back out, most of what assessing the
// week cost, is saved; the figures are the same.
class OwnWeeks
{
public:
    // A stretch of a table's times in which the archive holds rows of this download only (its
    // records went in with nothing of their recorder there before); "infinity" both when none.
    struct OwnSpan
    {
        QString first = QStringLiteral("infinity");
        QString last = QStringLiteral("infinity");
    };

    // Where the download's records go in the archive.
    struct Ids
    {
        QString place;
        QString recorder;
        QString download;
        QString station;
        QMap<download::TableKind, OwnSpan> ownSpans; // a table's rows there need no look
    };

    // The download being pushed: its files, and where and under what it is archived.
    struct Download
    {
        QString selectionFile;
        QString databaseBase; // its tables' path without their suffixes
        QString place;
        QString folder; // as the archive keeps it
        QString station;
        QString first; // its first and last RMS record, "yyyy-MM-dd hh:mm:ss"
        QString last;
    };

    // Starts assessing each week from the one of its first record to the one of its last on a
    // thread of its own.
    explicit OwnWeeks(const Download& download);
    // Stops the assessments not begun yet and waits for the one going on.
    ~OwnWeeks();
    OwnWeeks(const OwnWeeks&) = delete;
    OwnWeeks& operator=(const OwnWeeks&) = delete;

    // In the push's transaction, once every record of the download went into the archive: of
    // `weeks`, those whose records in the archive all come from this download get their rows
    // here (the row there was taken, the change added). Returns the other weeks, which the
    // archive's campaign assesses; nullopt with db's error.
    std::optional<QList<QDateTime>> store(PgConnection& db, const Ids& ids,
                                          const QList<QDateTime>& weeks,
                                          QList<WeekAssessments::Change>* changes);

private:
    static QMap<QDateTime, WeekAssessment> assess(const Download& download,
                                                  const std::atomic<bool>& stopped);
    // Of `weeks`, those no other download of the place holds records of.
    std::optional<QList<QDateTime>> aloneIn(PgConnection& db, const Ids& ids,
                                            const QList<QDateTime>& weeks) const;

    QString m_place;
    std::atomic<bool> m_stopped{false};
    std::future<QMap<QDateTime, WeekAssessment>> m_assessed;
};

} // namespace kapstat::archive
