// The real link over a real pseudo-terminal against kapstat-sim with every fault switched on:
// every request must end with its own answer, handled exactly once.
#include "device/calibrationblock.h"
#include "device/numbers.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "link/qttimer.h"
#include "link/recorderlink.h"
#include "link/scriptedprompter.h"
#include "link/serialchannel.h"
#include "sim/recordstore.h"
#include "simprocess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kapstat;
using namespace kapstat::link;
using device::ResponseBytes;

namespace {

// The simulator is started with these same counts, so the expected record bytes can be rebuilt
// here.
constexpr int RecordCount = 300;
constexpr int RecordLength = 40;
constexpr int CalibrationRounds = 60;

// Seed and fault rates for kapstat-sim, with every kind of fault switched on. They are combined
// with the record options when the simulator starts.
const QStringList FaultOptions{
    QStringLiteral("--seed"),  QStringLiteral("640"),       QStringLiteral("--drop"),
    QStringLiteral("0.04"),    QStringLiteral("--corrupt"), QStringLiteral("0.04"),
    QStringLiteral("--split"), QStringLiteral("0.5"),       QStringLiteral("--delay"),
    QStringLiteral("0.04"),    QStringLiteral("--stray"),   QStringLiteral("0.04")};

// Requests records 1..RecordCount, then alternates writing a generator correction of i with
// reading the block back, checking every answer against what it must be.
class Conversation
{
public:
    // Each handler sends the next request from inside the answer to the previous one, so one
    // request is outstanding at a time. The answer for record n asks for n + 1, a written block is
    // read back, and a read block's answer writes the next correction.
    explicit Conversation(RecorderLink& link) : m_link(link)
    {
        // Registers RecordLength as the answer length for ReadRecord.
        link.setComputedResponseLength(Command::ReadRecord, RecordLength);
        link.router().onCode(Command::ReadRecord,
                             [this](const ResponseBytes& r, const Operation&) { onRecord(r); });
        link.router().onCode(Command::WriteCalibration,
                             [this](const ResponseBytes&, const Operation&) {
                                 m_link.send({OperationName::Calibration, 5},
                                             framecodec::payload(Command::ReadCalibration));
                             });
        link.router().onCode(
            Command::ReadCalibration,
            [this](const ResponseBytes& r, const Operation&) { onCalibration(r); });
        // The second byte of each frame the link writes is counted as its command code, re-sends
        // included. These counts are compared with the simulator's counts at the end.
        QObject::connect(&link, &RecorderLink::frameWritten, [this](const QByteArray& frame) {
            ++m_written[static_cast<quint8>(frame[1])];
        });
    }

    void start() { requestRecord(1); }
    bool isDone() const { return m_done; }
    QStringList mismatches;
    int recordsHandled = 0;
    int calibrationsHandled = 0;
    QMap<int, int> written() const { return m_written; }

private:
    void requestRecord(int n)
    {
        // The record number goes out as three bytes, low byte first, with a zero top byte. For
        // example, 300 becomes 0x2C, 0x01, 0x00.
        QByteArray number;
        number.append(static_cast<char>(n & 0xFF))
            .append(static_cast<char>(n >> 8 & 0xFF))
            .append('\0');
        m_link.send({OperationName::Records, 3}, framecodec::payload(Command::ReadRecord, number));
    }

    void onRecord(const ResponseBytes& r)
    {
        // n counts handled answers instead of reading a number from the answer. An answer handled
        // twice, or one that belongs to an earlier request, therefore shifts n and fails the data
        // check.
        const int n = ++recordsHandled;
        // The same RecordStore the simulator uses rebuilds record n. The answer's bytes from
        // offset 5 up to RecordLength (35 bytes here) must match it.
        const QByteArray expected = *sim::RecordStore(RecordLength, 1).recordData(n, RecordCount);
        if (r.bytes(5, RecordLength - 5) != expected)
            mismatches << QStringLiteral("record %1 came with the data of another").arg(n);
        if (n < RecordCount)
            requestRecord(n + 1);
        else
            writeCorrection(1);
    }

    void writeCorrection(int value)
    {
        // m_correction remembers the value just written, so the read-back can be checked against
        // it.
        m_correction = value;
        m_set.generatorCorrection = value;
        m_link.send(
            {OperationName::Calibration, 4},
            framecodec::payload(Command::WriteCalibration,
                                device::calibrationblock::encode(m_set, QDate(2026, 12, 10)).data));
    }

