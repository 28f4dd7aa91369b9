#pragma once

#include "download/measurementtables.h"

#include <QString>
#include <QStringList>

namespace kapstat::archive {

// How one kind of measurement table lies in the archive: kapstat.rms, kapstat.harm and
// kapstat.events, with the download table's fields as lower-case columns (nrst, dic, ul1sr …) so
// that a team's SQL tools need no quoting, keyed by place, recorder, station, time and, for
// harmonics, phase.
struct ArchiveTable
{
    download::TableKind kind;
    QString name;           // "kapstat.rms"
    QStringList keyColumns; // within a place and recorder: nrst, dic [, faza]

    static const ArchiveTable& of(download::TableKind kind);
    static const QList<download::TableKind>& kinds();

    // The column of a download table's field.
    static QString columnOf(const QString& fieldName) { return fieldName.toLower(); }
    // An identifier as a statement names it: quoted, so that no name is ever read as SQL.
    static QString quoted(const QString& identifier);
    // The table's name, each part quoted: "kapstat"."rms".
    QString quotedName() const;
    // The fields of the kind's download table the archive keeps (all but NrRz), in field order.
    static QStringList archivedFields(download::TableKind kind);
    // The SQL type of a measurement field: double precision, integer or bytea.
    static QString sqlTypeOf(const QString& fieldName);
    // CREATE TABLE of the kind with every measurement column of its name list, as the first
    // migration makes it (the second drops its references).
    QString createStatement() const;
};

} // namespace kapstat::archive
