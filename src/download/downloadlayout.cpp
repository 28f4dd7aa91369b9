/*
 * Builds every path of a download from its folder: selection files, station folders with their
 * tables and settings copies, and the temporary folder. The temporary folder uses the same station
 * scheme under the prefix "_tymczasowy". It also gives the file-name patterns and tests that the
 * cleanup in the database folder uses to recognise the program's own files.
 */
#include "download/downloadlayout.h"

#include <QDir>
#include <QFileInfo>

namespace kapstat::download {

namespace {
const QString StationFolderEnd = QStringLiteral("_SP");
const QString SelectionFileEnd = QStringLiteral(".POM");
const QString TemporaryPrefix = QStringLiteral("_tymczasowy");
} // namespace

DownloadLayout::DownloadLayout(const QString& downloadFolder)
    : m_folder(downloadFolder.endsWith(QLatin1Char('/')) ? downloadFolder.chopped(1)
                                                         : downloadFolder)
{
}

DownloadLayout DownloadLayout::ofSelectionFile(const QString& selectionFile)
{
    return DownloadLayout(QFileInfo(selectionFile).path());
}

QString DownloadLayout::stationOf(const QString& selectionFile)
{
    // Only the last suffix is removed: "240101-120000_1_A.b.POM" gives "240101-120000_1_A.b".
    return QFileInfo(selectionFile).completeBaseName();
}

QString DownloadLayout::selectionFile(const QString& station) const
{
    return m_folder + QLatin1Char('/') + station + SelectionFileEnd;
}

QString DownloadLayout::stationFolder(const QString& station) const
{
    return m_folder + QLatin1Char('/') + station + StationFolderEnd;
}

QString DownloadLayout::stationBase(const QString& station) const
{
    // For station "N" in folder "D" this is "D/N_SP/N".
    return stationFolder(station) + QLatin1Char('/') + station;
}

QString DownloadLayout::table(const QString& station, TableKind kind) const
{
    return stationBase(station) + tableSuffix(kind);
}

QString DownloadLayout::settingsCopy(const QString& station) const
{
    return stationBase(station) + settingsSuffix();
}

QStringList DownloadLayout::stations() const
{
    QStringList names;
    for (const QString& entry : QDir(m_folder).entryList({selectionFilePattern()}, QDir::Files))
        names << stationOf(entry);
    return names;
}

QString DownloadLayout::temporaryFolder() const
{
    // This is "D/_tymczasowy_SP", and temporaryFile gives "D/_tymczasowy_SP/_tymczasowy" plus the
    // suffix.
    return stationFolder(TemporaryPrefix);
}

QString DownloadLayout::temporaryFile(const QString& suffix) const
{
    return stationBase(TemporaryPrefix) + suffix;
}

QString DownloadLayout::tableSuffix(TableKind kind)
{
    switch (kind) {
    case TableKind::Rms:
        return QStringLiteral(".db");
    case TableKind::Harm:
        return QStringLiteral(".HARM.db");
    case TableKind::Events:
        // Events falls through to the final return, which is also what any value outside the three
        // cases gets.
        break;
    }
    return QStringLiteral(".PRZE.db");
}

QString DownloadLayout::settingsSuffix()
{
    return QStringLiteral(".CONF.ust");
}

QString DownloadLayout::selectionFilePattern()
{
    return QLatin1Char('*') + SelectionFileEnd;
}

QString DownloadLayout::stationFolderPattern()
{
    return QLatin1Char('*') + StationFolderEnd;
}

bool DownloadLayout::isStationFolder(const QString& name)
{
    // The test ignores case.
    return name.endsWith(StationFolderEnd, Qt::CaseInsensitive);
}

bool DownloadLayout::isTemporaryFile(const QString& name)
{
    // A prefix test only, so any suffix after "_tymczasowy" passes.
    return name.startsWith(TemporaryPrefix);
}

bool DownloadLayout::isStationFile(const QString& name)
{
    // ".db" covers ".HARM.db" and ".PRZE.db" too.
    return name.endsWith(QLatin1String(".db")) || name.endsWith(QLatin1String(".db-journal")) ||
           name.endsWith(settingsSuffix());
}

} // namespace kapstat::download
