#include "common/windows1250text.h"
#include "download/selectionheader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using kapstat::download::DownloadInformation;
using kapstat::download::SelectionHeader;

namespace {

const QStringList StatusLines = {QStringLiteral("3072kB"),
                                 QStringLiteral("2025-11-03"),
                                 QStringLiteral("KAP-640 nr 064/2005 wer.2.1"),
                                 QStringLiteral("2026-12-10 12:00:00"),
                                 QStringLiteral("1440"),
                                 QStringLiteral("12")};

} // namespace

TEST(SelectionHeaderTest, ReadsEachLineOfAWrittenSelectionFileByName)
{
    const DownloadInformation::Continuation continued{QStringLiteral("261209-080000_0642005"), 301,
                                                      7};
    const DownloadInformation::Arrived arrived{120, 1440, 3, 12};
    const QStringList both = {DownloadInformation::continuationLine(continued),
                              DownloadInformation::incompleteLine(arrived)};
    QTemporaryDir dir;
    const QString pom = dir.filePath(QStringLiteral("261210-120000_1_Hala 2.POM"));
    for (const QStringList& added : {QStringList(), both}) {
        ASSERT_TRUE(kapstat::common::Windows1250Text::writeLines(pom, StatusLines + added));
        const auto header = SelectionHeader::read(pom);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->totalMemory, StatusLines[0]);
        EXPECT_EQ(header->calibrated, StatusLines[1]);
        EXPECT_EQ(header->serialNumber, StatusLines[2]);
        EXPECT_EQ(header->received, StatusLines[3]);
        EXPECT_EQ(header->receivedDate(), QDate(2026, 12, 10));
        EXPECT_EQ(header->records, StatusLines[4]);
        EXPECT_EQ(header->events, StatusLines[5]);
        EXPECT_EQ(header->isIncomplete(), !added.isEmpty());
        EXPECT_EQ(header->continuation.has_value(), !added.isEmpty());
        if (added.isEmpty())
            continue;
        EXPECT_EQ(header->continuation->earlierFolder, continued.earlierFolder);
        EXPECT_EQ(header->continuation->firstRecord, 301);
        EXPECT_EQ(header->continuation->firstEvent, 7);
        EXPECT_EQ(header->incompleteNote, both[1]);
        ASSERT_TRUE(header->arrived());
        EXPECT_EQ(header->arrived()->records, 120);
        EXPECT_EQ(header->arrived()->eventsToCome, 12);
    }
}

TEST(SelectionHeaderTest, AShortOrForeignHeaderReadsAsEmptyFieldsAndNoDate)
{
    const SelectionHeader shortOne = SelectionHeader::of(StatusLines.mid(0, 3));
    EXPECT_EQ(shortOne.serialNumber, StatusLines[2]);
    EXPECT_TRUE(shortOne.received.isEmpty());
    EXPECT_FALSE(shortOne.receivedDate().isValid());
    EXPECT_FALSE(shortOne.isIncomplete());
    EXPECT_FALSE(shortOne.arrived());

    QStringList foreign = StatusLines;
    foreign[3] = QStringLiteral("2026-02-30 12:00:00");
    EXPECT_FALSE(SelectionHeader::of(foreign).receivedDate().isValid());

    QString error;
    EXPECT_FALSE(SelectionHeader::read(QStringLiteral("/nie/ma/takiego.POM"), &error));
    EXPECT_FALSE(error.isEmpty());
}
