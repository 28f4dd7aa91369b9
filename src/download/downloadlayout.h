#pragma once

#include "download/measurementtables.h"

#include <QString>
#include <QStringList>

namespace kapstat::download {

// How a download lies on disk, and the one place that knows it:
//   DATABASE/yymmdd-hhnnss_SSSSSSS[_n]/              the download folder (DownloadFolderName)
//     NAME.POM                                       a station's selection file, the one opened
//     NAME_SP/NAME.db, .HARM.db, .PRZE.db            the station's tables
//     NAME_SP/NAME.CONF.ust                          the recorder's settings it was made with
//     _tymczasowy_SP/_tymczasowy.txt, .CONF.ust, .db, …   what a running download writes first
// NAME is the station's "T_i_E": its first record's time, its number, its description. A
// selection file begins with the download information (SelectionHeader).
class DownloadLayout
{
public:
    // A download folder's path, with or without the separator at its end.
    explicit DownloadLayout(const QString& downloadFolder);
    // The download folder a selection file lies in.
    static DownloadLayout ofSelectionFile(const QString& selectionFile);
    // NAME of a selection file (or of a station folder's base).
    static QString stationOf(const QString& selectionFile);

    QString folder() const { return m_folder; } // without the separator at its end
    QString selectionFile(const QString& station) const;
    QString stationFolder(const QString& station) const;
    // stationFolder/NAME: a table or the settings copy adds its suffix.
    QString stationBase(const QString& station) const;
    QString table(const QString& station, TableKind kind) const;
    QString settingsCopy(const QString& station) const;
    // The stations whose selection files the folder holds, by name.
    QStringList stations() const;

    QString temporaryFolder() const;
    // temporaryFolder/_tymczasowy + suffix (".txt", SettingsSuffix, tableSuffix(kind)).
    QString temporaryFile(const QString& suffix) const;

    static QString tableSuffix(TableKind kind);
    static QString settingsSuffix();
    static QString selectionFilePattern(); // "*.POM", case as written
    static QString stationFolderPattern(); // "*_SP"
    static bool isStationFolder(const QString& name);
    // A file of the temporary folder, or of a station folder (its tables, their journals and the
    // settings copy).
    static bool isTemporaryFile(const QString& name);
    static bool isStationFile(const QString& name);

private:
    QString m_folder;
};

} // namespace kapstat::download
