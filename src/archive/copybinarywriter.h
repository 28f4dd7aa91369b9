#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kapstat::download {
class SqliteStatement;
}

namespace kapstat::archive {

// Rows in the binary format of PostgreSQL's COPY: each value in its column's own type, so that
// neither side spells out and parses numbers. A row may be led by integers of the writer's own
// (the ids of the place and the download a record belongs to).
class CopyBinaryWriter
{
public:
    // The column types this writer can send, by their type's oid in the server's catalogue.
    enum class Type
    {
        Float8 = 701,
        Int4 = 23,
        Int2 = 21,
        Timestamp = 1114,
        Text = 25,
        Bytea = 17,
    };
    static bool isKnown(int typeOid);

    // Rows of `columns` values, each after the leading integers.
    CopyBinaryWriter(QList<Type> columns, QList<qint32> leading = {});

    // What opens and what ends the data of one COPY.
    static QByteArray header();
    static QByteArray trailer();

    // The statement's current row; false when a value does not fit its column's type (a text
    // that is no number, a number out of a column's range, a time in another form), with
    // refusedColumn() telling which.
    bool appendRow(QByteArray& out, const download::SqliteStatement& row);
    int refusedColumn() const { return m_refusedColumn; }

private:
    QList<Type> m_columns;
    QList<qint32> m_leading;
    int m_refusedColumn = -1;
};

} // namespace kapstat::archive
