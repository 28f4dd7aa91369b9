/*
 * Checks ConfigurationTransfer by feeding framed recorder answers into a fake channel and reading
 * back what was written, what the scripted prompter showed and what `finished` reported. A send is
 * two steps. After the confirmation is answered Yes, it writes request 0x13 and waits for the
 * calibration block. Only after that block arrives does it write 0x09 with the image built from
 * the model and those coefficients. A receive writes 0x0A and applies the returned image to the
 * model through the reader. The fixture members are declared in dependency order because the
 * recorder, readers and transfer take references to the members above them.
 */
#include "config/configurationmodel.h"
#include "config/configurationreader.h"
#include "config/configurationtransfer.h"
#include "config/imageencoder.h"
#include "device/calibrationblock.h"
#include "device/numbers.h"
#include "link/calibrationreader.h"
#include "link/fakechannel.h"
#include "link/framecodec.h"
#include "link/manualclock.h"
#include "link/recorderlink.h"
#include "link/scriptedprompter.h"
#include "randomconfiguration.h"

#include <gtest/gtest.h>

namespace kapstat::config {
namespace {

using link::PromptAnswer;
using Outcome = ConfigurationTransfer::Outcome;

// The data part built below is 5 bytes shorter than this length, so each gainPosition offset is
// also shifted down by 5 to index that data part.
constexpr int CalibrationResponseLength = 316;

// Builds a request frame exactly as the transfer writes it, so tests can compare it byte for byte
// with lastFrame(); empty data gives a bare command.
QByteArray frame(quint8 code, const QByteArray& data = {})
{
    return link::framecodec::build(link::framecodec::payload(code, data));
}

// The recorder's answer to 0x13 carrying the given gain coefficients of the voltage channels.
QByteArray calibrationResponse(const device::CalibrationSet& set)
{
    // The data is zero-filled, so every field except the gain coefficients reads as zero.
    QByteArray data(CalibrationResponseLength - 5, '\0');
    for (int channel = 0; channel < 3; ++channel)
        for (int slot = 0; slot < device::NormalSlotCount; ++slot) {
            const auto bytes = device::numbers::encodeDecMantissa4(set.gainMantissa[channel][slot],
                                                                   set.gainExponent[channel][slot]);
            // Each of the 3 voltage channels times NormalSlotCount slots gets its 4 coded bytes,
            // mantissa and exponent, at that slot's position.
            data.replace(device::calibrationblock::gainPosition(channel, slot) - 5, 4, *bytes);
        }
    return link::framecodec::response(0x13, data).frame();
}

// An answer with the command's code and no data; for 0x09 it completes a send.
QByteArray acknowledgement(quint8 code)
{
    return link::framecodec::response(code, {}).frame();
}

QByteArray configurationResponse(const QByteArray& image)
{
    return link::framecodec::response(0x0A, image).frame();
}

class ConfigurationTransferTest : public ::testing::Test
{
protected:
    // The channel is opened before any exchange. Both signals are recorded so tests can check how
    // many times the transfer ended, with which outcome, and whether any information text was
    // raised.
    ConfigurationTransferTest()
    {
        channel.open(QStringLiteral("fake"));
        QObject::connect(&transfer, &ConfigurationTransfer::finished,
                         [this](Outcome outcome, const QString& message) {
                             results.append({outcome, message});
                         });
        QObject::connect(&transfer, &ConfigurationTransfer::informationRequested,
                         [this](const QString& text) { information.append(text); });
    }

    void feed(const QByteArray& bytes) { channel.feed(bytes); }
    QByteArray lastFrame() const { return channel.lastWritten(); }
    // Tests read the final message's text, its seconds and whether it is modal from here.
    link::ScriptedPrompter::Call lastMessage() const { return prompter.calls().last(); }

    // Answers "Tak", lets the recorder send its calibration block and returns what was sent then.
    QByteArray sendWith(const device::CalibrationSet& coefficients)
    {
        // The answer is queued before send() because the confirmation question consumes the next
        // scripted answer; without it the answer is No, as AnsweringNoSendsNothing shows.
        prompter.queueAnswers({PromptAnswer::Yes});
        transfer.send();
        EXPECT_EQ(lastFrame(), frame(0x13));
        // The write count before the calibration block tells a frame written in reply to it apart
        // from the 0x13 request; an empty result means the transfer stopped after reading the
        // calibration.
        const int written = static_cast<int>(channel.written().size());
        feed(calibrationResponse(coefficients));
        return channel.written().size() > written ? lastFrame() : QByteArray();
    }

    void setStation(int s, double un, double vtPrimary)
    {
        // Only un and vtPrimary change; the copy keeps the station's other fields.
        StationSettings station = model.configuration().stations[s];
        station.un = un;
        station.vtPrimary = vtPrimary;
        model.setStation(s, station);
    }

