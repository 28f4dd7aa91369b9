/*
 * Keeps one table, named TableName, in an SQLite file and gives it a cursor-like interface.
 * create() replaces the file with a fresh table built from a TableDefinition. open() reads the
 * column list back from the file, prepares one INSERT for all columns and moves to the first row.
 * Each move runs a fresh query by rowid, and the current row is a copy kept in m_row along with
 * its rowid. Writes go through a buffer: append() or edit() starts it, setField() fills it with
 * values converted to the column's type, and post() inserts or updates it.
 */
#include "download/tablestore.h"

#include "common/datetimetext.h"
#include "common/printabletext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <sqlite3.h>

namespace kapstat::download {

namespace {

// Builds one column clause. For example, a String field named Nazwa of size 20 becomes "Nazwa"
// VARCHAR(20) CHECK(length("Nazwa") <= 20); the CHECK is there because SQLite does not enforce the
// VARCHAR length itself.
QString columnSql(const FieldDefinition& field, bool primary)
{
    QString sql = SqliteDatabase::quoted(field.name) + QLatin1Char(' ');
    switch (field.type) {
    case FieldType::Integer:
        sql += QStringLiteral("INTEGER");
        break;
    case FieldType::Float:
        sql += QStringLiteral("REAL");
        break;
    case FieldType::DateTime:
        sql += QStringLiteral("DATETIME");
        break;
    case FieldType::String:
        sql += QStringLiteral("VARCHAR(%1) CHECK(length(%2) <= %1)")
                   .arg(field.size)
                   .arg(SqliteDatabase::quoted(field.name));
        break;
    case FieldType::AutoInc:
        // AutoInc returns at once: SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY, and
        // the NOT NULL and key clauses below do not apply to it.
        return sql + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Bytes:
        sql += QStringLiteral("BLOB");
        break;
    }
    if (field.required)
        sql += QStringLiteral(" NOT NULL");
    if (primary)
        sql += QStringLiteral(" PRIMARY KEY");
    return sql;
}

std::optional<FieldDefinition> fieldFromDeclaration(const QString& name, QString type, bool notNull,
                                                    bool autoInc)
{
    type = type.toUpper();
    FieldDefinition field{name, FieldType::Float, notNull, 0};
    if (autoInc)
        field.type = FieldType::AutoInc;
    else if (type == QLatin1String("INTEGER"))
        field.type = FieldType::Integer;
    else if (type == QLatin1String("REAL"))
        field.type = FieldType::Float;
    else if (type == QLatin1String("DATETIME"))
        field.type = FieldType::DateTime;
    else if (type == QLatin1String("BLOB"))
        field.type = FieldType::Bytes;
    else if (type.startsWith(QLatin1String("VARCHAR("))) {
        field.type = FieldType::String;
        // For VARCHAR(20), the text after the eight-character prefix, less its closing
        // parenthesis, gives a size of 20.
        field.size = type.mid(8).chopped(1).toInt();
    } else
        return std::nullopt;
    return field;
}

QString allColumns(const QList<FieldDefinition>& fields)
{
    QStringList names;
    for (const FieldDefinition& field : fields)
        names << SqliteDatabase::quoted(field.name);
    return names.join(QLatin1Char(','));
}

} // namespace

bool TableStore::create(const QString& path, const TableDefinition& definition, QString* error,
                        StationIndex index)
{
    // Any existing file is removed first so that the table is made in a new file. The result of
    // the removal is not checked.
    QFile::remove(path);
    SqliteDatabase db;
    QStringList columns;
    for (const FieldDefinition& field : definition.fields)
        columns << columnSql(field, field.name == definition.primaryField &&
                                        field.type != FieldType::AutoInc);
    // The steps stop at the first failure, and the database's error text then gives its cause.
    const bool ok = db.open(path, SqliteDatabase::Mode::Create) &&
                    db.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                                .arg(SqliteDatabase::quoted(QLatin1String(TableName)),
                                     columns.join(QLatin1Char(',')))) &&
                    (index == StationIndex::Later || addStationIndex(db));
    if (!ok && error)
        *error = db.errorText();
    return ok;
}

