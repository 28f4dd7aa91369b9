#pragma once

#include <QString>

namespace kapstat::common {

// Why a file operation failed, in the program's words for the failures users meet (a full disk,
// no permission, a missing file) and as the system words the others; errorNumber is errno.
QString fileErrorReason(int errorNumber);

} // namespace kapstat::common