    link::FakeChannel channel;
    link::ManualClock clock;
    // Timeouts fire only when a test calls clock.fireNext(), so retries happen at chosen points.
    link::ManualTimer timer{clock};
    link::ScriptedPrompter prompter;
    link::RecorderLink recorder{channel, timer, prompter};
    device::CalibrationSet calibration;
    device::RangeScale scale;
    link::CalibrationReader calibrationReader{recorder, calibration, scale};
    ConfigurationModel model;
    ConfigurationReader reader{recorder, model};
    // The transfer receives the same CalibrationSet object that calibrationReader fills.
    ConfigurationTransfer transfer{recorder, model, reader, calibration};
    QList<std::pair<Outcome, QString>> results;
    QStringList information;
};

TEST_F(ConfigurationTransferTest, SendReadsTheCalibrationThenWritesTheImage)
{
    const QByteArray written = sendWith(typicalCalibration());
    EXPECT_EQ(prompter.calls().first().text,
              QStringLiteral("Czy na pewno wysłać ustawienia do rejestratora?"));
    EXPECT_EQ(prompter.calls().first().seconds, 0);
    // After the image is written, the outstanding operation is Configuration at step 2, which the
    // 0x09 acknowledgement then closes.
    EXPECT_EQ(recorder.outstanding(), (link::Operation{link::OperationName::Configuration, 2}));
    const ImageBuild expected = imageencoder::build(model.configuration(), typicalCalibration());
    EXPECT_EQ(written, frame(0x09, expected.image));
    EXPECT_EQ(written.mid(1, 3), QByteArray::fromHex("0903FF"));

    // The acknowledgement ends the send with a 3-second non-modal message and a single Done.
    feed(acknowledgement(0x09));
    EXPECT_EQ(lastMessage().text, QStringLiteral("Konfiguracja dotarła do rejestratora."));
    EXPECT_EQ(lastMessage().seconds, 3);
    EXPECT_FALSE(lastMessage().modal);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].first, Outcome::Done);
    EXPECT_TRUE(information.isEmpty());
}

// With no queued answer the confirmation is declined: nothing is written, the pending operation is
// untouched, and `finished` reports Cancelled once.
TEST_F(ConfigurationTransferTest, AnsweringNoSendsNothing)
{
    const link::Operation before = recorder.pending();
    transfer.send();
    EXPECT_TRUE(channel.written().isEmpty());
    EXPECT_EQ(recorder.pending(), before);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].first, Outcome::Cancelled);
}

// A condition bound that is not a number fails before anything is written; the message quotes the
// offending text and finishes as Failed.
TEST_F(ConfigurationTransferTest, TextThatIsNotANumberSendsNothing)
{
    StorageCondition condition = model.configuration().conditions[0];
    condition.lower = QStringLiteral("dużo");
    model.setCondition(0, condition);
    transfer.send();
    EXPECT_TRUE(channel.written().isEmpty());
    EXPECT_EQ(prompter.questionCount(), 1);
    EXPECT_TRUE(lastMessage().text.contains(QStringLiteral("„dużo”")));
    EXPECT_EQ(lastMessage().seconds, -1);
    EXPECT_EQ(results.value(0).first, Outcome::Failed);
}

TEST_F(ConfigurationTransferTest, ZeroCoefficientStopsTheSend)
{
    // Entry 153 switches event recording on.
    model.clickIndicator(153); // event recording off or on, a zero coefficient stops it
    // A default CalibrationSet carries zero coefficients. After reading it, the transfer writes no
    // image, shows a modal message and leaves the operation pending at Configuration step 2.
    EXPECT_TRUE(sendWith(device::CalibrationSet{}).isEmpty());
    EXPECT_EQ(lastMessage().text,
              QStringLiteral("Nieprawidłowe wartości współczynników kalibracji! Konfiguracja "
                             "nie zostanie wysłana."));
    EXPECT_EQ(lastMessage().seconds, -1);
    EXPECT_TRUE(lastMessage().modal);
    EXPECT_EQ(recorder.pending(), (link::Operation{link::OperationName::Configuration, 2}));
    EXPECT_EQ(results.value(0).first, Outcome::Failed);
}

// Each row sets the VT primaries of stations 1 and 2 against an Un of 230 and may lower the gain
// coefficients. Equal values send without a message. 220 or 240 warns and still sends. 200 or 260
// blocks the send. Lowered coefficients block it with a message naming the largest admissible
// threshold.
struct CheckCase
{
    double station1VtPrimary;
    double station2VtPrimary;
    bool lowCoefficients; // thresholds above the range, admissible 172 and 168 % Un on L1 and L2
    int largestNamed;     // the largest admissible threshold the message names
    // Whether an 0x09 frame follows the calibration read.
    bool sent;
    const char* messageStart; // nullptr: no message before the send
};

