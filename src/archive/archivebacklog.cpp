#include "archive/archivebacklog.h"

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
    // A push stores a download by its folder's name and its entry's name.
    const PgResult held = db.exec(
        QStringLiteral("SELECT folder, selection_name FROM kapstat.downloads WHERE folder IN "
                       "(SELECT json_array_elements_text($1::json))"),
        {QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(folders)).toJson(QJsonDocument::Compact))});
    if (!held.ok()) {
        *error = tr("Nie można sprawdzić, czego brak w archiwum: %1").arg(db.errorText());
        return std::nullopt;
    }
    QSet<QString> archived;
    for (int row = 0; row < held.rows(); ++row)
        archived.insert(held.text(row, 0) + QLatin1Char('/') + held.text(row, 1));
    QStringList entries;
    for (const QString& folder : folders)
        for (const QString& entry :
             QDir(base.filePath(folder))
                 .entryList({QStringLiteral("*.POM")}, QDir::Files, QDir::Name))
            if (!archived.contains(folder + QLatin1Char('/') + QFileInfo(entry).completeBaseName()))
                entries << base.filePath(folder + QLatin1Char('/') + entry);
    return entries;
}

} // namespace kapstat::archive
