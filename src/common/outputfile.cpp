#include "common/outputfile.h"

#include "common/fileerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace kapstat::common {

namespace {

QString openFailure()
{
    return OutputFile::tr("Nie można utworzyć pliku „%1”: %2.");
}

QString writeFailureText()
{
    return OutputFile::tr("Nie można zapisać pliku „%1”: %2.");
}

// errno as the failed call left it, or the nearest to the file's own error when it left none.
int errorNumberAfter(const QFileDevice& file)
{
    if (errno != 0)
        return errno;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return ENOSPC;
    case QFileDevice::PermissionsError:
        return EACCES;
    default:
        return EIO;
    }
}

} // namespace

OutputFile::OutputFile(QString path, const GuardedFiles& guarded)
    : m_path(std::move(path)), m_guarded(guarded)
{
}

OutputFile::~OutputFile() = default;

QString OutputFile::writeFailure(const QString& path, const QString& reason)
{
    return writeFailureText().arg(QDir::toNativeSeparators(path), reason);
}

bool OutputFile::create()
{
    m_error.clear();
    if (m_guarded.contains(m_path)) {
        m_error = writeFailure(m_path, tr("to jeden z plików otwartego zbioru pomiarów"));
        return false;
    }
    const QFileInfo target(m_path);
    if (target.isDir()) {
        fail(openFailure(), EISDIR);
        return false;
    }
    if (target.exists() && !target.isWritable()) {
        fail(openFailure(), EACCES);
        return false;
    }
    // Only a regular file can be replaced by another; a device is written in place.
    if (target.exists() && !target.isFile())
        m_file = std::make_unique<QFile>(m_path);
    else
        m_file = std::make_unique<QSaveFile>(m_path);
    // Unbuffered: each write reaches the system at once, and its failure with it.
    constexpr auto mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    errno = 0;
    if (!m_file->open(mode)) {
        fail(openFailure(), errorNumberAfter(*m_file));
        m_file.reset();
        return false;
    }
    return QIODevice::open(mode);
}

bool OutputFile::commit()
{
    if (!m_file)
        return false;
    QIODevice::close();
    auto* replacing = qobject_cast<QSaveFile*>(m_file.get());
    bool written = !failed();
    if (written) {
        errno = 0;
        if (replacing) {
            written = replacing->commit();
        } else {
            m_file->close();
            written = m_file->error() == QFileDevice::NoError;
        }
        if (!written)
            fail(writeFailureText(), errorNumberAfter(*m_file));
    }
    m_file.reset(); // an uncommitted temporary file is removed with it
    return written;
}

qint64 OutputFile::readData(char* /*data*/, qint64 /*size*/)
{
    return -1;
}

qint64 OutputFile::writeData(const char* data, qint64 size)
{
    if (failed() || !m_file)
        return -1;
    errno = 0;
    const qint64 written = m_file->write(data, size);
    if (written != size) {
        fail(writeFailureText(), errorNumberAfter(*m_file));
        return -1;
    }
    return written;
}

void OutputFile::fail(const QString& message, int errorNumber)
{
    if (!failed())
        m_error = message.arg(QDir::toNativeSeparators(m_path), reason(errorNumber));
}

QString OutputFile::reason(int errorNumber) const
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return tr("brak uprawnień do zapisu");
    case ENOENT:
    case ENOTDIR:
        // Some folders exist but take no new files (/proc, /sys).
        return QFileInfo(m_path).absoluteDir().exists()
                   ? tr("w tym folderze nie można tworzyć plików")
                   : tr("folder nie istnieje");
    default:
        return fileErrorReason(errorNumber);
    }
}

} // namespace kapstat::common
