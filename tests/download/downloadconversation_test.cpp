#include "common/windows1250text.h"
#include "config/configurationmodel.h"
#include "config/configurationreader.h"
#include "config/defaultconfigurationimage.h"
#include "config/imagedecoder.h"
#include "config/imageencoder.h"
#include "device/calibrationset.h"
#include "device/numbers.h"
#include "download/downloadconversation.h"
#include "download/eventrecordwriter.h"
#include "download/recordlayout.h"
#include "download/tablestore.h"
#include "link/commandtable.h"
#include "link/fakechannel.h"
#include "link/framecodec.h"
#include "link/manualclock.h"
#include "link/recorderlink.h"
#include "link/scriptedprompter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace kapstat;
using namespace kapstat::download;

namespace {

const QDateTime DownloadTime(QDate(2026, 12, 10), QTime(12, 0, 5));
const QDateTime FirstRecord(QDate(2026, 3, 1), QTime(8, 0));
const QByteArray Serial = QByteArray("KAP-640 nr 12345/6789").leftJustified(27, ' ');

// A recorder that answers from what the test sets: status counts, the configuration image,
// records of the layout that image implies, and event records.
class TestRecorder
{
public:
    int records = 0;
    int events = 0;
    QByteArray image = config::defaultConfigurationImage(device::CalibrationSet{});
    std::function<int(int)> stationOf = [](int) { return 0; };
    std::function<quint8(int)> eventFlags = [](int) { return quint8{0}; };
    std::function<int(int)> stampOf = [](int n) { return n; }; // whose harmonics stamp n carries
    int silentFromRecord = std::numeric_limits<int>::max();    // the recorder stops answering there
    int silentFromEvent = std::numeric_limits<int>::max();
    QByteArray serial = Serial;
    QDateTime first = FirstRecord; // a memory emptied and filled again starts later
    // Changes an answer on its way, given the command's code and the number it asked for.
    std::function<void(quint8, int, QByteArray&)> damage = [](quint8, int, QByteArray&) {};

    QByteArray answer(const QByteArray& frame)
    {
        const quint8 code = static_cast<quint8>(frame[1]);
        QByteArray response = answerTo(frame);
        if (!response.isEmpty() && code != link::Command::ReadStatus &&
            code != link::Command::ReadConfiguration)
            damage(code, device::numbers::decodeUnsigned(device::ResponseBytes(frame), 5, 2),
                   response);
        return response;
    }

    RecordLayout layout() const
    {
        return RecordLayout::fromConfigurationResponse(link::framecodec::response(0x0A, image), 3);
    }

private:
    QByteArray answerTo(const QByteArray& frame) const
    {
        const quint8 code = static_cast<quint8>(frame[1]);
        const device::ResponseBytes command(frame);
        switch (code) {
        case link::Command::ReadStatus:
            return respond(code, status());
        case link::Command::ReadConfiguration:
            return respond(code, image);
        case link::Command::ReadRecord: {
            const int n = device::numbers::decodeUnsigned(command, 5, 3);
            return n >= silentFromRecord ? QByteArray() : respond(code, record(n));
        }
        case link::Command::ReadEvent: {
            const int n = device::numbers::decodeUnsigned(command, 5, 2);
            return n >= silentFromEvent ? QByteArray() : respond(code, event(n));
        }
        default:
            return {};
        }
    }

    static QByteArray respond(quint8 code, const QByteArray& data)
    {
        return link::framecodec::response(code, data).frame();
    }

    QByteArray status() const
    {
        QByteArray data(38, '\0');
        data[0] = static_cast<char>(records & 0xFF);
        data[1] = static_cast<char>(records >> 8 & 0xFF);
        data[3] = static_cast<char>(events & 0xFF);
        data[10] = 0x16;
        data.replace(11, 27, serial);
        return data;
    }

