/*
 * Runs whole downloads for the benchmarks and computes their expected line times.
 * downloadInProcess wires a DownloadConversation to an emulator through BenchLine and drives it
 * synchronously, timing the emulator's share apart. downloadOverLine starts kapstat-sim as a
 * process, first sends it the small-layout configuration, and starts the conversation only once
 * the write is answered. It then counts the record requests from the simulator's statistics. The
 * line-time helpers convert byte counts to milliseconds at 19 200 baud.
 */
#include "benchdownload.h"

#include "config/configurationmodel.h"
#include "config/configurationreader.h"
#include "link/bytechannel.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "link/manualclock.h"
#include "link/prompter.h"
#include "link/qttimer.h"
#include "link/recorderlink.h"
#include "link/serialchannel.h"
#include "sim/recorderemulator.h"
#include "sim/simoptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

namespace kapstat::bench {

namespace {

using download::DownloadConversation;

// A line that keeps nothing: what the link writes waits to be answered, then is gone.
class BenchLine : public link::ByteChannel
{
public:
    bool open(const QString&) override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    QString errorText() const override { return {}; }
    bool write(const QByteArray& bytes) override
    {
        // Frames are queued until the driving loop takes them, so nothing is answered inside write
        // itself.
        m_written.append(bytes);
        return true;
    }
    QByteArray read(qint64 maxBytes) override
    {
        // Reads take up to maxBytes from the front of the fed bytes and remove them. An empty
        // buffer yields an empty chunk.
        const QByteArray chunk = m_input.left(maxBytes);
        m_input.remove(0, chunk.size());
        return chunk;
    }
    void discardInput() override { m_input.clear(); }

