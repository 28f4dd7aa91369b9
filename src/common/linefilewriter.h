#pragma once

#include "common/guardedfiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

namespace kapstat::common {

class OutputFile;

// A text file written line by line through a large buffer, each line ended by CR LF (or the line
// end given), so that
// files of millions of lines cost neither memory nor a system call per line. The file is written
// whole or not at all (OutputFile): the first failure stops the writing and is kept as a Polish
// message naming the file and the reason, and whatever stood at the path before stays.
class LineFileWriter
{
public:
    explicit LineFileWriter(QByteArray lineEnd = QByteArrayLiteral("\r\n"));
    LineFileWriter(const LineFileWriter&) = delete;
    LineFileWriter& operator=(const LineFileWriter&) = delete;
    ~LineFileWriter();

    // Starts the file; a file of the open database is refused.
    bool open(const QString& path, const GuardedFiles& guarded = GuardedFiles::none());
    // The line's bytes, already in the file's code page, without the line end.
    void writeLine(QByteArrayView line);
    // Writes what is buffered and puts the file in place; false when anything failed.
    bool close();
    // Drops the file: what stood at the path stays.
    void discard();

    bool failed() const;
    QString errorText() const;
    QString path() const;

private:
    void flush();

    QByteArray m_lineEnd;
    std::unique_ptr<OutputFile> m_file;
    QByteArray m_buffer;
};

} // namespace kapstat::common
