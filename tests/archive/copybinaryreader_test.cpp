// COPY's binary format as the server itself writes it, read back in pieces of any size: every
// kind of value the pull meets, NULL, extremes and UTF-8 among them, and streams that are cut
// short, follow their end or are not such streams at all.
#include "archive/copybinaryreader.h"
#include "archive/pgconnection.h"
#include "archiveserver.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kapstat;
using archive::CopyBinaryReader;

namespace {

// The values of a row as text, one way for each column of the query below.
QStringList shown(const CopyBinaryReader::Row& row)
{
    QStringList values;
    for (size_t i = 0; i < row.size(); ++i) {
        if (!row[i]) {
            values << QStringLiteral("NULL");
            continue;
        }
        const QByteArrayView field = *row[i];
        if (i < 3)
            values << QString::number(*CopyBinaryReader::integer(field));
        else if (i == 3)
            values << QString::number(*CopyBinaryReader::float8(field), 'g', 17);
        else if (i == 4)
            values << QString::fromUtf8(*CopyBinaryReader::timestampText(field));
        else if (i == 5)
            values << QString::fromUtf8(field);
        else
            values << QString::fromLatin1(field.toByteArray().toHex());
    }
    return values;
}

// Reads the stream in pieces of the size given; the rows shown, "malformed" or "cut short".
QList<QStringList> readInPieces(const QByteArray& stream, qsizetype piece)
{
    CopyBinaryReader reader;
    QList<QStringList> rows;
    for (qsizetype at = 0; at < stream.size(); at += piece)
        if (!reader.read(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)),
                         [&](const CopyBinaryReader::Row& row) {
                             rows << shown(row);
                             return true;
                         }))
            return {{reader.malformed() ? QStringLiteral("malformed") : QStringLiteral("stopped")}};
    if (!reader.atEnd())
        rows << QStringList{QStringLiteral("cut short")};
    return rows;
}

// The stream with its header's flags (big-endian, after the 11-byte signature) replaced.
QByteArray withFlags(const QByteArray& stream, quint32 flags)
{
    const char bytes[4] = {char(flags >> 24), char(flags >> 16), char(flags >> 8), char(flags)};
    return stream.left(11) + QByteArray(bytes, 4) + stream.mid(15);
}

class CopyBinary : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(connection.open(db.url())) << connection.errorText().toStdString();
    }

    // The bytes the server sends for the query's rows.
    QByteArray streamOf(const QString& query)
    {
        QByteArray stream;
        EXPECT_TRUE(
            connection.copyOut(QStringLiteral("COPY (%1) TO STDOUT (FORMAT binary)").arg(query),
                               [&](QByteArrayView data) {
                                   stream += data;
                                   return true;
                               }))
            << connection.errorText().toStdString();
        return stream;
    }

    // A database per test: the tests run side by side.
    ArchiveDatabase db{
        QStringLiteral("copybinary_") +
        QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name())};
    archive::PgConnection connection;
};

const QString TypedRows =
    QStringLiteral("SELECT * FROM (VALUES "
                   "(1::smallint, (-2147483648)::integer, 9007199254740993::bigint, 0.1::float8, "
                   " timestamp '2026-03-01 12:34:56', 'L1'::text, '\\x00ff10'::bytea), "
                   "((-32768)::smallint, 2147483647, -1, -1.7976931348623157e308, "
                   " timestamp '1999-12-31 23:59:59.25', 'Łódź\tżółć\n', ''::bytea), "
                   "(NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                   "(0, 0, 0, '-Infinity', timestamp 'infinity', '', '\\x'), "
                   "(0, 0, 0, 5e-324, timestamp '2000-01-01 00:00:00.000001', 'x', NULL)) v");

const QList<QStringList> TypedValues{
    {"1", "-2147483648", "9007199254740993", "0.10000000000000001", "2026-03-01 12:34:56", "L1",
     "00ff10"},
    {"-32768", "2147483647", "-1", "-1.7976931348623157e+308", "1999-12-31 23:59:59.25",
     "Łódź\tżółć\n", ""},
    {"NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
    {"0", "0", "0", "-inf", "infinity", "", ""},
    {"0", "0", "0", "4.9406564584124654e-324", "2000-01-01 00:00:00.000001", "x", "NULL"},
};

} // namespace

TEST_F(CopyBinary, TheServersRowsReadTheSameInPiecesOfAnySize)
{
    const QByteArray stream = streamOf(TypedRows);
    for (const qsizetype piece :
         {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(19), qsizetype(64), stream.size()})
        EXPECT_EQ(readInPieces(stream, piece), TypedValues) << "pieces of " << piece;
    // The timestamp as the server writes it in text: what a database folder has always held.
    for (const QString& moment :
         {QStringLiteral("2026-03-01 12:34:56"), QStringLiteral("1999-12-31 23:59:59.25"),
          QStringLiteral("2000-01-01 00:00:00.000001")})
        EXPECT_EQ(readInPieces(
                      streamOf(QStringLiteral("SELECT 0, 0, 0, 0::float8, timestamp '%1', '', ''")
                                   .arg(moment)),
                      5),
                  (QList<QStringList>{{"0", "0", "0", "0", moment, "", ""}}));
}

TEST_F(CopyBinary, AStreamCutShortFollowedOrForeignIsNeverTakenForRows)
{
    const QByteArray stream = streamOf(TypedRows);
    // The header's flags at 11, its extension's length at 15; the first row's field count at 19,
    // its first field's length at 21.
    const QList<std::tuple<const char*, QByteArray, QList<QStringList>>> cases{
        {"no rows", streamOf(QStringLiteral("SELECT 1 WHERE false")), {}},
        {"without its end mark", stream.chopped(2),
         TypedValues + QList<QStringList>{{"cut short"}}},
        {"within the header", stream.left(12), {{"cut short"}}},
        {"after the end mark", stream + QByteArray(1, '\0'), {{"malformed"}}},
        {"another signature", QByteArray("PGCOPX") + stream.mid(6), {{"malformed"}}},
        {"with object ids (flag 16)", withFlags(stream, 1u << 16), {{"malformed"}}},
        {"with an unknown critical flag 17", withFlags(stream, 1u << 17), {{"malformed"}}},
        {"with an unknown critical flag 31", withFlags(stream, 1u << 31), {{"malformed"}}},
        {"with compatible flags 0 and 15, ignored", withFlags(stream, 1u | 1u << 15), TypedValues},
        {"a negative length",
         stream.left(21) + QByteArray("\xff\xff\xff\xfe", 4) + stream.mid(25),
         {{"malformed"}}},
    };
    for (const auto& [name, bytes, rows] : cases)
        for (const qsizetype piece : {qsizetype(5), bytes.size() + 1})
            EXPECT_EQ(readInPieces(bytes, piece), rows) << name << " in pieces of " << piece;
}