bool TableStore::addStationIndex(SqliteDatabase& db)
{
    return db.exec(QStringLiteral("CREATE INDEX %1 ON %2(%3)")
                       .arg(SqliteDatabase::quoted(QLatin1String(TableDefinition::SecondaryIndex)),
                            SqliteDatabase::quoted(QLatin1String(TableName)),
                            SqliteDatabase::quoted(QLatin1String(TableDefinition::StationField))));
}

bool TableStore::open(const QString& path, SqliteDatabase::Mode mode, OpenFailure* failure)
{
    // Reopening first closes the current file, which also commits any open transaction.
    close();
    m_path = path;
    // A file read and found to be something else is foreign; any other failure is a read error.
    auto fail = [&](const QString& foreignCause = {}) {
        if (failure) {
            const bool foreign = !foreignCause.isEmpty() || m_db.notADatabase();
            *failure = {foreign ? OpenFailure::Kind::Foreign : OpenFailure::Kind::Unreadable,
                        foreignCause.isEmpty() ? m_db.errorText() : foreignCause};
        }
        // The connection is closed on every failure, so isOpen() is false afterwards.
        m_db.close();
        return false;
    };
    if (!m_db.open(path, mode))
        return fail();
    // An empty text from readDefinition() means a read error. fail() then reports the database's
    // own error text, as Unreadable unless the file proved not to be a database.
    if (const auto foreign = readDefinition())
        return fail(*foreign);
    // The INSERT lists every column, AutoInc ones included. Binding NULL to such a column lets
    // SQLite assign the next id.
    m_insert = m_db.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QLatin1String(TableName), allColumns(m_fields),
                 QStringList(m_fields.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    if (!m_insert)
        return fail();
    // open() ends on the first row, or, for an empty table, with no row and both eof and bof set.
    first();
    return true;
}

// What makes the file no table of this program; an empty text when reading it failed.
std::optional<QString> TableStore::readDefinition()
{
    // sqlite_master is checked first, so that a view or index with the table's name is reported as
    // foreign instead of being read.
    auto typeOf =
        m_db.prepare(QStringLiteral("SELECT type, sql FROM sqlite_master WHERE name=? LIMIT 1"));
    if (!typeOf)
        return QString();
    typeOf->bind(1, QLatin1String(TableName));
    if (!typeOf->step())
        return typeOf->failed() ? QString()
                                : tr("w pliku nie ma tabeli „%1”").arg(QLatin1String(TableName));
    const QString type = typeOf->column(0).toString();
    if (type != QLatin1String("table"))
        return tr("„%1” jest w pliku obiektem typu „%2”, a nie tabelą")
            .arg(QLatin1String(TableName), common::printableText(type));
    // AUTOINCREMENT shows only in the table's CREATE text. table_info gives just whether a column
    // belongs to the primary key, in its column 5.
    const bool autoIncrement =
        typeOf->column(1).toString().contains(QLatin1String("AUTOINCREMENT"));
    auto info = m_db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(TableName)));
    if (!info)
        return QString();
    m_fields.clear();
    m_positions.clear();
    while (info->step()) {
        const QString name = info->column(1).toString();
        const QString declared = info->column(2).toString();
        const auto field = fieldFromDeclaration(name, declared, info->columnInt(3) != 0,
                                                autoIncrement && info->columnInt(5) != 0);
        if (!field)
            return tr("kolumna „%1” ma typ „%2”, którego program nie zna")
                .arg(common::printableText(name), common::printableText(declared));
        m_positions.insert(name.toLower(), static_cast<int>(m_fields.size()));
        m_fields.append(*field);
    }
    // A failed step ends the loop just as the last row does, so failed() tells a read error apart
    // from the end.
    if (info->failed())
        return QString();
    if (m_fields.isEmpty())
        return tr("tabela „%1” nie ma kolumn").arg(QLatin1String(TableName));
    return std::nullopt;
}

void TableStore::close()
{
    // An open transaction is committed, not rolled back, when the table closes.
    if (m_inTransaction)
        commit();
    // The prepared INSERT is released before the connection it belongs to is closed.
    m_insert.reset();
    m_db.close();
    m_fields.clear();
    m_positions.clear();
    m_rowId.reset();
    m_row.clear();
    m_writing = false;
    m_station.reset();
}