    QByteArray record(int n) const
    {
        const RecordLayout l = layout();
        QByteArray data(l.length - 5, '\0');
        data[0] = static_cast<char>(stationOf(n));
        const QDateTime time = first.addSecs(600 * (n - 1));
        data.replace(1, 6, device::numbers::encodeBcdDateTime(time));
        data[7] = static_cast<char>(n % 4);
        if (!l.valueFields.isEmpty())
            data.replace(l.valuesPosition() - 5, 3, *device::numbers::encodeDecFloat(n, 3));
        if (l.hasHarmonics()) {
            data.replace(l.stampPosition() - 5, 6,
                         device::numbers::encodeBcdDateTime(first.addSecs(600 * (stampOf(n) - 1))));
        }
        return data;
    }

    QByteArray event(int n) const
    {
        QByteArray data(EventRecordWriter::recordLength(3) - 5, '\0');
        data[0] = static_cast<char>(stationOf(n));
        data.replace(1, 6, device::numbers::encodeBcdDateTime(first.addSecs(10 * n)));
        data[24 + 1 - 5] = static_cast<char>(eventFlags(n));
        return data;
    }
};

class DownloadTest : public ::testing::Test
{
public:
    DownloadTest()
    {
        channel.open(QStringLiteral("test"));
        QObject::connect(&download, &DownloadConversation::finished,
                         [this](DownloadConversation::Outcome o, const QString& m) {
                             outcome = o;
                             message = m;
                         });
        QObject::connect(&download, &DownloadConversation::planned,
                         [this](const QString& line) { planned << line; });
    }

