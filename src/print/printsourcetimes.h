#pragma once

#include "browse/browsetable.h"

#include <optional>

namespace kapstat::browse {
class BrowseState;
}

namespace kapstat::print {

// The times of the first and the last record of the print source, in the table's order under
// the record filter; nullopt when the source is not open or shows no record.
std::optional<browse::RecordTimes> printSourceTimes(const browse::BrowseState& state);

} // namespace kapstat::print
