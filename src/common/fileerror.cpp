#include "common/fileerror.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace kapstat::common {

namespace {

// The context of the reasons' texts.
struct FileError
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::common::FileError)
};

} // namespace

QString fileErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return FileError::tr("brak miejsca na dysku");
    case EDQUOT:
        return FileError::tr("przekroczony przydział miejsca na dysku");
    case EACCES:
    case EPERM:
        return FileError::tr("brak uprawnień");
    case EROFS:
        return FileError::tr("nośnik jest tylko do odczytu");
    case ENOENT:
        return FileError::tr("plik nie istnieje");
    case ENOTDIR:
        return FileError::tr("folder nie istnieje");
    case EISDIR:
        return FileError::tr("to jest folder");
    case ENAMETOOLONG:
        return FileError::tr("za długa nazwa");
    case EIO:
        return FileError::tr("błąd wejścia/wyjścia");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

} // namespace kapstat::common