    void onCalibration(const ResponseBytes& r)
    {
        ++calibrationsHandled;
        device::CalibrationSet read;
        device::RangeScale scale;
        // Only the generator correction of the decoded block is checked. The scale is not used.
        device::calibrationblock::decode(r, read, scale);
        if (read.generatorCorrection != m_correction)
            mismatches << QStringLiteral("read %1 after writing %2")
                              .arg(read.generatorCorrection)
                              .arg(m_correction);
        // Corrections 1 to CalibrationRounds are written, each with one write and one read.
        if (m_correction < CalibrationRounds)
            writeCorrection(m_correction + 1);
        else
            m_done = true;
    }

    RecorderLink& m_link;
    device::CalibrationSet m_set;
    int m_correction = 0;
    bool m_done = false;
    QMap<int, int> m_written;
};

} // namespace

TEST(LinkUnderFaults, EveryRequestEndsWithItsOwnAnswerHandledOnce)
{
    SimProcess sim(FaultOptions +
                   QStringList{QStringLiteral("--records"), QString::number(RecordCount),
                               QStringLiteral("--record-length"), QString::number(RecordLength)});
    ASSERT_FALSE(sim.portPath().isEmpty()) << "kapstat-sim did not start";

    SerialChannel channel;
    QtTimer timer;
    ScriptedPrompter prompter;
    // Every prompt is answered Yes, so the link keeps retrying after each three-strikes question
    // instead of stopping.
    prompter.setDefaultAnswer(PromptAnswer::Yes);
    RecorderLink link(channel, timer, prompter);
    ASSERT_TRUE(channel.open(sim.portPath())) << channel.errorText().toStdString();

    Conversation conversation(link);
    conversation.start();
    QElapsedTimer elapsed;
    elapsed.start();
    // Pumps events for up to four minutes, waking at least every 100 ms to check isDone.
    while (!conversation.isDone() && elapsed.elapsed() < 240000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    channel.close();
    // The simulator returns how many requests of each command code it received.
    const QMap<int, int> received = sim.stopAndCountCommands();

    ASSERT_TRUE(conversation.isDone()) << "stopped at record " << conversation.recordsHandled
                                       << ", calibration " << conversation.calibrationsHandled;
    EXPECT_TRUE(conversation.mismatches.isEmpty())
        << conversation.mismatches.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(conversation.recordsHandled, RecordCount);
    EXPECT_EQ(conversation.calibrationsHandled, CalibrationRounds);

    const LinkCounters& counters = link.counters();
    // 300 record reads plus one write and one read per round: 300 + 2 × 60 = 420.
    const int requests = RecordCount + 2 * CalibrationRounds;
    const QMap<int, int> written = conversation.written();
    int writtenTotal = 0;
    for (const int count : written)
        writtenTotal += count;
    EXPECT_EQ(writtenTotal, requests + counters.resends)
        << "each write is a request or one of its re-sends";
    // Every time-out and bad checksum re-sends once, unless the late answer came while the
    // three-strikes question was open.
    EXPECT_LE(counters.resends, counters.timeoutTotal + counters.badChecksumTotal);
    EXPECT_GE(counters.resends,
              counters.timeoutTotal + counters.badChecksumTotal - prompter.questionCount());
    // Every record read and calibration read the link wrote, re-sends included, must have reached
    // the simulator.
    EXPECT_EQ(received.value(Command::ReadRecord), written.value(Command::ReadRecord));
    EXPECT_EQ(received.value(Command::ReadCalibration), written.value(Command::ReadCalibration));
    EXPECT_GT(counters.timeoutTotal, 0) << "the faults did strike";
    EXPECT_GT(counters.badChecksumTotal, 0);
    // Whether a late answer and its copy arrive apart depends on the line's timing; the unit tests
    // of the link cover that path deterministically, this run only reports how often it struck.
    std::printf("requests %d, re-sends %d (time-outs %d, bad checksums %d), late second answers "
                "dropped %d\n",
                requests, counters.resends, counters.timeoutTotal, counters.badChecksumTotal,
                counters.repeatedAnswersDropped);
}
