/*
 * Fills a ReportHeader from the browse state, its selection and its norm, together with the record
 * count the caller passes in.
 */
#include "norm/reportheader.h"

#include "browse/browsestate.h"

namespace kapstat::norm {

namespace {

constexpr int PlaceLength = 100;

} // namespace

ReportHeader ReportHeader::of(const browse::BrowseState& state, qint64 recordCount)
{
    const browse::SelectionFile& selection = state.selection();
    const browse::NormParameterSet& norm = state.norm();
    ReportHeader header;
    header.system = state.system();
    header.serialNumber = selection.serialNumber();
    header.received = selection.received();
    // The place is cut to its first 100 characters; a shorter place is kept whole.
    header.place = selection.place.left(PlaceLength);
    header.nominalVoltage = state.nominalVoltage();
    // Stations are numbered from 1. A number outside 1..StationCount leaves the ratios at their
    // defaults instead of indexing the norm's station list.
    if (selection.station >= 1 && selection.station <= config::StationCount)
        header.ratios = norm.stations[selection.station - 1];
    header.firstMeasurement = state.firstMeasurement();
    header.lastMeasurement = state.lastMeasurement();
    header.averagingMinutes = norm.averagingMinutes;
    header.recordCount = recordCount;
    return header;
}

} // namespace kapstat::norm
