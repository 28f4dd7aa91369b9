#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kapstat::archive {

class PgConnection;

// What the archive holds: its places and, of each, the downloads pushed, oldest record first.
struct ArchivedDownload
{
    QString folder; // the download folder's name, e.g. 200101-000000_0642005
    int station = 0;
    QString serialNumber;
    QString firstRecord; // "yyyy-MM-dd hh:mm:ss"; empty for a download without records
    QString lastRecord;
    qint64 records = 0;
    qint64 harmonics = 0;
    qint64 events = 0;
    QString pushedAt; // when, in the server's time zone, ISO 8601
    QString pushedBy;
};

struct ArchivedPlace
{
    QString name;
    QList<ArchivedDownload> downloads;
};

// nullopt with the message in *error.
std::optional<QList<ArchivedPlace>> listArchive(PgConnection& db, QString* error);

} // namespace kapstat::archive