int TableStore::fieldIndex(const QString& name) const
{
    return m_positions.value(name.toLower(), -1);
}

void TableStore::append()
{
    // A new row starts as all nulls. Unset fields are stored as NULL, and an AutoInc field gets
    // its id from SQLite.
    m_buffer = QVector<QVariant>(m_fields.size());
    m_editedRowId.reset();
    m_writing = true;
}

bool TableStore::edit()
{
    // Editing needs a current row. The buffer starts as a copy of that row, and its rowid is kept
    // for the UPDATE.
    if (!m_rowId)
        return false;
    m_buffer = m_row;
    m_editedRowId = m_rowId;
    m_writing = true;
    return true;
}

bool TableStore::setField(const QString& name, const QVariant& value)
{
    return setField(fieldIndex(name), value);
}

bool TableStore::setField(int position, const QVariant& value)
{
    // Fails outside append() or edit(), and for an unknown name, whose index is -1.
    if (!m_writing || position < 0 || position >= m_buffer.size())
        return false;
    m_buffer[position] = stored(position, value);
    return true;
}

// Converts the value to the column's type before binding, so bind() picks a matching SQLite type.
// For example, the text "42" set on an Integer field is stored as 42, and a non-numeric text as 0.
QVariant TableStore::stored(int position, const QVariant& value) const
{
    if (value.isNull())
        return {};
    switch (m_fields[position].type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        return QVariant::fromValue<qint64>(value.toLongLong());
    case FieldType::Float:
        return value.toDouble();
    case FieldType::DateTime:
        return value.typeId() == QMetaType::QDateTime
                   ? common::DateTimeText::dateTime(value.toDateTime())
                   : value.toString();
    case FieldType::String:
        return value.toString();
    case FieldType::Bytes:
        return value.toByteArray();
    }
    return value;
}

bool TableStore::post()
{
    if (!m_writing)
        return false;
    // m_writing stays set on failure, so the buffer can be changed and posted again.
    const bool ok = m_editedRowId ? updateBuffer() : insertBuffer();
    if (ok)
        m_writing = false;
    return ok;
}

bool TableStore::insertBuffer()
{
    for (int i = 0; i < m_buffer.size(); ++i)
        m_insert->bind(i + 1, m_buffer[i]);
    // Only done() tells success. The statement is reset, with its bindings cleared, whatever the
    // outcome.
    m_insert->step();
    const bool ok = m_insert->done();
    m_insert->reset();
    if (ok) {
        m_row = m_buffer;
        // The new row becomes current, and its AutoInc fields take the rowid, which an INTEGER
        // PRIMARY KEY column is.
        m_rowId = sqlite3_last_insert_rowid(m_db.handle());
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].type == FieldType::AutoInc)
                m_row[i] = *m_rowId;
    }
    return ok;
}

bool TableStore::updateBuffer()
{
    QStringList assignments;
    for (const FieldDefinition& field : m_fields)
        assignments << SqliteDatabase::quoted(field.name) + QStringLiteral("=?");
    // The UPDATE sets every column and is compiled anew for each post, with the edited rowid bound
    // last. With three fields, for example, the values bind as 1 to 3 and the rowid as 4.
    auto update =
        m_db.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                         .arg(QLatin1String(TableName), assignments.join(QLatin1Char(','))));
    if (!update)
        return false;
    for (int i = 0; i < m_buffer.size(); ++i)
        update->bind(i + 1, m_buffer[i]);
    update->bind(static_cast<int>(m_buffer.size()) + 1, *m_editedRowId);
    update->step();
    if (!update->done())
        return false;
    m_row = m_buffer;
    return true;
}

QString TableStore::stationCondition(const QString& joiner) const
{
    // The station number is written straight into the SQL text. With no filter, the condition is
    // empty.
    return m_station ? joiner + QStringLiteral(" \"NrSt\" = %1").arg(*m_station) : QString();
}

