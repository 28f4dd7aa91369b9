/*
 * Gives each download a folder of its own under the database folder, named from the download time
 * and serial digits with a suffix when the name is taken. While the download runs, the folder
 * holds a temporary subfolder and an exclusive flock on a descriptor of the folder. The lock ends
 * when the descriptor closes or the process dies. Callers use create, then complete on success;
 * destroying an uncompleted object deletes the folder. The static scans use the same two signs:
 * with no temporary folder a download has ended, and a temporary folder that can be locked belongs
 * to a killed download.
 */
#include "download/downloadfolders.h"

#include "common/datetimetext.h"
#include "common/fileerror.h"
#include "download/downloadlayout.h"
#include "download/measurementtables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace kapstat::download {

namespace {

// More downloads in one second from recorders of the same serial digits than anyone makes.
constexpr int MostCopies = 1000;

QString creationFailure(const QString& folder, int errorNumber)
{
    // The folder is shown with native separators and the reason comes from the errno value passed
    // in.
    return DownloadFolders::tr(
               "Nie można utworzyć bazy danych w folderze %1: %2. Odbiór danych niemożliwy.")
        .arg(QDir::toNativeSeparators(folder), common::fileErrorReason(errorNumber));
}

QByteArray pathBytes(const QString& path)
{
    return QFile::encodeName(path);
}

// The folder locked for this process, or -1 when another holds it (or it cannot be opened).
int lockFolder(const QString& folder)
{
    // O_DIRECTORY refuses a path that is not a folder. LOCK_NB makes a lock held elsewhere fail at
    // once instead of waiting.
    const int descriptor =
        ::open(pathBytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        // close may overwrite errno, so the flock error is restored for the caller's message.
        errno = error;
        return -1;
    }
    // When open itself fails this is -1, with open's errno left in place.
    return descriptor;
}

// "yymmdd-hhnnss_" and the serial digits, then "_2", "_3", … for further downloads in the same
// second.
const QRegularExpression& downloadFolderForm()
{
    // The non-greedy middle leaves a trailing "_digits" to the third group.
    // "240101-120000_1234567_2" gives "240101-120000", "1234567" and "2". Without a suffix the
    // third group is empty.
    static const QRegularExpression form(QStringLiteral("^(\\d{6}-\\d{6})_(.*?)(?:_(\\d+))?$"));
    return form;
}

// True when every entry of the folder is a file whose name passes the test.
bool holdsOnlyFiles(const QDir& folder, const std::function<bool(const QString&)>& isOwn)
{
    // The first list counts every entry, folders included, and the second counts files only. Equal
    // sizes mean there is no subfolder or other non-file entry.
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    return entries.size() == files.size() && std::all_of(files.begin(), files.end(), isOwn);
}

// A download that never wrote an entry holds nothing anyone can open: its station folders go.
void removeUnenteredStations(const QDir& download)
{
    // Any selection file means an entry was written, so the station folders stay.
    if (!DownloadLayout(download.path()).stations().isEmpty())
        return;
    for (const QString& station : download.entryList({DownloadLayout::stationFolderPattern()},
                                                     QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir folder(download.filePath(station));
        // A station folder is removed only when it holds nothing but tables, their journals and
        // settings copies.
        if (holdsOnlyFiles(folder, DownloadLayout::isStationFile))
            folder.removeRecursively();
    }
}

} // namespace

// Takes over the locked descriptor; only create calls this.
DownloadFolders::DownloadFolders(QString downloadFolder, int lock)
    : m_download(std::move(downloadFolder)), m_lock(lock)
{
}

DownloadFolders::~DownloadFolders()
{
    // Removed while still locked, so that no other download takes it for abandoned half-way.
    if (!m_completed)
        QDir(m_download).removeRecursively();
    // complete already closed the lock and set it to -1.
    if (m_lock >= 0)
        ::close(m_lock);
}

std::unique_ptr<DownloadFolders> DownloadFolders::create(const QString& databaseFolder,
                                                         const QDateTime& downloadTime,
                                                         const QString& serialNumber,
                                                         QString* error)
{
    // Normalised to forward slashes with one trailing '/', so the folder names below can be
    // appended directly.
    QString base = QDir::fromNativeSeparators(databaseFolder);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // Cleared so that a failed mkpath that sets no errno is reported as EIO.
    errno = 0;
    if (!QDir().mkpath(base)) {
        *error = creationFailure(base, errno != 0 ? errno : EIO);
        return nullptr;
    }
    // Runs before the new folder exists, so the new folder cannot be mistaken for a leftover.
    removeAbandoned(base);
    const QString name =
        base + timeText(downloadTime) + QLatin1Char('_') + serialDigits(serialNumber);
    // Copy 1 is the bare name, for example "240101-120000_1234567/", and copy 2 is "…_1234567_2/".
    // After 1000 taken names the call gives up with EEXIST.
    for (int copy = 1; copy <= MostCopies; ++copy) {
        const QString folder =
            (copy == 1 ? name : name + QLatin1Char('_') + QString::number(copy)) + QLatin1Char('/');
        // mkdir fails when the folder exists: two downloads never share one.
        if (::mkdir(pathBytes(folder).constData(), 0777) != 0) {
            if (errno == EEXIST)
                continue;
            *error = creationFailure(folder, errno);
            return nullptr;
        }
        // The object owns the folder before the remaining checks. Returning nullptr destroys it,
        // and since it is not completed, the new folder is deleted again.
        const int lock = lockFolder(folder);
        std::unique_ptr<DownloadFolders> made(new DownloadFolders(folder, lock));
        if (lock < 0 || ::mkdir(pathBytes(made->temporaryFolder()).constData(), 0777) != 0) {
            *error = creationFailure(folder, errno);
            return nullptr;
        }
        return made;
    }
    *error = creationFailure(name, EEXIST);
    return nullptr;
}

QString DownloadFolders::stationName(const QDateTime& firstRecord, int station,
                                     const QString& description)
{
    // For example, "240101-120000" with station 3 and description "X" gives "240101-120000_3_X".
    return timeText(firstRecord) + QLatin1Char('_') + QString::number(station) + QLatin1Char('_') +
           sanitizeFileName(description);
}

void DownloadFolders::complete()
{
    // The temporary folder goes while the lock is still held. After the lock is released,
    // finishedDownloads lists the folder as ended and removeAbandoned skips it.
    QDir(temporaryFolder()).removeRecursively();
    m_completed = true;
    ::close(m_lock);
    m_lock = -1;
}

QString DownloadFolders::timeText(const QDateTime& moment)
{
    // Two-digit year, in whatever time spec the QDateTime carries.
    return moment.toString(QStringLiteral("yyMMdd-hhmmss"));
}

bool DownloadFolders::isFolderName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^\\d{6}-\\d{6}_"));
    // Any character sanitizeFileName would change rejects the name.
    return form.match(name).hasMatch() && sanitizeFileName(name) == name;
}

