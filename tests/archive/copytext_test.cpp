// COPY's text format both ways: what the push writes is what PostgreSQL reads, and a line the
// pull reads comes apart into the values it holds.
#include "archive/copytext.h"
#include "download/sqlitedatabase.h"

#include <gtest/gtest.h>

using namespace kapstat;

TEST(CopyText, ARowOfEveryKindOfValueIsWrittenAndReadBack)
{
    download::SqliteDatabase db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:"), true));
    auto row = db.prepare(QStringLiteral("SELECT NULL, 42, 0.1, 'a\\b\tc\nd', x'00ff10'"));
    ASSERT_TRUE(row && row->step());
    QByteArray line;
    archive::CopyText::appendRow(line, *row);
    EXPECT_EQ(line, QByteArray("\\N\t42\t0.1\ta\\\\b\\tc\\nd\t\\\\x00ff10\n"));

    const auto values = archive::CopyText::splitRow(QByteArrayView(line).chopped(1));
    ASSERT_EQ(values.size(), 5);
    EXPECT_FALSE(values[0].has_value());
    EXPECT_EQ(values[1], QByteArray("42"));
    EXPECT_EQ(values[2]->toDouble(), 0.1);
    EXPECT_EQ(values[3], QByteArray("a\\b\tc\nd"));
    EXPECT_EQ(archive::CopyText::byteaValue(*values[4]), QByteArray::fromHex("00ff10"));
}
