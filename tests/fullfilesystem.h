#pragma once

// A nearly full file system for tests of a full disk: a small tmpfs mounted for the test where
// the test may mount one (as root with the right to mount, checked at run time), holding a
// filler that leaves a few kilobytes free. Where it cannot be mounted, tests fall back on
// /dev/full, which fails every write with "no space left".
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FullFileSystem
{
public:
    static constexpr int FreeBytes = 4096;

    FullFileSystem()
    {
        if (!m_dir.isValid() ||
            !run(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", m_dir.path()}))
            return;
        m_mounted = true;
        QFile filler(path(QStringLiteral("wypelnienie")));
        if (filler.open(QIODevice::WriteOnly))
            filler.write(QByteArray(64 * 1024 - FreeBytes, 'x'));
    }

    ~FullFileSystem()
    {
        if (m_mounted)
            run(QStringLiteral("umount"), {"-l", m_dir.path()});
    }

    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    // A file on it; /dev/full when none could be mounted.
    QString path(const QString& name) const
    {
        return m_mounted ? m_dir.filePath(name) : QStringLiteral("/dev/full");
    }
    // The files on it, the filler included.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    // Quietly: a refused mount is an expected answer, not a failure.
    static bool run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
};
