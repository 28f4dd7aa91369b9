// The binary COPY the push sends, read by the server itself: every kind of value arrives as it was
// stored, and a value that does not fit its column is refused before anything of its row is sent.
#include "archive/copybinarywriter.h"
#include "archive/pgconnection.h"
#include "archiveserver.h"
#include "download/sqlitedatabase.h"

#include <gtest/gtest.h>

using namespace kapstat;
using archive::CopyBinaryWriter;
using Type = CopyBinaryWriter::Type;

namespace {

const QList<Type> EveryType{Type::Float8,    Type::Int4, Type::Int2,
                            Type::Timestamp, Type::Text, Type::Bytea};

} // namespace

TEST(CopyBinaryWriter, EveryKindOfValueArrivesAsTheServerReadsIt)
{
    download::SqliteDatabase sqlite;
    ASSERT_TRUE(sqlite.open(QStringLiteral(":memory:"), download::SqliteDatabase::Mode::Create));
    auto rows = sqlite.prepare(QStringLiteral(
        "VALUES (0.1, 42, -32768, '2026-01-31 23:59:59', 'a' || char(9) || 'b' || char(10) || "
        "'ć', x'00ff10'), "
        "(7, 2147483647.0, '32767', '2000-01-01 00:00:00.5', 42, 'tekst'), "
        "(NULL, NULL, NULL, NULL, NULL, NULL), "
        "(-1e300, '-5', 0, '1999-12-31T23:59:59.000001', 1.5, x''), "
        "('2.5e-3', -2147483648, 1.0, '2024-02-29 12:00:00', '', NULL)"));
    ASSERT_TRUE(rows);
    CopyBinaryWriter writer(EveryType, {641});
    QByteArray data = CopyBinaryWriter::header();
    while (rows->step())
        ASSERT_TRUE(writer.appendRow(data, *rows)) << "column " << writer.refusedColumn();
    data += CopyBinaryWriter::trailer();

    ArchiveDatabase db(QStringLiteral("copybinarywriter"));
    archive::PgConnection server;
    ASSERT_TRUE(server.open(db.url())) << server.errorText().toStdString();
    ASSERT_TRUE(server.run(QStringLiteral("CREATE TABLE t (n serial, lead integer, f double "
                                          "precision, i integer, s smallint, d timestamp, x text, "
                                          "b bytea)")));
    qint64 copied = 0;
    ASSERT_TRUE(server.beginCopyIn(
                    QStringLiteral("COPY t (lead, f, i, s, d, x, b) FROM STDIN (FORMAT binary)")) &&
                server.putCopyData(data) && server.endCopyIn(&copied))
        << server.errorText().toStdString();
    EXPECT_EQ(copied, 5);

    const QList<QStringList> expected{
        {"641", "0.1", "42", "-32768", "2026-01-31 23:59:59", "a\tb\nć", "\\x00ff10"},
        {"641", "7", "2147483647", "32767", "2000-01-01 00:00:00.5", "42", "\\x74656b7374"},
        {"641", {}, {}, {}, {}, {}, {}},
        {"641", "-1e+300", "-5", "0", "1999-12-31 23:59:59.000001", "1.5", "\\x"},
        {"641", "0.0025", "-2147483648", "1", "2024-02-29 12:00:00", "", {}},
    };
    const archive::PgResult stored =
        server.exec(QStringLiteral("SELECT lead, f, i, s, d, x, b FROM t ORDER BY n"));
    ASSERT_EQ(stored.rows(), expected.size());
    for (int row = 0; row < stored.rows(); ++row)
        for (int column = 0; column < 7; ++column) {
            const QString want = expected[row][column];
            EXPECT_EQ(stored.isNull(row, column), want.isNull()) << row << "," << column;
            EXPECT_EQ(stored.text(row, column), want) << row << "," << column;
        }
}

TEST(CopyBinaryWriter, AValueThatDoesNotFitItsColumnIsRefusedAndNothingOfItsRowWritten)
{
    const struct
    {
        Type type;
        const char* value; // an SQLite expression
    } refused[]{
        {Type::Float8, "'abc'"},
        {Type::Float8, "x'00'"},
        {Type::Int4, "1.5"},
        {Type::Int4, "3000000000"},
        {Type::Int2, "40000"},
        {Type::Int2, "'1x'"},
        {Type::Timestamp, "'2026-13-01 00:00:00'"},
        {Type::Timestamp, "'2026-01-01'"},
        {Type::Timestamp, "'2026-02-29 00:00:00'"},
        {Type::Timestamp, "'2026-01-01 -1:00:00'"},
        {Type::Timestamp, "'2026-01-01 00:00:00.1234567'"},
        {Type::Timestamp, "20260101"},
    };
    download::SqliteDatabase sqlite;
    ASSERT_TRUE(sqlite.open(QStringLiteral(":memory:"), download::SqliteDatabase::Mode::Create));
    for (const auto& [type, value] : refused) {
        auto row = sqlite.prepare(QStringLiteral("SELECT 1, %1").arg(QLatin1String(value)));
        ASSERT_TRUE(row && row->step()) << value;
        CopyBinaryWriter writer({Type::Int4, type}, {7});
        QByteArray data("before");
        EXPECT_FALSE(writer.appendRow(data, *row)) << value;
        EXPECT_EQ(writer.refusedColumn(), 1) << value;
        EXPECT_EQ(data, QByteArray("before")) << value;
    }
}
