#pragma once

#include <QString>

namespace kapstat::common {

// Text read from a file made fit to show: every control character, and every byte that did not
// decode, becomes '?', so that a damaged file can neither move the cursor of a terminal nor
// break the lines of a report.
QString printableText(QString text);

} // namespace kapstat::common