// For example, from rowid 7, next() asks for the smallest visible rowid above 7, and prior() for
// the largest below it.
bool TableStore::move(const QString& condition, const QString& order, bool forward)
{
    QString where = condition;
    const QString station =
        stationCondition(where.isEmpty() ? QStringLiteral("WHERE") : QStringLiteral("AND"));
    auto select = m_db.prepare(
        QStringLiteral("SELECT rowid,%1 FROM %2 %3 %4 ORDER BY rowid %5 LIMIT 1")
            .arg(allColumns(m_fields), QLatin1String(TableName), where, station, order));
    if (!select)
        return false;
    // When nothing is found, only the flag for the direction of the move is set and the current
    // row stays. After next() fails at the end, the last row is still current.
    if (!select->step()) {
        (forward ? m_eof : m_bof) = true;
        return false;
    }
    m_rowId = select->columnInt(0);
    m_row = QVector<QVariant>(m_fields.size());
    // Column 0 is the rowid, so field i is read from column i+1.
    for (int i = 0; i < m_row.size(); ++i)
        m_row[i] = select->column(i + 1);
    m_eof = m_bof = false;
    return true;
}

bool TableStore::first()
{
    // first() and last() drop the current row and set both flags, so an empty result leaves no row
    // and the cursor at both ends.
    m_rowId.reset();
    m_eof = m_bof = true;
    return move({}, QStringLiteral("ASC"), true);
}

bool TableStore::last()
{
    m_rowId.reset();
    m_eof = m_bof = true;
    return move({}, QStringLiteral("DESC"), false);
}

bool TableStore::next()
{
    // Without a current row, for example after first() found nothing, next() and prior() just
    // return false.
    if (!m_rowId)
        return false;
    return move(QStringLiteral("WHERE rowid > %1").arg(*m_rowId), QStringLiteral("ASC"), true);
}

bool TableStore::prior()
{
    if (!m_rowId)
        return false;
    return move(QStringLiteral("WHERE rowid < %1").arg(*m_rowId), QStringLiteral("DESC"), false);
}

QVariant TableStore::value(const QString& name) const
{
    return value(fieldIndex(name));
}

QVariant TableStore::value(int position) const
{
    // Without a current row, every value reads as an invalid QVariant.
    return m_rowId && position >= 0 && position < m_row.size() ? m_row[position] : QVariant();
}

qint64 TableStore::recordCount()
{
    auto count =
        m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 %2")
                         .arg(QLatin1String(TableName), stationCondition(QStringLiteral("WHERE"))));
    // A count that cannot be read reads as 0.
    return count && count->step() ? count->columnInt(0) : 0;
}

void TableStore::setStationFilter(std::optional<int> station)
{
    m_station = station;
    // Changing the filter moves to the first visible row.
    first();
}

bool TableStore::copyVisibleRowsTo(TableStore& target)
{
    // The copy reads this file through the target's connection, which does not see uncommitted
    // rows, so a pending transaction is committed first.
    if (m_inTransaction && !commit())
        return false;
    SqliteDatabase& db = target.m_db;
    auto attach = db.prepare(QStringLiteral("ATTACH DATABASE ? AS source"));
    if (!attach)
        return false;
    attach->bind(1, m_path);
    attach->step();
    if (!attach->done())
        return false;
    const QString columns = allColumns(target.m_fields);
    // Both column lists come from the target's fields, so the source needs columns of the same
    // names. This table's station filter selects the source rows.
    const bool copied = db.exec(
        QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM source.%1 %3 ORDER BY rowid")
            .arg(QLatin1String(TableName), columns, stationCondition(QStringLiteral("WHERE"))));
    // The source is detached whether or not the copy succeeded, and the target then moves to its
    // first row.
    db.exec(QStringLiteral("DETACH DATABASE source"));
    target.first();
    return copied;
}

bool TableStore::beginTransaction()
{
    // m_inTransaction is set only when BEGIN succeeds.
    m_inTransaction = m_db.exec(QStringLiteral("BEGIN"));
    return m_inTransaction;
}

bool TableStore::commit()
{
    // The flag is cleared even when COMMIT fails.
    m_inTransaction = false;
    return m_db.exec(QStringLiteral("COMMIT"));
}

void TableStore::rollback()
{
    m_inTransaction = false;
    m_db.exec(QStringLiteral("ROLLBACK"));
}

} // namespace kapstat::download
