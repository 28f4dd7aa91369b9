#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <optional>

namespace kapstat::common {

// A file written whole or not at all: the bytes go to a temporary file beside it, which takes the
// file's place only when everything was written, so a failed or stopped writing leaves an
// existing file as it was. Writes gather in a large buffer, so files of millions of lines cost
// neither memory nor a system call per line. The first failure is kept as a Polish message
// naming the file and the reason.
class SaveFileWriter
{
public:
    SaveFileWriter() = default;
    SaveFileWriter(const SaveFileWriter&) = delete;
    SaveFileWriter& operator=(const SaveFileWriter&) = delete;

    bool open(const QString& path);
    void write(QByteArrayView bytes);
    // Writes what is buffered and puts the file in place; false when anything failed (the file
    // is then left as it was).
    bool commit();
    // Gives the writing up; the file stays as it was before open.
    void cancel();

    bool failed() const { return !m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    QString path() const { return m_path; }

private:
    void flush();
    // The reason from the error number the failing call left, or as Qt words it.
    QString reason(int errorNumber) const;

    QString m_path;
    std::optional<QSaveFile> m_file;
    QByteArray m_buffer;
    QString m_error;
};

} // namespace kapstat::common
