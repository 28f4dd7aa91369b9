#pragma once

#include <QString>

namespace kapstat::common {

// Why a file could not be created or written, from the system's error number, in the program's
// language for the failures users meet ("brak miejsca na dysku"); others as the system words them.
QString fileErrorReason(int errorNumber);

// The messages naming the file and the reason: "Nie można utworzyć pliku „…”: …." and
// "Nie można zapisać pliku „…”: …."
QString fileNotCreated(const QString& path, const QString& reason);
QString fileNotWritten(const QString& path, const QString& reason);

} // namespace kapstat::common