    // Starts the download and answers every command of it until the conversation rests.
    void run(const std::optional<QString>& folder,
             DownloadConversation::Mode mode = DownloadConversation::Mode::Everything)
    {
        const qsizetype earlier = channel.written().size(); // of downloads before this one
        firstWriteOfRun = earlier;
        outcome.reset();
        planned.clear();
        download.start(folder, mode);
        for (qsizetype answered = earlier; answered < channel.written().size(); ++answered) {
            if (answered - earlier == abortAfterWrites)
                prompter.abortRequested();
            if (beforeAnswer)
                beforeAnswer(answered - earlier);
            const QByteArray response = recorder.answer(channel.written()[answered]);
            if (!response.isEmpty())
                channel.feed(response);
        }
    }
    void runContinuing() { run(dir.path(), DownloadConversation::Mode::Continue); }
    // The numbers of the records (code 0x10) or events (0x0C) the last run asked for.
    QList<int> requested(quint8 code) const
    {
        QList<int> numbers;
        for (qsizetype i = firstWriteOfRun; i < channel.written().size(); ++i) {
            const device::ResponseBytes frame(channel.written()[i]);
            if (frame.at(2) == code)
                numbers << device::numbers::decodeUnsigned(frame, 5, code == 0x10 ? 3 : 2);
        }
        return numbers;
    }
    // Runs the clock until the link has given up on a silent recorder (the retry refused).
    void waitForTheLinkToGiveUp()
    {
        while (clock.fireNext())
            ;
    }
    QString downloadFolder(int repeat = 1) const
    {
        const QString name = QStringLiteral("261210-120005_1235 67");
        return dir.filePath(repeat == 1 ? name + QStringLiteral("/")
                                        : name + QStringLiteral("_%1/").arg(repeat));
    }
    // The values of a column of a station's table in the download folder, in row order.
    QList<int> column(const QString& folder, const QString& station, const QString& suffix,
                      const QString& name)
    {
        TableStore table;
        QList<int> values;
        if (!table.open(folder + station + "_SP/" + station + suffix))
            return values;
        for (table.first(); !table.isEof(); table.next())
            values << table.value(name).toInt();
        return values;
    }
    void describeStation1(const QString& description)
    {
        config::StationSettings station = model.configuration().stations[0];
        station.description = description;
        model.setStation(0, station);
        recorder.image.replace(0, 60, description.left(60).toLatin1().leftJustified(60, ' '));
    }
    QStringList entries(const QString& folder) const
    {
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    qint64 rows(const QString& path, std::optional<int> station = std::nullopt)
    {
        TableStore table;
        if (!table.open(path))
            return -1;
        table.setStationFilter(station);
        return table.recordCount();
    }

    link::FakeChannel channel;
    link::ManualClock clock;
    link::ManualTimer timer{clock};
    link::ScriptedPrompter prompter;
    link::RecorderLink link{channel, timer, prompter};
    config::ConfigurationModel model;
    config::ConfigurationReader reader{link, model};
    DownloadConversation download{link, model, reader, [] { return DownloadTime; }};
    TestRecorder recorder;
    QTemporaryDir dir;
    std::optional<DownloadConversation::Outcome> outcome;
    QString message;
    QStringList planned;
    qsizetype firstWriteOfRun = 0;
    qsizetype abortAfterWrites = -1;
    std::function<void(qsizetype)> beforeAnswer; // called with the number of the command
    std::function<void()> afterAnswers;
};

} // namespace

TEST_F(DownloadTest, RecordsAndEventsOfTwoStationsBecomeTwoDatabases)
{
    recorder.image[481] = static_cast<char>(recorder.image[481] | 0xC0); // phasors: HARM rows too
    recorder.records = 6;
    recorder.events = 4;
    recorder.stationOf = [](int n) { return n <= 4 ? 0 : 2; }; // stations 1 and 3
    recorder.eventFlags = [](int n) {
        return n == 1 ? quint8{0x80} : n == 4 ? quint8{0x40} : quint8{0};
    };
    describeStation1(QStringLiteral("Rozdzielnia A/B:C"));
    run(dir.path());

    ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("Dane pomiarowe odebrane i zapisane na dysku w pliku:  ") +
                           QDir::toNativeSeparators(downloadFolder()));
    const QString station1 = QStringLiteral("260301-080000_1_Rozdzielnia A B C");
    const QString station3 = QStringLiteral("260301-084000_3_Stacja 3");
    EXPECT_EQ(entries(downloadFolder()), (QStringList{station1 + ".POM", station1 + "_SP",
                                                      station3 + ".POM", station3 + "_SP"}))
        << "no temporary folder left";
    const QString folder1 = downloadFolder() + station1 + "_SP/";
    EXPECT_EQ(entries(folder1), (QStringList{station1 + ".CONF.ust", station1 + ".HARM.db",
                                             station1 + ".PRZE.db", station1 + ".db"}))
        << "sorted";
    EXPECT_EQ(rows(folder1 + station1 + ".db"), 4);
    EXPECT_EQ(rows(downloadFolder() + station3 + "_SP/" + station3 + ".db"), 2);
    EXPECT_EQ(rows(folder1 + station1 + ".HARM.db"), 4 * 3) << "a row per phase";
    EXPECT_EQ(rows(folder1 + station1 + ".PRZE.db"), 4);

    TableStore events;
    ASSERT_TRUE(events.open(folder1 + station1 + ".PRZE.db"));
    events.last();
    EXPECT_EQ(events.value(QStringLiteral("Czas_PL1")).toInt(), 31);
}

TEST_F(DownloadTest, RepeatedHarmonicsStampsAddNoRowsButKeepTheNumbering)
{
    recorder.image[481] = static_cast<char>(recorder.image[481] | 0xC0);
    recorder.records = 3;
    recorder.stampOf = [](int n) { return n == 2 ? 1 : n; };
    run(dir.path());
    ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
    TableStore harm;
    const QString name = QStringLiteral("260301-080000_1_Stacja 1");
    ASSERT_TRUE(harm.open(downloadFolder() + name + "_SP/" + name + ".HARM.db"));
    QList<int> numbers;
    for (harm.first(); !harm.isEof(); harm.next())
        numbers << harm.value(QStringLiteral("Nr")).toInt();
    EXPECT_EQ(numbers, (QList<int>{1, 1, 1, 3, 3, 3}));
    EXPECT_EQ(message.left(54),
              QStringLiteral("Dane pomiarowe odebrane i zapisane na dysku w pliku   "));
}

