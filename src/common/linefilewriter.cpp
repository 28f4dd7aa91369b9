#include "common/linefilewriter.h"

#include "common/outputfile.h"

namespace kapstat::common {

namespace {
constexpr qsizetype BufferSize = 1 << 20;
}

LineFileWriter::LineFileWriter(QByteArray lineEnd) : m_lineEnd(std::move(lineEnd)) {}

LineFileWriter::~LineFileWriter() = default;

bool LineFileWriter::open(const QString& path, const GuardedFiles& guarded)
{
    m_buffer.resize(0);
    m_buffer.reserve(BufferSize + 4096);
    m_file = std::make_unique<OutputFile>(path, guarded);
    return m_file->create();
}

void LineFileWriter::writeLine(QByteArrayView line)
{
    if (failed())
        return;
    m_buffer.append(line);
    m_buffer.append(m_lineEnd);
    if (m_buffer.size() >= BufferSize)
        flush();
}

bool LineFileWriter::close()
{
    if (!m_file)
        return false;
    flush();
    return m_file->commit();
}

void LineFileWriter::discard()
{
    m_file.reset();
    m_buffer.resize(0);
}

bool LineFileWriter::failed() const
{
    return m_file && m_file->failed();
}

QString LineFileWriter::errorText() const
{
    return m_file ? m_file->errorText() : QString();
}

QString LineFileWriter::path() const
{
    return m_file ? m_file->path() : QString();
}

void LineFileWriter::flush()
{
    if (!failed() && !m_buffer.isEmpty())
        m_file->write(m_buffer);
    m_buffer.resize(0);
}

} // namespace kapstat::common
