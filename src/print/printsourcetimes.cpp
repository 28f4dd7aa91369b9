/*
 * Looks up the print selection's source table in the browse state and asks it for record times
 * under the current filter.
 */
#include "print/printsourcetimes.h"

#include "browse/browsestate.h"

namespace kapstat::print {

std::optional<browse::RecordTimes> printSourceTimes(const browse::BrowseState& state)
{
    browse::BrowseTable* table = state.table(state.printSelection().source());
    return table ? table->recordTimes(state.filter()) : std::nullopt;
}

} // namespace kapstat::print
