// COPY's text format as the server sends it: a line comes apart into the values it holds.
#include "archive/copytext.h"

#include <gtest/gtest.h>

using namespace kapstat;

TEST(CopyText, ALineOfEveryKindOfValueComesApartIntoItsValues)
{
    const QByteArray line("\\N\t42\t0.1\ta\\\\b\\tc\\nd\t\\\\x00ff10");
    const auto values = archive::CopyText::splitRow(line);
    ASSERT_EQ(values.size(), 5);
    EXPECT_FALSE(values[0].has_value());
    EXPECT_EQ(values[1], QByteArray("42"));
    EXPECT_EQ(values[2]->toDouble(), 0.1);
    EXPECT_EQ(values[3], QByteArray("a\\b\tc\nd"));
    EXPECT_EQ(archive::CopyText::byteaValue(*values[4]), QByteArray::fromHex("00ff10"));
}
