#include "common/guardedfiles.h"

#include <QFile>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace kapstat::common {

namespace {

// The file a path leads to, following symbolic links; nullopt when there is none.
std::optional<std::pair<dev_t, ino_t>> identity(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return std::make_pair(status.st_dev, status.st_ino);
}

} // namespace

bool GuardedFiles::contains(const QString& path) const
{
    if (m_paths.isEmpty())
        return false;
    // Compared when asked, not when guarded: a file replaced since then is the one that counts.
    const auto output = identity(path);
    if (!output)
        return false;
    for (const QString& guarded : m_paths)
        if (identity(guarded) == output)
            return true;
    return false;
}

const GuardedFiles& GuardedFiles::none()
{
    static const GuardedFiles nothing;
    return nothing;
}

} // namespace kapstat::common