TEST_F(DownloadTest, EventsOnlyStartTheEventPhaseAfterTheConfiguration)
{
    recorder.events = 5;
    run(dir.path());
    ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
    const bool progressShown =
        std::any_of(prompter.calls().cbegin(), prompter.calls().cend(), [](const auto& c) {
            return c.text == QStringLiteral("Odbiór danych przerw i przepięć: rekord 1 z 5");
        });
    EXPECT_TRUE(progressShown);
    const QString name = QStringLiteral("260301-080010_1_Stacja 1");
    EXPECT_EQ(entries(downloadFolder() + name + "_SP/"),
              (QStringList{name + ".CONF.ust", name + ".PRZE.db"}));
}

TEST_F(DownloadTest, ARecordWhoseTimeDoesNotDecodeIsAskedAgainAsADamagedAnswer)
{
    // The same bit flipped in the seconds and minutes bytes: no BCD, the XOR checksum holds.
    const auto flipTime = [](QByteArray& frame) {
        frame[link::CommandTable::RecordTimePosition - 1] ^= 0x0A;
        frame[link::CommandTable::RecordTimePosition] ^= 0x0A;
    };
    for (const quint8 code : {link::Command::ReadRecord, link::Command::ReadEvent}) {
        SCOPED_TRACE(code);
        QDir(downloadFolder()).removeRecursively();
        recorder = TestRecorder{};
        recorder.records = 3;
        recorder.events = 3;
        int damaged = 0;
        recorder.damage = [&](quint8 answered, int n, QByteArray& frame) {
            if (answered == code && n == 2 && damaged++ == 0)
                flipTime(frame);
        };
        const int badBefore = link.counters().badChecksumTotal;
        run(dir.path());

        ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
        EXPECT_EQ(link.counters().badChecksumTotal - badBefore, 1);
        EXPECT_EQ(requested(code), (QList<int>{1, 2, 2, 3}));
        const QString name = QStringLiteral("260301-080000_1_Stacja 1");
        const QString base = downloadFolder() + name + "_SP/" + name;
        for (const auto& [suffix, second] :
             {std::pair{".db", QTime(8, 10)}, std::pair{".PRZE.db", QTime(8, 0, 20)}}) {
            TableStore table;
            ASSERT_TRUE(table.open(base + suffix));
            table.first();
            table.next();
            EXPECT_EQ(table.value(QStringLiteral("DiC")).toString(),
                      QDateTime(FirstRecord.date(), second).toString("yyyy-MM-dd hh:mm:ss"))
                << suffix;
        }
    }
}

TEST_F(DownloadTest, NothingIsLeftOnDiskWhenTheDownloadCannotFinish)
{
    const struct
    {
        const char* name;
        std::function<void(DownloadTest&)> setUp;
        const char* message;
        DownloadConversation::Outcome outcome;
    } cases[] = {
        {"Przerwij", [](DownloadTest& t) { t.abortAfterWrites = 4; }, "Odbiór danych przerwany!",
         DownloadConversation::Outcome::Stopped},
        {"station index 8",
         [](DownloadTest& t) { t.recorder.stationOf = [](int n) { return n == 3 ? 8 : 0; }; },
         "Odbiór danych przerwany!", DownloadConversation::Outcome::Failed},
        {"damaged configuration", [](DownloadTest& t) { t.recorder.image[743] = 9; },
         "W rejestratorze jest uszkodzona konfiguracja! Odbiór danych niemożliwy.",
         DownloadConversation::Outcome::Failed},
        {"silent recorder, retry refused before anything arrived",
         [](DownloadTest& t) {
             t.recorder.silentFromRecord = 1;
             t.afterAnswers = [&t] {
                 while (t.clock.fireNext())
                     ;
             };
         },
         "", DownloadConversation::Outcome::Failed},
        {"unusable description",
         [](DownloadTest& t) {
             t.model.setKeepLocalDescriptions(true); // too long for a file name
             t.describeStation1(QString(300, QLatin1Char('x')));
         },
         "Nazwa stacji nr 1 w konfiguracji", DownloadConversation::Outcome::Failed},
    };
    for (const auto& c : cases) {
        DownloadTest& t = *this;
        QDir(downloadFolder()).removeRecursively();
        t.recorder = TestRecorder{};
        t.recorder.records = 5;
        t.abortAfterWrites = -1;
        t.afterAnswers = nullptr;
        c.setUp(t);
        t.run(dir.path());
        if (t.afterAnswers)
            t.afterAnswers();

        EXPECT_EQ(t.outcome, c.outcome) << c.name;
        EXPECT_TRUE(prompter.lastText().startsWith(QString::fromUtf8(c.message)))
            << c.name << ": " << prompter.lastText().toStdString();
        EXPECT_FALSE(QDir(downloadFolder()).exists()) << c.name;
    }
}

