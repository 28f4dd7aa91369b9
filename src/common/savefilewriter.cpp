#include "common/savefilewriter.h"

#include "common/fileerror.h"

#include <QFileInfo>
#include <cerrno>

namespace kapstat::common {

namespace {

constexpr qsizetype BufferSize = 1 << 20;

} // namespace

bool SaveFileWriter::open(const QString& path)
{
    m_path = path;
    m_error.clear();
    m_buffer.resize(0);
    m_buffer.reserve(BufferSize + 4096);
    m_file.emplace(path);
    // QSaveFile refuses a folder without saying why in the system's words.
    if (QFileInfo(path).isDir()) {
        m_error = fileNotCreated(path, fileErrorReason(EISDIR));
        m_file.reset();
        return false;
    }
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = fileNotCreated(path, reason(errno));
        m_file.reset();
        return false;
    }
    return true;
}

void SaveFileWriter::write(QByteArrayView bytes)
{
    if (failed() || !m_file)
        return;
    m_buffer.append(bytes);
    if (m_buffer.size() >= BufferSize)
        flush();
}

bool SaveFileWriter::commit()
{
    if (!m_file)
        return false;
    flush();
    errno = 0;
    if (!failed() && !m_file->commit())
        m_error = fileNotWritten(m_path, reason(errno));
    m_file.reset(); // an uncommitted QSaveFile removes its temporary file
    return !failed();
}

void SaveFileWriter::cancel()
{
    m_file.reset();
    m_buffer.resize(0);
}

void SaveFileWriter::flush()
{
    if (failed() || m_buffer.isEmpty())
        return;
    errno = 0;
    if (m_file->write(m_buffer) != m_buffer.size())
        m_error = fileNotWritten(m_path, reason(errno));
    m_buffer.resize(0);
}

QString SaveFileWriter::reason(int errorNumber) const
{
    return errorNumber != 0 ? fileErrorReason(errorNumber) : m_file->errorString();
}

} // namespace kapstat::common
