#pragma once

#include "archive/copybinaryreader.h"
#include "download/tabledefinition.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <vector>

namespace kapstat::download {
class SqliteDatabase;
class SqliteStatement;
} // namespace kapstat::download

namespace kapstat::archive {

// Inserts rows in the server's binary forms (as CopyBinaryReader hands them on) into a table file's
// table, many rows per INSERT: each statement costs SQLite the same start and end (a harmonics
// table's AUTOINCREMENT counter read and written) whatever its row count. Rows keep their order.
class BatchInsert
{
public:
    // The fields in the order of the rows' fields.
    BatchInsert(download::SqliteDatabase& file, const QList<download::FieldDefinition>& fields);
    ~BatchInsert();

    // False with the file's errorText().
    bool prepare();
    // Keeps the row until its batch is full, then inserts the batch; false when SQLite fails
    // (the file's errorText()) or the row is not of the fields' forms (malformed()).
    bool add(const CopyBinaryReader::Row& row);
    // Inserts the rows still kept.
    bool finish();
    bool malformed() const { return m_malformed; }

private:
    std::unique_ptr<download::SqliteStatement> prepareRows(int rows);
    // Binds rows of those kept to the statement of that many rows and steps it.
    bool insertKept(download::SqliteStatement& statement, int firstRow, int rows);
    void forgetKept();

    download::SqliteDatabase& m_file;
    QList<download::FieldDefinition> m_fields;
    int m_batchRows = 1;
    std::unique_ptr<download::SqliteStatement> m_batch;
    std::unique_ptr<download::SqliteStatement> m_single;
    // The kept rows' field bytes, and per field where they start and how many (-1: NULL).
    QByteArray m_bytes;
    std::vector<std::pair<qsizetype, qsizetype>> m_kept;
    bool m_malformed = false;
};

} // namespace kapstat::archive
