#include "archive/archivebacklog.h"

#include "archive/archivepush.h"
#include "archive/pgconnection.h"
#include "download/downloadfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace kapstat::archive {

std::optional<QStringList> ArchiveBacklog::waiting(PgConnection& db, const QString& databaseFolder,
                                                   QString* error)
{
    const QDir base(databaseFolder);
    const QStringList folders = download::DownloadFolders::finishedDownloads(databaseFolder);
    // A push stores a download by its folder's name and its entry's name; two downloads whose
    // folders carry one name (one second, recorders whose serial numbers carry the same digits)
    // differ in their information text.
    const PgResult held = db.exec(
        QStringLiteral("SELECT folder, selection_name, information FROM kapstat.downloads WHERE "
                       "folder IN (SELECT json_array_elements_text($1::json))"),
        {QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(folders)).toJson(QJsonDocument::Compact))});
    if (!held.ok()) {
        *error = tr("Nie można sprawdzić, czego brak w archiwum: %1").arg(db.errorText());
        return std::nullopt;
    }
    const auto identity = [](const QString& folder, const QString& entry,
                             const QString& information) -> QString {
        return folder + QLatin1Char('/') + entry + QLatin1Char('\n') + information;
    };
    QSet<QString> archived;
    for (int row = 0; row < held.rows(); ++row)
        archived.insert(identity(held.text(row, 0), held.text(row, 1), held.text(row, 2)));
    QStringList entries;
    for (const QString& folder : folders)
        for (const QString& entry :
             QDir(base.filePath(folder))
                 .entryList({QStringLiteral("*.POM")}, QDir::Files, QDir::Name)) {
            const QString path = base.filePath(folder + QLatin1Char('/') + entry);
            // An entry that cannot be read waits: its push names why.
            QString unread;
            const auto information = ArchivePush::informationOf(path, &unread);
            if (!information || !archived.contains(identity(
                                    folder, QFileInfo(entry).completeBaseName(), *information)))
                entries << path;
        }
    return entries;
}

} // namespace kapstat::archive
