/*
 * Tests EventRecordWriter, which turns raw event records received from the device into rows of an
 * events table. The fixture makes a table holding only the L1 event columns. The helper builds
 * one-phase records as response frames whose time and per-phase flags the tests choose. The tests
 * then read columns back to check interruption markers, durations and values derived from a phase
 * block, including the pass that completes interruptions cut off at the edges of the data.
 */
#include "device/numbers.h"
#include "download/eventrecordwriter.h"
#include "download/measurementtables.h"
#include "download/tablestore.h"
#include "link/framecodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;
using namespace kapstat::download;

namespace {

// In a phase block, flag 0x80 marks the start of an interruption and 0x40 its end. 0xC0 holds
// both, as traced in the first test.
struct PhaseBlock
{
    quint8 flags = 0;
    quint8 lowTime = 0;
    int peak = 0;
};

// An event record for one phase at t0 + seconds, scale 2.5.
device::ResponseBytes event(int seconds, PhaseBlock l1, int station = 0)
{
    // Offsets in data are record offsets minus 5. For example, the phase block at record offset 24
    // is written at 19.
    QByteArray data(EventRecordWriter::recordLength(1) - 5, '\0');
    data[0] = static_cast<char>(station);
    data.replace(1, 6,
                 device::numbers::encodeBcdDateTime(
                     QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addSecs(seconds)));
    data.replace(7, 4, *device::numbers::encodeDecFloat(2.5, 5));
    const int b = 24 - 5;
    data[b] = static_cast<char>(l1.lowTime);
    data[b + 1] = static_cast<char>(l1.flags);
    // The peak is stored low byte first.
    data[b + 5] = static_cast<char>(l1.peak & 0xFF);
    data[b + 6] = static_cast<char>(l1.peak >> 8);
    return link::framecodec::response(0x0C, data);
}

class EventRecordWriterTest : public ::testing::Test
{
protected:
    EventRecordWriterTest()
    {
        MeasurementSelection selection;
        // Selects positions 0, 3, ..., 27. The names run in groups of the three phases (0
        // PrzerwaL1, 5 Czas_PL3, 29 WzmZanL3), so these are the L1 columns.
        for (int g = 0; g < 10; ++g)
            selection.events[3 * g] = true;
        path = dir.filePath(QStringLiteral("z.PRZE.db"));
        TableStore::create(path,
                           MeasurementTables::definition(TableKind::Events, selection.events));
        table.open(path);
    }
    void store(const QList<quint8>& flags)
    {
        EventRecordWriter writer(1, table);
        QString error;
        int n = 0;
        for (const quint8 f : flags) {
            // Records are 10 seconds apart, numbered from 1.
            ASSERT_TRUE(writer.write(event(10 * n, {f}), n + 1, &error)) << error.toStdString();
            ++n;
        }
    }
    QList<QVariant> column(const char* name)
    {
        QList<QVariant> values;
        // hasRow stops the walk at once on an empty table.
        for (table.first(); table.hasRow() && !table.isEof(); table.next())
            values << table.value(QString::fromLatin1(name));
        return values;
    }

    QTemporaryDir dir;
    QString path;
    TableStore table;
};

} // namespace

TEST_F(EventRecordWriterTest, StartAndEndFlagsGiveMarkersAndTheDuration)
{
    // Trace: the start at 0 s and the rows before the end carry marker 1. The end at 30 s gets
    // marker 2 and duration 31. The record with both flags gets marker 3 and duration 1.
    store({0x80, 0x00, 0x00, 0x40, 0xC0});
    EXPECT_EQ(column("PrzerwaL1"), (QList<QVariant>{1, 1, 1, 2, 3}));
    const QList<QVariant> durations = column("Czas_PL1");
    EXPECT_TRUE(durations[0].isNull() && durations[2].isNull())
        << "only where the interruption ends";
    EXPECT_EQ(durations[3].toInt(), 31);
    EXPECT_EQ(durations[4].toInt(), 1) << "start and end in one record";
}

TEST_F(EventRecordWriterTest, DerivedValuesOfAPhaseBlock)
{
    EventRecordWriter writer(1, table);
    QString error;
    ASSERT_TRUE(writer.write(event(0, {0x01, 0x10, 100}), 1, &error));
    table.first();
    EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Czas_uPmaxL1")).toDouble(), 108.8);
    // The 250 is peak 100 times the record scale 2.5, and WzmZanL1 holds that scale itself.
    EXPECT_DOUBLE_EQ(table.value(QStringLiteral("Max_PrzepL1")).toDouble(), 250);
    EXPECT_DOUBLE_EQ(table.value(QStringLiteral("WzmZanL1")).toDouble(), 2.5);
    EXPECT_EQ(table.value(QStringLiteral("ProbkiL1")).toByteArray().size(), 200);
}

TEST_F(EventRecordWriterTest, TheWalkCompletesInterruptionsCutByTheEdgesOfTheData)
{
    // An end with no start seen, then a complete one, then one still open at the end.
    store({0x00, 0x00, 0x40, 0x80, 0x40, 0x00, 0x80, 0x00});
    QString error;
    // Run after all writes, because only the whole table shows which interruptions the edges cut.
    ASSERT_TRUE(EventRecordWriter::completeInterruptions(table, 1, &error));
    // Trace: the end at row 2 has no seen start, so it gets duration 0. Rows 3 to 4 span 10 s,
    // giving duration 11. Row 5 has no interruption and gets 0. The start at row 6 is still open
    // at the end, so its newest row, 7, gets duration 0.
    EXPECT_EQ(column("PrzerwaL1"), (QList<QVariant>{1, 1, 2, 1, 2, 0, 1, 1}));
    const QList<QVariant> durations = column("Czas_PL1");
    EXPECT_EQ(durations[2].toInt(), 0);
    EXPECT_EQ(durations[4].toInt(), 11);
    EXPECT_EQ(durations[7].toInt(), 0) << "the newest row of the open interruption";
    EXPECT_TRUE(durations[6].isNull());
}