// The HARM table of station 1 has the longest path of a download; SQLite opens none longer than
// 504 bytes, and a longer one is told as the file's fault, not the station name's.
TEST_F(DownloadTest, ATablePathOverTheDatabaseLimitIsNamedByItsFile)
{
    recorder.image[481] = static_cast<char>(recorder.image[481] | 0xC0); // phasors: HARM rows too
    recorder.records = 3;
    model.setKeepLocalDescriptions(true);
    auto harmPath = [](const QString& root, const QString& description) -> QString {
        const QString station = QStringLiteral("260301-080000_1_") + description;
        return root + QStringLiteral("/261210-120005_1235 67/") + station + QStringLiteral("_SP/") +
               station + QStringLiteral(".HARM.db");
    };
    for (const qsizetype length : {504, 505}) {
        QString root = dir.filePath(QStringLiteral("d%1").arg(length));
        if ((length - harmPath(root, {}).toUtf8().size()) % 2 != 0)
            root += QLatin1Char('d');
        const QString description((length - harmPath(root, {}).toUtf8().size()) / 2,
                                  QLatin1Char('x'));
        const QString path = harmPath(root, description);
        ASSERT_EQ(path.toUtf8().size(), length);
        ASSERT_TRUE(QDir().mkpath(root));
        describeStation1(description);
        run(root);
        if (length == 504) {
            EXPECT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
            EXPECT_TRUE(QFile::exists(path));
        } else {
            EXPECT_EQ(outcome, DownloadConversation::Outcome::Failed);
            EXPECT_EQ(prompter.lastText(),
                      QStringLiteral("Nie można zapisać bazy danych stacji nr 1 w pliku %1: za "
                                     "długa ścieżka pliku (505 bajtów, baza danych przyjmuje "
                                     "najwyżej 504). Odbiór danych przerwany!")
                          .arg(path));
            EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
                << "nothing of it left";
        }
    }
}

TEST_F(DownloadTest, TwoDownloadsInOneSecondAreBothKept)
{
    recorder.records = 3;
    run(dir.path());
    ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
    outcome.reset();
    recorder.records = 4;
    run(dir.path());
    ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
    const QString second = downloadFolder().chopped(1) + QStringLiteral("_2/");
    EXPECT_TRUE(message.endsWith(QDir::toNativeSeparators(second))) << message.toStdString();
    const QString name = QStringLiteral("260301-080000_1_Stacja 1");
    EXPECT_EQ(rows(downloadFolder() + name + "_SP/" + name + ".db"), 3);
    EXPECT_EQ(rows(second + name + "_SP/" + name + ".db"), 4);
}

