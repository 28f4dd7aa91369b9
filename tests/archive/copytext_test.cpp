// COPY's text format as the push writes it: what PostgreSQL reads back as the same values.
#include "archive/copytext.h"
#include "download/sqlitedatabase.h"

#include <gtest/gtest.h>

using namespace kapstat;

TEST(CopyText, ARowOfEveryKindOfValueIsWrittenEscaped)
{
    download::SqliteDatabase db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:"), download::SqliteDatabase::Mode::Create));
    auto row = db.prepare(QStringLiteral("SELECT NULL, 42, 0.1, 'a\\b\tc\nd', x'00ff10'"));
    ASSERT_TRUE(row && row->step());
    QByteArray line;
    archive::CopyText::appendRow(line, *row);
    EXPECT_EQ(line, QByteArray("\\N\t42\t0.1\ta\\\\b\\tc\\nd\t\\\\x00ff10\n"));
}
