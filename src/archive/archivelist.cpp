/*
 * Reads every archived download with its place and recorder in one query, then groups the rows
 * into places in the query's order.
 */
#include "archive/archivelist.h"

#include "archive/pgconnection.h"

namespace kapstat::archive {

std::optional<QList<ArchivedPlace>> listArchive(PgConnection& db, QString* error)
{
    // Within a place, downloads without a first record come last and d.id breaks ties. pushed_at
    // is formatted by the server, so the text carries its offset.
    const PgResult rows = db.exec(QStringLiteral(
        "SELECT p.name, d.folder, d.station, r.serial_number, d.first_record, d.last_record, "
        "d.records, d.harmonics, d.events, "
        "to_char(d.pushed_at, 'YYYY-MM-DD\"T\"HH24:MI:SSOF'), d.pushed_by "
        "FROM kapstat.downloads d JOIN kapstat.places p ON p.id = d.place_id "
        "JOIN kapstat.recorders r ON r.id = d.recorder_id "
        "ORDER BY p.name, d.first_record NULLS LAST, d.id"));
    if (!rows.ok()) {
        *error = db.errorText();
        return std::nullopt;
    }
    QList<ArchivedPlace> places;
    for (int row = 0; row < rows.rows(); ++row) {
        // A place begins whenever the name differs from the previous row's, which depends on the
        // ORDER BY keeping a place's rows together.
        if (places.isEmpty() || places.last().name != rows.text(row, 0))
            places.append({rows.text(row, 0), {}});
        places.last().downloads.append(
            {rows.text(row, 1), int(rows.integer(row, 2)), rows.text(row, 3), rows.text(row, 4),
             rows.text(row, 5), rows.integer(row, 6), rows.integer(row, 7), rows.integer(row, 8),
             rows.text(row, 9), rows.text(row, 10)});
    }
    return places;
}

} // namespace kapstat::archive