TEST_F(DownloadTest, ADatabaseFolderThatCannotBeWrittenIsReported)
{
    QFile blocker(dir.filePath(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    recorder.records = 3;
    run(dir.filePath(QStringLiteral("plik/baza")));
    EXPECT_EQ(outcome, DownloadConversation::Outcome::Failed);
    EXPECT_TRUE(
        prompter.lastText().startsWith(QStringLiteral("Nie można utworzyć bazy danych w folderze")))
        << prompter.lastText().toStdString();
    EXPECT_EQ(channel.written().size(), 1) << "nothing is asked of the recorder after the status";
}

// The first record is asked for before the settings file is written, so a failure there finds a
// request on the line: its answer must end the operation without touching the failure's message.
TEST_F(DownloadTest, AnAnswerToARequestSentBeforeAFailureKeepsTheFailureOnShow)
{
    recorder.records = 3;
    // Once the folders are made, a folder where the settings file is to go makes it fail.
    beforeAnswer = [this](qsizetype command) {
        if (command == 1)
            QDir().mkpath(downloadFolder() + "_tymczasowy_SP/_tymczasowy.CONF.ust");
    };
    run(dir.path());
    EXPECT_EQ(outcome, DownloadConversation::Outcome::Failed);
    ASSERT_EQ(channel.written().size(), 3) << "status, configuration, record 1 and no more";
    const QString failure = prompter.lastText();
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_TRUE(prompter.isShown()) << failure.toStdString();
    EXPECT_FALSE(link.isBusy());
    EXPECT_FALSE(QDir(downloadFolder()).exists());
}

TEST_F(DownloadTest, RefusesToStartWithoutADatabaseFolderOrRecords)
{
    recorder.records = 3;
    run(std::nullopt);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Prosze wybrać bazę danych pomiarów!"));
    EXPECT_EQ(prompter.calls().last().seconds, -1);

    recorder.records = 0;
    run(dir.path());
    EXPECT_EQ(outcome, DownloadConversation::Outcome::Empty);
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral("W rejestratorze nie zgromadzono żadnych rekordów pomiarowych!"));
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

namespace {

const QString Station1 = QStringLiteral("260301-080000_1_Stacja 1");

} // namespace

// Records 1-4 and events 1-3 on disk, 7 and 6 in the recorder: the second download asks for
// record 4 and event 3 again to see they are still there, then only for what is new, numbers it
// as the recorder does and carries the harmonics stamp and the running interruption across.
TEST_F(DownloadTest, ContinuingAsksOnlyForWhatCameAfterTheEarlierDownload)
{
    recorder.image[481] = static_cast<char>(recorder.image[481] | 0xC0); // HARM rows too
    recorder.records = 4;
    recorder.events = 3;
    // L1 interrupted from event 2 to event 5, across the end of the first download.
    recorder.eventFlags = [](int n) {
        return n == 2 ? quint8{0x80} : n == 5 ? quint8{0x40} : quint8{0};
    };
    recorder.stampOf = [](int n) { return n == 5 ? 4 : n; }; // record 5 repeats 4's harmonics
    run(dir.path());
    ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();

    // Only a download that starts closes the open database and its windows.
    int closing = 0;
    QObject::connect(&download, &DownloadConversation::aboutToDownload, [&] { ++closing; });
    recorder.records = 7;
    recorder.events = 6;
    runContinuing();
    ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
    EXPECT_EQ(closing, 1);
    EXPECT_EQ(planned, QStringList{"Odbiór nowych danych po odbiorze 261210-120005_1235 67: od "
                                   "rekordu 5 i zdarzenia 4."});
    EXPECT_EQ(requested(0x10), (QList<int>{4, 5, 6, 7})) << "record 4 once more, as the check";
    EXPECT_EQ(requested(0x0C), (QList<int>{3, 4, 5, 6}));
    EXPECT_TRUE(prompter.calls().cend() !=
                std::find_if(prompter.calls().cbegin(), prompter.calls().cend(), [](auto& c) {
                    return c.text == QStringLiteral("Odbiór danych pomiarowych: rekord 5 z 7");
                }));

    const QString second = downloadFolder(2);
    const QString station = QStringLiteral("260301-084000_1_Stacja 1"); // its first record is 5
    EXPECT_EQ(column(second, station, ".db", "Nr"), (QList<int>{5, 6, 7}));
    EXPECT_EQ(column(second, station, ".HARM.db", "Nr"), (QList<int>{6, 6, 6, 7, 7, 7}))
        << "record 5 repeated the stamp the first download ended with";
    EXPECT_EQ(column(second, station, ".PRZE.db", "Nr"), (QList<int>{4, 5, 6}));
    EXPECT_EQ(column(second, station, ".PRZE.db", "PrzerwaL1"), (QList<int>{1, 2, 0}));
    EXPECT_EQ(column(second, station, ".PRZE.db", "Czas_PL1"), (QList<int>{0, 31, 0}))
        << "from event 2 (t + 20 s) to event 5 (t + 50 s), as a full download gives it";
    const auto information =
        common::Windows1250Text::readLines(second + station + QStringLiteral(".POM"));
    ASSERT_TRUE(information);
    EXPECT_EQ(information->value(6),
              QStringLiteral("Kontynuacja odbioru 261210-120005_1235 67: rekordy od 5, "
                             "zdarzenia od 4"));
    EXPECT_EQ(column(downloadFolder(), Station1, ".db", "Nr"), (QList<int>{1, 2, 3, 4}))
        << "the earlier download is not touched";

    // A third download continues after the second, and finds nothing new.
    runContinuing();
    EXPECT_EQ(outcome, DownloadConversation::Outcome::NothingNew);
    EXPECT_EQ(message, QStringLiteral("Brak nowych danych w rejestratorze od odbioru "
                                      "261210-120005_1235 67_2."));
    EXPECT_FALSE(QDir(downloadFolder(3)).exists()) << "no folder for nothing";
    EXPECT_EQ(closing, 1) << "nothing new closes nothing";
    EXPECT_EQ(requested(0x10), QList<int>{7});
    EXPECT_EQ(requested(0x0C), QList<int>{6});
}

// The recorder's configuration with a change, as its image carries it.
std::function<void(TestRecorder&)>
reconfigured(const std::function<void(config::RecorderConfiguration&)>& change)
{
    return [change](TestRecorder& r) {
        auto decoded = config::imagedecoder::decode(r.image);
        ASSERT_TRUE(decoded);
        if (decoded->system)
            decoded->values.measuringSystem = *decoded->system;
        change(decoded->values);
        const config::ImageBuild built =
            config::imageencoder::build(decoded->values, device::CalibrationSet{});
        ASSERT_FALSE(built.image.isEmpty()) << built.error.toStdString();
        r.image = built.image;
    };
}

TEST_F(DownloadTest, EverythingIsDownloadedWhenTheMemoryNoLongerHoldsTheEarlierDownload)
{
    using config::RecorderConfiguration;
    const struct
    {
        const char* name;
        std::function<void(TestRecorder&)> change;
        const char* line;
    } cases[] = {
        {"memory emptied, fewer records", [](TestRecorder& r) { r.records = 3; },
         "pamięć rejestratora opróżniona od odbioru 261210-120005_1235 67"},
        {"memory emptied, fewer events", [](TestRecorder& r) { r.events = 1; },
         "pamięć rejestratora opróżniona od odbioru 261210-120005_1235 67"},
        {"memory emptied and filled again",
         [](TestRecorder& r) {
             r.first = r.first.addDays(2);
             r.records = 9;
         },
         "pamięć rejestratora opróżniona od odbioru 261210-120005_1235 67"},
        {"event E differs", [](TestRecorder& r) { r.stationOf = [](int n) { return n == 2; }; },
         "pamięć rejestratora opróżniona od odbioru 261210-120005_1235 67"},
        {"configuration changed",
         [](TestRecorder& r) { r.image[481] = static_cast<char>(r.image[481] | 0xC0); },
         "konfiguracja rejestratora zmieniona od odbioru 261210-120005_1235 67"},
        {"storage period changed",
         reconfigured([](RecorderConfiguration& c) { c.storagePeriod += 5; }),
         "konfiguracja rejestratora zmieniona od odbioru 261210-120005_1235 67"},
        {"a norm parameter changed", reconfigured([](RecorderConfiguration& c) {
             c.norm[config::NormField::UnbalanceLimit] = QStringLiteral("3");
         }),
         "konfiguracja rejestratora zmieniona od odbioru 261210-120005_1235 67"},
        {"a station's CT ratio changed",
         reconfigured([](RecorderConfiguration& c) { c.stations[3].ctPrimary = 500; }),
         "konfiguracja rejestratora zmieniona od odbioru 261210-120005_1235 67"},
        {"a station's VT ratio changed",
         reconfigured([](RecorderConfiguration& c) { c.stations[1].vtPrimary = 240; }),
         "konfiguracja rejestratora zmieniona od odbioru 261210-120005_1235 67"},
        {"another recorder",
         [](TestRecorder& r) {
             r.serial = QByteArray("KAP-640 nr 99999/9999").leftJustified(27, ' ');
         },
         "w tym folderze są tylko odbiory z innych rejestratorów"},
        {"another recorder of the same serial digits",
         [](TestRecorder& r) {
             r.serial = QByteArray("KAP-641 nr 12345/6789").leftJustified(27, ' ');
         },
         "w tym folderze są tylko odbiory z innych rejestratorów"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : entries(dir.path()))
            QDir(dir.filePath(name)).removeRecursively();
        recorder = TestRecorder{};
        recorder.records = 4;
        recorder.events = 2;
        run(dir.path());
        ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
        c.change(recorder);
        runContinuing();
        ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
        EXPECT_EQ(planned,
                  QStringList{QStringLiteral("Odbiór wszystkich danych: %1.").arg(c.line)});
        EXPECT_EQ(requested(0x10).value(requested(0x10).size() - recorder.records), 1)
            << "from record 1";
        EXPECT_EQ(requested(0x0C).mid(requested(0x0C).size() - recorder.events).value(0), 1);
    }

    for (const QString& name : entries(dir.path()))
        QDir(dir.filePath(name)).removeRecursively();
    runContinuing();
    EXPECT_EQ(planned, QStringList{"Odbiór wszystkich danych: w tym folderze nie ma "
                                   "wcześniejszego odbioru z tego rejestratora."});
}

// A link that fails keeps what arrived, marked incomplete; a continued download then brings only
// the rest, whether the records or the events were cut short.
TEST_F(DownloadTest, ADownloadCutShortIsKeptAsIncompleteAndContinuedAfter)
{
    const struct
    {
        const char* name;
        int silentFromRecord;
        int silentFromEvent;
        const char* note;
        QList<int> recordsThen;
        QList<int> eventsThen;
    } cases[] = {
        {"during the records",
         3,
         99,
         "odebrano 2 z 5 rekordów pomiarowych i 0 z 4 rekordów przerw i przepięć",
         {2, 3, 4, 5},
         {1, 2, 3, 4}},
        {"during the events",
         99,
         3,
         "odebrano 5 z 5 rekordów pomiarowych i 2 z 4 rekordów przerw i przepięć",
         {5},
         {2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : entries(dir.path()))
            QDir(dir.filePath(name)).removeRecursively();
        recorder = TestRecorder{};
        recorder.records = 5;
        recorder.events = 4;
        recorder.silentFromRecord = c.silentFromRecord;
        recorder.silentFromEvent = c.silentFromEvent;
        run(dir.path());
        waitForTheLinkToGiveUp();
        ASSERT_EQ(outcome, DownloadConversation::Outcome::Incomplete);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Połączenie z rejestratorem przerwane.")))
            << message.toStdString();
        const auto information =
            common::Windows1250Text::readLines(downloadFolder() + Station1 + ".POM");
        ASSERT_TRUE(information) << "an entry to open what arrived";
        EXPECT_EQ(information->value(6),
                  QStringLiteral("Odbiór niekompletny (połączenie z rejestratorem przerwane): ") +
                      QString::fromUtf8(c.note));
        EXPECT_FALSE(QDir(downloadFolder() + "_tymczasowy_SP").exists());

        recorder.silentFromRecord = recorder.silentFromEvent = 99;
        runContinuing();
        ASSERT_EQ(outcome, DownloadConversation::Outcome::Completed) << message.toStdString();
        EXPECT_EQ(requested(0x10), c.recordsThen);
        EXPECT_EQ(requested(0x0C), c.eventsThen);
    }
}
