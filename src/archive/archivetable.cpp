/*
 * Describes the three archive tables of measurements and derives from the download tables' field
 * lists what each holds: the fields copied, their SQL types and the CREATE TABLE statement the
 * first migration runs. Lookups go through of(), which indexes a fixed array by the kind, and
 * kinds(), which lists the three kinds in that same order.
 */
#include "archive/archivetable.h"

#include "download/sqlitedatabase.h"

namespace kapstat::archive {

using download::FieldType;
using download::MeasurementTables;
using download::TableKind;

const ArchiveTable& ArchiveTable::of(TableKind kind)
{
    // In the order of TableKind.
    static const ArchiveTable tables[]{
        {TableKind::Rms, QStringLiteral("kapstat.rms"), {"nrst", "dic"}},
        {TableKind::Harm, QStringLiteral("kapstat.harm"), {"nrst", "dic", "faza"}},
        {TableKind::Events, QStringLiteral("kapstat.events"), {"nrst", "dic"}},
    };
    // The enum's value is the array index, so Rms, Harm and Events must stay 0, 1 and 2 in
    // TableKind's order.
    return tables[static_cast<int>(kind)];
}

const QList<TableKind>& ArchiveTable::kinds()
{
    static const QList<TableKind> all{TableKind::Rms, TableKind::Harm, TableKind::Events};
    return all;
}

QString ArchiveTable::quoted(const QString& identifier)
{
    // The standard's quoting, which PostgreSQL reads as SQLite does.
    return download::SqliteDatabase::quoted(identifier);
}

QString ArchiveTable::quotedName() const
{
    // Each part is quoted on its own, since quoting the whole name would make a single identifier
    // with the dot inside it.
    return quoted(name.section(QLatin1Char('.'), 0, 0)) + QLatin1Char('.') +
           quoted(name.section(QLatin1Char('.'), 1));
}

QStringList ArchiveTable::archivedFields(TableKind kind)
{
    // An all-true selection, one flag per name, asks the definition for every field of the kind
    // before the auto-increment field is dropped.
    const std::vector<bool> all(MeasurementTables::nameList(kind).size(), true);
    QStringList fields;
    for (const download::FieldDefinition& field : MeasurementTables::definition(kind, all).fields)
        if (field.type != FieldType::AutoInc)
            fields << field.name;
    return fields;
}

QString ArchiveTable::sqlTypeOf(const QString& fieldName)
{
    switch (MeasurementTables::typeForName(fieldName)) {
    case FieldType::Bytes:
        return QStringLiteral("bytea");
    case FieldType::Integer:
        return QStringLiteral("integer");
    // Every other field type, floats among them, becomes double precision.
    default:
        return QStringLiteral("double precision");
    }
}

QString ArchiveTable::createStatement() const
{
    QStringList columns{QStringLiteral("place_id integer NOT NULL REFERENCES kapstat.places"),
                        QStringLiteral("download_id integer NOT NULL REFERENCES kapstat.downloads"),
                        QStringLiteral("nr integer"), QStringLiteral("nrst smallint NOT NULL"),
                        QStringLiteral("dic timestamp NOT NULL")};
    if (kind != TableKind::Events)
        columns << QStringLiteral("war integer NOT NULL");
    if (kind == TableKind::Harm)
        columns << QStringLiteral("faza text NOT NULL");
    for (const QString& field : MeasurementTables::nameList(kind))
        columns << columnOf(field) + QLatin1Char(' ') + sqlTypeOf(field);
    // The key is the place followed by the table's key columns; for harmonics that is place_id,
    // nrst, dic, faza.
    columns
        << QStringLiteral("PRIMARY KEY (place_id, %1)").arg(keyColumns.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
        .arg(name, columns.join(QStringLiteral(",\n  ")));
}

} // namespace kapstat::archive