// Sanitised, since they come from the line.
QString DownloadFolders::serialDigits(const QString& serialNumber)
{
    // mid(11, 3) is characters 12–14 and mid(15, 4) is characters 16–19. A shorter serial number
    // yields fewer or no digits.
    return sanitizeFileName(serialNumber.mid(11, 3) + serialNumber.mid(15, 4));
}

QStringList DownloadFolders::finishedDownloads(const QString& databaseFolder)
{
    struct Found
    {
        QString time;
        int repeat;
        QString name;
    };
    std::vector<Found> found;
    const QDir base(databaseFolder);
    for (const QString& name : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = downloadFolderForm().match(name);
        // A download that runs, or was killed, holds its temporary folder.
        if (match.hasMatch() &&
            !QFileInfo::exists(DownloadLayout(base.filePath(name)).temporaryFolder()))
            found.push_back({match.captured(1), qMax(match.captured(3).toInt(), 1), name});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // The time text "yymmdd-hhmmss" orders chronologically within one century. The repeat
        // number is compared as a number, so _10 follows _9.
        return std::tie(a.time, a.repeat) < std::tie(b.time, b.repeat);
    });
    QStringList names;
    for (const Found& f : found)
        names << f.name;
    return names;
}

QString DownloadFolders::serialDigitsIn(const QString& folderName)
{
    // This is empty when the name does not have the download form.
    return downloadFolderForm().match(folderName).captured(2);
}

int DownloadFolders::removeAbandoned(const QString& databaseFolder)
{
    const QDir base(databaseFolder);
    int removed = 0;
    for (const QString& name : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Names outside the download form, including "..", are never touched.
        if (!isFolderName(name))
            continue;
        const QDir download(base.filePath(name));
        const QDir temporary(DownloadLayout(download.path()).temporaryFolder());
        // With no temporary folder the download has ended, so the folder is left alone.
        if (!temporary.exists())
            continue;
        // A download that runs holds its folder locked; a killed one's lock died with it.
        const int lock = lockFolder(download.path());
        // The lock fails while the download still runs, or when the folder cannot be opened.
        if (lock < 0)
            continue;
        // Anything else in the temporary folder, whether a subfolder or a foreign file, leaves the
        // whole download as it is.
        if (holdsOnlyFiles(temporary, DownloadLayout::isTemporaryFile)) {
            QDir(temporary).removeRecursively();
            removeUnenteredStations(download);
            // rmdir fails quietly while entries remain, so a download with selection files or
            // foreign files keeps its folder.
            base.rmdir(name); // only when nothing else is left in it
            ++removed;
        }
        ::close(lock);
    }
    return removed;
}

QStringList downloadInformation(const QString& totalMemory, const QString& calibrationDate,
                                const QString& serialNumber, const QDateTime& downloadTime,
                                const QString& recordCount, const QString& eventCount)
{
    // The order is fixed: memory, calibration date, serial number, download time, record count,
    // event count.
    return {totalMemory,  calibrationDate,
            serialNumber, common::DateTimeText::dateTime(downloadTime),
            recordCount,  eventCount};
}

bool prepareEmptyFolder(const QString& path)
{
    QDir dir(path);
    // mkdir, not mkpath, so a missing parent makes this fail.
    if (!dir.exists() && !QDir().mkdir(path))
        return false;
    bool ok = true;
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        ok = dir.remove(file) && ok;
    return ok;
}

bool copyReplacing(const QString& source, const QString& target)
{
    // QFile::copy does not overwrite an existing file, so the target goes first. A failed removal
    // shows up as a failed copy.
    QFile::remove(target);
    return QFile::copy(source, target);
}

} // namespace kapstat::download
