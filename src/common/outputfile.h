#pragma once

#include "common/guardedfiles.h"

#include <QIODevice>
#include <QString>
#include <memory>

class QFileDevice;

namespace kapstat::common {

// A file the user chose, written whole or not at all. The bytes go to a temporary file in the
// same folder that replaces the target only when everything was written (QSaveFile), so a failed
// write never leaves half a file in place of a good one; a device or a pipe (/dev/full, a named
// pipe) is written as it is. A file of the open database is refused. The first failure stops the
// writing and is kept as a Polish message naming the file and the reason.
class OutputFile : public QIODevice
{
    Q_OBJECT

public:
    explicit OutputFile(QString path, const GuardedFiles& guarded = GuardedFiles::none());
    ~OutputFile() override; // an uncommitted file is discarded

    // Refuses a guarded file, then opens the temporary file for writing.
    bool create();
    // Puts what was written in place of the target; after any failure the target stays as it
    // was and the temporary file goes.
    bool commit();

    bool failed() const { return !m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    QString path() const { return m_path; }

    bool isSequential() const override { return true; }

    // The message of a file that cannot be written, for writers that fail before they write.
    static QString writeFailure(const QString& path, const QString& reason);

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(const QString& message, int errorNumber);
    QString reason(int errorNumber) const;

    QString m_path;
    const GuardedFiles& m_guarded;
    std::unique_ptr<QFileDevice> m_file;
    QString m_error;
};

} // namespace kapstat::common