    // Hands over the queued frames and leaves the queue empty for the next round.
    QList<QByteArray> takeWritten() { return std::exchange(m_written, {}); }
    void feed(const QByteArray& bytes)
    {
        m_input.append(bytes);
        // The signal tells the link that fed bytes are waiting to be read.
        Q_EMIT bytesArrived();
    }

private:
    QList<QByteArray> m_written;
    QByteArray m_input;
};

// A message window that shows nothing and remembers nothing.
class SilentPrompter : public link::Prompter
{
public:
    // Every question is answered Yes, so any choice the conversation puts to the user takes the
    // Yes path.
    link::PromptAnswer ask(const QString&, int, int) override { return link::PromptAnswer::Yes; }
    void show(const QString&, int, int) override {}
    void updateText(const QString&) override {}
    void close() override {}
    bool isShown() const override { return true; }
};

// The emulator's configuration for the options, with the small layout.
QByteArray smallLayoutFor(const QStringList& simOptions)
{
    // The small layout is applied to the configuration image of the recorder state that the same
    // options describe.
    return smallLayoutImage(sim::SimOptions::parse(simOptions)->recorderState().configurationImage);
}

// kapstat-sim's count of the commands with the code, from its --stats lines once it has ended.
int commandCount(QProcess& sim, quint8 code)
{
    // Statistics are read only after the simulator has been asked to end, waiting up to 5 s.
    sim.terminate();
    sim.waitForFinished(5000);
    // The code is formatted as two zero-padded hex digits, so 0x10 matches the line "0x10   123".
    // The match ignores case and checks each line on its own. With no matching line, the empty
    // capture converts to 0.
    const QRegularExpression line(
        QStringLiteral("^0x%1\\s+(\\d+)\\s*$").arg(code, 2, 16, QLatin1Char('0')),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    return line.match(QString::fromLocal8Bit(sim.readAllStandardError())).captured(1).toInt();
}

} // namespace

QByteArray smallLayoutImage(QByteArray image)
{
    // The image is taken by value, and the changed copy is returned. Byte 481 keeps only its two
    // low bits. Offsets 742 to 776 are zeroed before 742 and 744 are set, so those two are the
    // only non-zero bytes left in that span.
    image[481] = static_cast<char>(image[481] & 0x03);
    for (int offset = 742; offset <= 776; ++offset)
        image[offset] = 0;
    image[742] = 0x04;
    image[744] = static_cast<char>(0x80);
    return image;
}

InProcessDownload downloadInProcess(const QStringList& simOptions, const QString& databaseFolder,
                                    DownloadConversation::Mode mode)
{
    BenchLine channel;
    link::ManualClock clock;
    link::ManualTimer timer(clock);
    SilentPrompter prompter;
    link::RecorderLink recorderLink(channel, timer, prompter);
    config::ConfigurationModel model;
    config::ConfigurationReader reader(recorderLink, model);
    DownloadConversation conversation(recorderLink, model, reader);
    sim::RecorderEmulator recorder(sim::SimOptions::parse(simOptions)->recorderState());
    recorder.setConfigurationImage(smallLayoutFor(simOptions));

    InProcessDownload result;
    QObject::connect(&conversation, &DownloadConversation::finished,
                     [&](DownloadConversation::Outcome outcome) { result.outcome = outcome; });
    QElapsedTimer total;
    QElapsedTimer inRecorder;
    qint64 recorderNs = 0;
    total.start();
    conversation.start(databaseFolder, mode);
    // The loop ends the first time a round leaves nothing written. The conversation must therefore
    // write its next frame while the answers are being fed, or the download stops there.
    for (QList<QByteArray> written = channel.takeWritten(); !written.isEmpty();
         written = channel.takeWritten()) {
        for (const QByteArray& frame : written) {
            // Only the emulator's receive calls add to recorderNs; the rest of total is the
            // program's own time.
            inRecorder.start();
            const QList<QByteArray> responses = recorder.receive(frame);
            recorderNs += inRecorder.nsecsElapsed();
            for (const QByteArray& response : responses)
                channel.feed(response);
        }
    }
    result.totalMs = static_cast<double>(total.nsecsElapsed()) / 1e6;
    result.recorderMs = static_cast<double>(recorderNs) / 1e6;
    // The outcome stays Failed unless finished was emitted during the loop.
    result.recordLength = recorder.recordLength();
    return result;
}

LineDownload downloadOverLine(const QString& simPath, const QStringList& simOptions,
                              const QString& databaseFolder, DownloadConversation::Mode mode)
{
    LineDownload result;
    QProcess sim;
    sim.start(simPath, simOptions + QStringList{QStringLiteral("--stats")});
    // The first line the simulator prints is taken as its port. If nothing arrives within 5 s, the
    // default result is returned, with ms still -1.
    if (!sim.waitForReadyRead(5000))
        return result;
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();

    link::SerialChannel channel;
    link::QtTimer timer;
    SilentPrompter prompter;
    link::RecorderLink recorderLink(channel, timer, prompter);
    config::ConfigurationModel model;
    config::ConfigurationReader reader(recorderLink, model);
    DownloadConversation conversation(recorderLink, model, reader);
    if (!channel.open(port))
        return result;
    // The configuration is written before the download. The handler below starts the clock and the
    // conversation only when the write is answered, so the configuration write is not timed.
    recorderLink.send(
        {link::OperationName::Configuration, 2},
        link::framecodec::payload(link::Command::WriteConfiguration, smallLayoutFor(simOptions)));
    bool done = false;
    bool started = false;
    QElapsedTimer elapsed;
    QObject::connect(&conversation, &DownloadConversation::planned,
                     [&](const QString& line) { result.planned = line; });
    QObject::connect(&conversation, &DownloadConversation::finished,
                     [&](DownloadConversation::Outcome outcome) {
                         result.outcome = outcome;
                         done = true;
                     });
    recorderLink.router().onCode(link::Command::WriteConfiguration,
                                 [&](const device::ResponseBytes&, const link::Operation&) {
                                     started = true;
                                     elapsed.start();
                                     conversation.start(databaseFolder, mode);
                                 });
    // Events are processed in turns of up to 50 ms until the conversation reports finished.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (started)
        result.ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    // The record length is the ReadRecord response length the command table holds after the
    // download, or 0 if it has none.
    result.recordLength =
        recorderLink.commands().responseLength(link::Command::ReadRecord).value_or(0);
    // The port is closed before the simulator is ended and its statistics read.
    channel.close();
    result.recordRequests = commandCount(sim, link::Command::ReadRecord);
    return result;
}

double lineTimeMs(qint64 bytes)
{
    // Arithmetic is in double, so no integer division truncates. For example, 1920 bytes take 1920
    // × 10 / 19200 × 1000 = 1000 ms.
    return static_cast<double>(bytes) * 10 / 19200 * 1000;
}

qint64 statusAndConfigurationBytes()
{
    // The two request-and-response pairs total 1081 bytes, which lineTimeMs turns into about 563
    // ms.
    return (5 + 43) + (5 + 1028);
}

qint64 recordRequestBytes(int recordLength)
{
    // For example, a record length of 20 gives 28 bytes, which is about 14.6 ms on the line.
    return 8 + recordLength;
}

} // namespace kapstat::bench
