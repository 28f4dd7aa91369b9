#pragma once

#include "download/downloadlayout.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

namespace kapstat::download {

// Where one download puts its files: the download folder under the database folder, named after
// the download time and the recorder's serial number, and its temporary folder. The folder is the
// download's own: made new for it, held as running while the download lives (a lock on the
// folder), and removed with everything in it unless the download completes.
class DownloadFolders
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::download::DownloadFolders)

public:
    // Makes the download folder, with a suffix _2, _3, … when its name is taken (by an earlier
    // download, or by another one of the same second and serial digits that runs beside it): an
    // existing folder is never reused. Then its temporary folder. Before that, removes what
    // downloads killed earlier left in the database folder. nullptr with the message naming the
    // folder and the reason.
    static std::unique_ptr<DownloadFolders> create(const QString& databaseFolder,
                                                   const QDateTime& downloadTime,
                                                   const QString& serialNumber, QString* error);
    DownloadFolders(const DownloadFolders&) = delete;
    DownloadFolders& operator=(const DownloadFolders&) = delete;
    // A download that did not complete leaves nothing behind.
    ~DownloadFolders();

    QString downloadFolder() const { return m_download; }
    DownloadLayout layout() const { return DownloadLayout(m_download); }
    // With the separator at its end.
    QString temporaryFolder() const { return layout().temporaryFolder() + QLatin1Char('/'); }
    QString temporaryFile(const QString& suffix) const { return layout().temporaryFile(suffix); }

    // T_i_E: the first record time of the station, its number, its sanitised description.
    static QString stationName(const QDateTime& firstRecord, int station,
                               const QString& description);
    // With the separator at its end.
    QString stationFolder(const QString& stationName) const
    {
        return layout().stationFolder(stationName) + QLatin1Char('/');
    }
    QString entryFile(const QString& stationName) const // the .POM the user opens
    {
        return layout().selectionFile(stationName);
    }

    // The download completed: its temporary folder goes, its databases stay.
    void complete();

    // The download folders of a database folder that hold a download that ended (complete or
    // incomplete; not one that runs or was killed), oldest first by the time and number their
    // names carry.
    static QStringList finishedDownloads(const QString& databaseFolder);
    // The serial digits a download folder's name carries.
    static QString serialDigitsIn(const QString& folderName);

    // yymmdd-hhnnss
    static QString timeText(const QDateTime& moment);
    // Characters 12-14 and 16-19 of the serial number, as the folder names carry them.
    static QString serialDigits(const QString& serialNumber);
    // Whether a name has the form downloads give their folders: "yymmdd-hhnnss_", then the
    // serial digits as sanitised (and "_2", "_3" …): one path component, never "..".
    static bool isFolderName(const QString& name);

    // Removes what downloads into the database folder left when they were killed: only the
    // program's own temporary folders (a download folder's temporary folder holding nothing but
    // its files) of downloads that no longer run; and, where the download never got as
    // far as an entry (.POM), its station folders of table and settings files and the then empty
    // download folder. The number of downloads cleaned.
    static int removeAbandoned(const QString& databaseFolder);

private:
    DownloadFolders(QString downloadFolder, int lock);

    QString m_download;
    int m_lock; // the download folder, locked while the download runs
    bool m_completed = false;
};

// The six lines of the download information text (.txt and .POM).
QStringList downloadInformation(const QString& totalMemory, const QString& calibrationDate,
                                const QString& serialNumber, const QDateTime& downloadTime,
                                const QString& recordCount, const QString& eventCount);

// Empties a folder of its files, creating it when missing (its parent must exist).
bool prepareEmptyFolder(const QString& path);
// Replaces target with a copy of source.
bool copyReplacing(const QString& source, const QString& target);

} // namespace kapstat::download