class EventRecordingChecks : public ConfigurationTransferTest,
                             public ::testing::WithParamInterface<CheckCase>
{
};

// Event recording is switched on so the checks apply; only the first check that fires shows a
// message, so at most one message follows the confirmation.
TEST_P(EventRecordingChecks, FirstCheckThatFiresDecides)
{
    const CheckCase& k = GetParam();
    device::CalibrationSet coefficients = typicalCalibration();
    if (k.lowCoefficients)
        for (int slot = 0; slot < 3; ++slot) {
            // These lowered mantissas on channels 0 and 1, slots 0 to 2, produce the admissible
            // thresholds described at lowCoefficients.
            coefficients.gainMantissa[0][slot] = 27970;
            coefficients.gainMantissa[1][slot] = 27320;
        }
    model.clickIndicator(153);
    setStation(0, 230, k.station1VtPrimary);
    setStation(1, 230, k.station2VtPrimary);
    const QByteArray written = sendWith(coefficients);
    // Byte 1 is the command code after the frame's first byte; it is empty when nothing followed
    // the calibration read.
    EXPECT_EQ(written.mid(1, 1), k.sent ? QByteArray("\x09") : QByteArray());
    const auto& calls = prompter.calls();
    if (!k.messageStart) {
        EXPECT_EQ(calls.size(), 1);
        return;
    }
    // The two calls are the confirmation question and the message of the check that fired.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls.last().text.startsWith(QString::fromUtf8(k.messageStart)))
        << calls.last().text.toStdString();
    EXPECT_EQ(calls.last().seconds, -1);
    EXPECT_TRUE(calls.last().modal);
    if (k.lowCoefficients) {
        EXPECT_TRUE(calls.last().text.endsWith(
            QStringLiteral("Najwiekszy dopuszczalny próg wynosi %1% Un. Patrz instrukcja programu.")
                .arg(k.largestNamed)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventRecordingChecks,
    ::testing::Values(
        CheckCase{230, 230, false, 0, true, nullptr},
        CheckCase{200, 230, false, 0, false,
                  "Ponieważ została wybrana rejestracja przerw i przepięć"},
        CheckCase{260, 230, false, 0, false,
                  "Ponieważ została wybrana rejestracja przerw i przepięć"},
        CheckCase{220, 230, false, 0, true, "Dla conajmniej jednej stacji napięce Un jest różne"},
        CheckCase{240, 230, false, 0, true, "Dla conajmniej jednej stacji napięce Un jest różne"},
        CheckCase{230, 230, true, 167, false, "Wybrano zbyt wysoki próg przepięcia (190% Un)."},
        // A large difference at station 2 as well: only the threshold counts; station 2's 146 % is
        // lower.
        CheckCase{230, 200, true, 145, false, "Wybrano zbyt wysoki próg przepięcia (190% Un)."}));

// With event recording off, a VT primary of 100 against Un 230 and a low gain mantissa still let
// the image go out, and only the confirmation is shown.
TEST_F(ConfigurationTransferTest, EventRecordingOffSkipsTheChecks)
{
    setStation(0, 230, 100);
    device::CalibrationSet low = typicalCalibration();
    low.gainMantissa[0][0] = 10000;
    EXPECT_FALSE(sendWith(low).isEmpty());
    EXPECT_EQ(prompter.calls().size(), 1);
}

TEST_F(ConfigurationTransferTest, ReceiveAppliesTheImage)
{
    ConfigurationModel recorderSide;
    // A fixed seed makes the randomised recorder configuration, and so the image, the same on
    // every run.
    std::mt19937 random(7);
    randomise(recorderSide, random);
    const QByteArray image =
        imageencoder::build(recorderSide.configuration(), typicalCalibration()).image;

    transfer.receive();
    EXPECT_EQ(lastFrame(), frame(0x0A));
    feed(configurationResponse(image));
    // Applying the received image makes the local model equal the configuration it was built from.
    EXPECT_EQ(model.configuration(), recorderSide.configuration());
    EXPECT_EQ(lastMessage().text, QStringLiteral("Odczytano konfigurację rejestratora."));
    EXPECT_EQ(lastMessage().seconds, 3);
    EXPECT_EQ(results.value(0).first, Outcome::Done);
}

TEST_F(ConfigurationTransferTest, DamagedImageIsReportedAndEndsTheConversation)
{
    QList<link::Operation> damaged;
    QObject::connect(&reader, &ConfigurationReader::imageDamaged,
                     [&](const link::Operation& outstanding) { damaged.append(outstanding); });
    int laterRows = 0;
    // A later 0x0A handler for Records counts whether the response is passed on; laterRows staying
    // 0 shows that a damaged image stops it there.
    recorder.router().on(
        0x0A, link::OperationName::Records,
        [&](const device::ResponseBytes&, const link::Operation&) { ++laterRows; });
    QByteArray image = imageencoder::build(RecorderConfiguration{}, typicalCalibration()).image;
    // Overwriting this one byte of an otherwise valid image makes the reader reject it.
    image[484] = char(0xAB);
    const RecorderConfiguration before = model.configuration();

    // The request is sent straight through the recorder as a Records operation, not through the
    // transfer.
    recorder.send({link::OperationName::Records, 2}, link::framecodec::payload(0x0A));
    feed(configurationResponse(image));
    EXPECT_EQ(
        lastMessage().text,
        QStringLiteral("W rejestratorze jest uszkodzona konfiguracja! Odbiór danych niemożliwy."));
    EXPECT_EQ(lastMessage().seconds, -1);
    EXPECT_EQ(lastMessage().buttons, 0);
    EXPECT_FALSE(lastMessage().modal);
    EXPECT_EQ(laterRows, 0);
    EXPECT_EQ(damaged, (QList<link::Operation>{{link::OperationName::Records, 2}}));
    EXPECT_EQ(model.configuration(), before);
    EXPECT_TRUE(results.isEmpty()); // not this conversation's

    // The same damaged image, when it answers the transfer's own receive, ends that conversation
    // as Failed without the success message.
    transfer.receive();
    feed(configurationResponse(image));
    EXPECT_EQ(results.value(0).first, Outcome::Failed);
    EXPECT_FALSE(lastMessage().text.startsWith(QStringLiteral("Odczytano")));
}

TEST_F(ConfigurationTransferTest, DownloadKeepsLocalDescriptions)
{
    RecorderConfiguration recorderSide;
    recorderSide.stations[0].description = QStringLiteral("Rozdzielnia: nr 5/7?");
    const QByteArray image = imageencoder::build(recorderSide, typicalCalibration()).image;
    // Each pass downloads the same image; with keep set, station 1 keeps its local text "Stacja 1"
    // instead of the recorder's description.
    for (const bool keep : {true, false}) {
        model.setKeepLocalDescriptions(keep);
        recorder.send({link::OperationName::Records, 2}, link::framecodec::payload(0x0A));
        feed(configurationResponse(image));
        EXPECT_EQ(model.configuration().stations[0].description == QStringLiteral("Stacja 1"),
                  keep);
    }
    EXPECT_EQ(prompter.calls().size(), 0); // only "konfiguracja" shows the read message
}

TEST_F(ConfigurationTransferTest, GivingUpReportsByStep)
{
    transfer.receive();
    // Each fireNext expires the current wait for an answer.
    for (int timeout = 0; timeout < 3; ++timeout)
        clock.fireNext(); // the third asks; the scripted answer is "Nie"
    EXPECT_EQ(lastMessage().text,
              QStringLiteral("Wystąpił błąd! Konfiguracja nie została odebrana!"));
    EXPECT_EQ(lastMessage().seconds, 3);
    // The failure text depends on the step: a receive reports that nothing was received.
    EXPECT_EQ(results.value(0).first, Outcome::Failed);

    prompter.queueAnswers({PromptAnswer::Yes});
    transfer.send();
    // During a send the timeouts hit after the 0x13 request, and the message warns that the
    // configuration may not have arrived intact.
    for (int timeout = 0; timeout < 3; ++timeout)
        clock.fireNext();
    EXPECT_EQ(
        lastMessage().text,
        QStringLiteral(
            "Wystąpił błąd! Konfiguracja mogła nie zostać poprawnie przesłana do rejestratora!"));
    EXPECT_EQ(results.value(1).first, Outcome::Failed);
}

TEST_F(ConfigurationTransferTest, CloseGuard)
{
    // An idle transfer lets the editor close at once.
    EXPECT_TRUE(transfer.requestClose());
    int closeRequests = 0;
    QObject::connect(&transfer, &ConfigurationTransfer::closeEditorRequested,
                     [&] { ++closeRequests; });
    transfer.receive();
    // While a receive is running, closing is refused and a wait message stays shown with 0
    // seconds.
    EXPECT_FALSE(transfer.requestClose());
    EXPECT_EQ(lastMessage().text, QStringLiteral("Proszę czekać na zakończenie transmisji..."));
    EXPECT_EQ(lastMessage().seconds, 0);
    EXPECT_TRUE(prompter.isShown());
    const RecorderConfiguration before = model.configuration();
    feed(configurationResponse(
        imageencoder::build(RecorderConfiguration{}, typicalCalibration()).image));
    // The arriving answer ends the read, issues exactly one close request and hides the wait
    // message.
    EXPECT_EQ(closeRequests, 1);
    EXPECT_FALSE(prompter.isShown());
    EXPECT_EQ(model.configuration(), before);
    // The only frame written is the 0x0A request.
    EXPECT_EQ(channel.written().size(), 1);
}

} // namespace
} // namespace kapstat::config
