#include "common/fileerror.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace kapstat::common {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("kapstat::common::FileError", text);
}

} // namespace

QString fileErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return tr("brak miejsca na dysku");
    case EDQUOT:
        return tr("przekroczony przydział miejsca na dysku");
    case EACCES:
    case EPERM:
        return tr("brak uprawnień");
    case EROFS:
        return tr("nośnik jest tylko do odczytu");
    case ENOENT:
        return tr("plik nie istnieje");
    case ENOTDIR:
        return tr("folder nie istnieje");
    case EISDIR:
        return tr("to jest folder");
    case ENAMETOOLONG:
        return tr("za długa nazwa");
    case EIO:
        return tr("błąd wejścia/wyjścia");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

} // namespace kapstat::common
