#pragma once

#include <QString>
#include <QStringList>

namespace kapstat::common {

// The files no output may replace: those of the open measurement database. A path names one of
// them when it leads to the same file on disk (device and inode), so neither a symbolic link, nor
// "..", nor a second hard link gets an output past the guard.
class GuardedFiles
{
public:
    // Guards these files from now on, in place of those guarded before.
    void guard(QStringList paths) { m_paths = std::move(paths); }
    void clear() { m_paths.clear(); }
    const QStringList& paths() const { return m_paths; }

    bool contains(const QString& path) const;

    // Nothing guarded: for outputs written while no database is open.
    static const GuardedFiles& none();

private:
    QStringList m_paths;
};

} // namespace kapstat::common
