/*
 * Tests that a campaign built from several downloaded recorder databases gives the same compliance
 * statistics as the report would for one database holding the same records. The fixtures write
 * synthetic single-phase recordings whose values depend only on the record number, so overlapping
 * downloads hold identical rows and a reference database can be built for any span. Each test
 * opens a Campaign from selection files, sometimes with a time window. It then compares the
 * campaign's statistics, download list, gaps, time series or event list against such a reference
 * or against worked numbers.
 */
#include "common/windows1250text.h"
#include "norm/campaign.h"
#include "norm/campaignevents.h"
#include "norm/campaignseries.h"
#include "normdatabase.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

using namespace kapstat;
using device::MeasuringSystem;
using fixtures::EventValues;
using fixtures::HarmonicValues;
using fixtures::NormDatabase;
using fixtures::RmsValues;
using norm::Campaign;
using norm::CampaignWindow;
using norm::ComplianceSource;
using norm::ComplianceStatistics;

namespace {

// Record k lies k storage periods of 600 s after midnight on the first day, so record 1 is at
// 00:10:00 and record 250, at 41 h 40 min, is at 2026-03-02 17:40:00.
QDateTime momentOf(int record)
{
    return fixtures::at(2026, 3, 1).addSecs(qint64(record) * 600);
}

// Records first..last of one recording: every value depends on the record's number only, so two
// downloads of the same recording hold the same rows, and each kind of limit is broken somewhere.
// Another variant holds other values at the same times.
void record(NormDatabase& db, int first, int last, int variant = 0)
{
    // k0 is the record number and k the seed of its values; a nonzero variant shifts the seed so
    // the same times get other values.
    for (int k0 = first; k0 <= last; ++k0) {
        const int k = k0 + variant;
        RmsValues rms;
        // The 7 test is checked before the 11 test, so record 77 gets 49.2, not 46; frequencyOf
        // repeats this rule for the series test.
        rms.f = k % 7 == 0 ? 49.2 : k % 11 == 0 ? 46 : 50;
        for (int c = 0; c < 3; ++c) {
            // Each record picks out at most one phase for each deviation: record 13 gives phase 0
            // a mean of 200 and record 17 gives it 260.
            rms.mean[c] = k % 13 == c ? 200 : k % 17 == c ? 260 : 230;
            rms.minimum[c] = k % 5 == c ? 150 + k % 40 : 225;
            rms.maximum[c] = k % 9 == c ? 255 + k % 30 : 235;
        }
        db.addRms(rms);
        // For the single-phase system this writes one harmonics record per storage period,
        // matching the RMS and event rows.
        for (int p = 1; p <= device::phaseCount(MeasuringSystem::SinglePhase); ++p) {
            HarmonicValues harmonics;
            harmonics.thd = k % 6 == 0 ? 9 : 2;
            harmonics.harmonic = k % 4 == 0 ? 7 : 0.2;
            db.addHarmonics(harmonics);
        }
        EventValues event;
        // Every tenth record carries an interruption lasting k × 100 (1000 for record 10), and
        // every eighth an over-voltage whose transient time and amplitude are k.
        if (k % 10 == 0)
            event.duration[0] = k * 100;
        event.micro[0] = k % 3;
        event.transientTime[0] = k % 8 == 0 ? k : 0;
        event.amplitude[0] = k;
        db.addEvent(event);
    }
}

// A single-phase download holding records first..last: one harmonics and one event record per
// storage period, so every table's record k has the same time.
std::unique_ptr<NormDatabase> recording(int first, int last, const QString& name, int variant = 0)
{
    auto db = std::make_unique<NormDatabase>(MeasuringSystem::SinglePhase, name);
    // Leaves the first - 1 periods empty, so the first row written is numbered and timed as record
    // first.
    db->skipPeriods(first - 1);
    record(*db, first, last, variant);
    db->write();
    return db;
}

// The time the selection file says the database was downloaded.
void setReceived(const NormDatabase& db, const QString& time)
{
    // The fourth line (index 3) of the selection file holds the download time; the file is read
    // and written back as Windows-1250 text.
    auto lines = common::Windows1250Text::readLines(db.selectionFile());
    ASSERT_TRUE(lines);
    (*lines)[3] = time;
    ASSERT_TRUE(common::Windows1250Text::writeLines(db.selectionFile(), *lines));
}

ComplianceStatistics reportStatistics(NormDatabase& db)
{
    QString error;
    // The report's own statistics of a single database are the reference every campaign result is
    // compared with.
    const auto statistics =
        ComplianceStatistics::compute(ComplianceSource::of(db.finish(), true), &error);
    EXPECT_TRUE(statistics) << error.toStdString();
    // On failure the test is already marked failed; returning empty statistics lets the caller's
    // comparison go on.
    return statistics.value_or(ComplianceStatistics{});
}

std::unique_ptr<Campaign> open(const QStringList& files, const CampaignWindow& window = {})
{
    QString error;
    auto campaign = Campaign::open(files, window, &error);
    // A null campaign fails the test here, and callers still guard with ASSERT_TRUE before
    // dereferencing it.
    EXPECT_TRUE(campaign) << error.toStdString();
    return campaign;
}

ComplianceStatistics campaignStatistics(const Campaign& campaign)
{
    QString error;
    const auto statistics = campaign.statistics(&error);
    EXPECT_TRUE(statistics) << error.toStdString();
    return statistics.value_or(ComplianceStatistics{});
}

} // namespace

TEST(CampaignTest, OneDatabaseGivesExactlyTheReportsStatistics)
{
    // The campaign must match the report for star, delta and single phase alike.
    for (MeasuringSystem system :
         {MeasuringSystem::Star, MeasuringSystem::Delta, MeasuringSystem::SinglePhase}) {
        NormDatabase db(system);
        RmsValues low;
        low.mean = {205, 190, 240};
        low.minimum = {1, 180, 230};
        db.addRms(RmsValues{}, 40);
        db.addRms(low, 30);
        db.addHarmonicsOfAllPhases(50);
        db.addHarmonics({QStringLiteral("L1"), 12, 9, 3});
        EventValues event;
        event.duration = {500, std::nullopt, 90000};
        event.micro = {2, 3, 4};
        db.addEvent(event);
        // A repeated record, left out by the report's own rule.
        db.write();
        // Copies RMS row 3 under record number 1000, so the table holds exactly one repeated
        // record.
        db.alter(
            download::TableKind::Rms,
            QStringLiteral("CREATE TEMP TABLE copy AS SELECT * FROM tabela WHERE rowid = 3; "
                           "UPDATE copy SET Nr = 1000; INSERT INTO tabela SELECT * FROM copy"));
        const ComplianceStatistics report = reportStatistics(db);
        EXPECT_EQ(report.repeatedRecords, 1);
        // A campaign of this one database must apply the same repeat rule and so equal the report
        // field for field.
        const auto campaign = open({db.selectionFile()});
        ASSERT_TRUE(campaign);
        EXPECT_EQ(campaignStatistics(*campaign), report) << int(system);
    }
}

TEST(CampaignTest, RecordsOfOverlappingDownloadsCountOnce)
{
    // Two downloads of one recording: the later holds all 120 records of the earlier plus 130
    // more.
    const auto early = recording(1, 120, QStringLiteral("260301-000000_1_A"));
    const auto later = recording(1, 250, QStringLiteral("260302-000000_1_B"));
    const ComplianceStatistics alone = reportStatistics(*later);

    const auto campaign = open({early->selectionFile(), later->selectionFile()});
    ASSERT_TRUE(campaign);
    ComplianceStatistics both = campaignStatistics(*campaign);
    // The early download's rows are what was left out as held twice.
    EXPECT_EQ(both.repeatedRecords, 3 * 120);
    // Apart from the repeat count, the union of both downloads is exactly the later download
    // alone.
    both.repeatedRecords = alone.repeatedRecords;
    EXPECT_EQ(both, alone);

    const auto& downloads = campaign->downloads();
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(downloads[0].records, 120);
    EXPECT_EQ(downloads[0].harmonicRecords, 120);
    EXPECT_EQ(downloads[0].events, 120);
    // The count is 3 × 120 because the earlier download's RMS, harmonics and event rows all repeat
    // rows of the later one.
    EXPECT_EQ(downloads[0].duplicates, 3 * 120);
    EXPECT_EQ(downloads[1].duplicates, 0);
    EXPECT_EQ(downloads[1].first, QStringLiteral("2026-03-01 00:10:00"));
    // Record 250 lies 250 × 600 s = 41 h 40 min after the start of 1 March.
    EXPECT_EQ(campaign->lastRecord(), QStringLiteral("2026-03-02 17:40:00"));
    EXPECT_TRUE(campaign->gaps().isEmpty());
}

// The recorder writes its rows in time order, and the look for repeats relies on it where it
// holds; a table whose rows are not in time order must find the same repeats.
TEST(CampaignTest, RowsOutOfTimeOrderFindTheSameRepeats)
{
    const auto early = recording(1, 120, QStringLiteral("260301-000000_1_A"));
    const auto later = recording(61, 250, QStringLiteral("260302-000000_1_B"));
    const auto whole = recording(1, 250, QStringLiteral("260303-000000_1_C"));
    const ComplianceStatistics expected = reportStatistics(*whole);
    auto reverse = [](NormDatabase& db) {
        // Negated record numbers run opposite to the times, giving tables whose rows are out of
        // time order.
        db.alter(download::TableKind::Rms, QStringLiteral("UPDATE tabela SET Nr = -Nr"));
        db.alter(download::TableKind::Harm, QStringLiteral("UPDATE tabela SET NrRz = -NrRz"));
        db.alter(download::TableKind::Events, QStringLiteral("UPDATE tabela SET Nr = -Nr"));
    };
    reverse(*later);
    // The later download stays reversed throughout; the second pass reverses the early one as
    // well.
    for (bool earlyReversed : {false, true}) {
        if (earlyReversed)
            reverse(*early);
        const auto campaign = open({early->selectionFile(), later->selectionFile()});
        ASSERT_TRUE(campaign);
        // Records 61..120 are shared, giving 60 records in each of three tables.
        EXPECT_EQ(campaign->downloads()[0].duplicates, 3 * 60) << earlyReversed;
        ComplianceStatistics both = campaignStatistics(*campaign);
        EXPECT_EQ(both.repeatedRecords, 3 * 60);
        both.repeatedRecords = expected.repeatedRecords;
        EXPECT_EQ(both, expected);
    }
}

// The rows two downloads share count from the one downloaded last, whichever ends later and in
// whatever order they are given.
TEST(CampaignTest, SharedRowsCountFromTheDownloadMadeLast)
{
    const auto a = recording(1, 120, QStringLiteral("260301-000000_1_A"), 0);
    // Variant 1 gives b other values at the same times, so the statistics show which download a
    // shared record was taken from.
    const auto b = recording(61, 250, QStringLiteral("260302-000000_1_B"), 1);
    // In the first case b is downloaded later, so b's rows win for 61..120 and a counts only
    // 1..60. In the second a is downloaded later and counts all 120, leaving b only 121..250.
    const struct
    {
        const char* aReceived;
        const char* bReceived;
        int aCounted; // a's records counted: 1..aCounted; b's after them
    } cases[] = {
        {"2026-03-01 20:00:00", "2026-03-02 18:00:00", 60},
        {"2026-03-03 09:00:00", "2026-03-02 18:00:00", 120},
    };
    for (const auto& c : cases) {
        setReceived(*a, QString::fromLatin1(c.aReceived));
        setReceived(*b, QString::fromLatin1(c.bReceived));
        // The expected statistics come from one database holding a's values up to aCounted and b's
        // values after it.
        NormDatabase expected(MeasuringSystem::SinglePhase, QStringLiteral("260303-000000_1_C"));
        record(expected, 1, c.aCounted, 0);
        record(expected, c.aCounted + 1, 250, 1);
        const ComplianceStatistics counted = reportStatistics(expected);
        // aFirst marks the case where a was downloaded before b.
        const bool aFirst = c.aCounted == 60;
        for (const QStringList& files : {QStringList{a->selectionFile(), b->selectionFile()},
                                         QStringList{b->selectionFile(), a->selectionFile()}}) {
            const auto campaign = open(files);
            ASSERT_TRUE(campaign);
            ComplianceStatistics both = campaignStatistics(*campaign);
            EXPECT_EQ(both.repeatedRecords, 3 * 60);
            both.repeatedRecords = counted.repeatedRecords;
            EXPECT_EQ(both, counted) << c.aReceived << " " << files.join(' ').toStdString();
            // Listed in the order they were downloaded; the earlier's rows are the duplicates.
            const auto& downloads = campaign->downloads();
            ASSERT_EQ(downloads.size(), 2u);
            EXPECT_EQ(downloads[0].file, (aFirst ? a : b)->selectionFile());
            EXPECT_EQ(downloads[0].duplicates, 3 * 60);
            EXPECT_EQ(downloads[1].duplicates, 0);
        }
    }
}

TEST(CampaignTest, DownloadsWithoutOverlapCountAsTheRecordingOfBoth)
{
    // Records 1..100 and 101..230 meet with no missing period, so together they must equal one
    // download of 1..230.
    const auto first = recording(1, 100, QStringLiteral("260301-000000_1_A"));
    const auto second = recording(101, 230, QStringLiteral("260302-000000_1_B"));
    const auto whole = recording(1, 230, QStringLiteral("260303-000000_1_C"));
    // Given in either order.
    for (const QStringList& files :
         {QStringList{first->selectionFile(), second->selectionFile()},
          QStringList{second->selectionFile(), first->selectionFile()}}) {
        const auto campaign = open(files);
        ASSERT_TRUE(campaign);
        EXPECT_EQ(campaignStatistics(*campaign), reportStatistics(*whole));
        EXPECT_TRUE(campaign->gaps().isEmpty());
    }
}

TEST(CampaignTest, TimeWindowKeepsOnlyItsRecordsInEveryTable)
{
    const auto whole = recording(1, 230, QStringLiteral("260301-000000_1_A"));
    const auto part = recording(51, 170, QStringLiteral("260302-000000_1_B"));
    // Both ends of the window are kept, giving records 51..170: 120 records, the same as the part
    // download.
    const auto campaign = open({whole->selectionFile()}, {momentOf(51), momentOf(170)});
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaignStatistics(*campaign), reportStatistics(*part));
    // Record 51 lies 51 × 600 s = 30600 s after midnight, which is 08:30:00.
    EXPECT_EQ(campaign->firstRecord(), QStringLiteral("2026-03-01 08:30:00"));
    EXPECT_EQ(campaign->downloads()[0].events, 120);

    // A window starting at record 300, after the last record 230 and open at its end, opens but
    // selects nothing, so the statistics call fails with a message.
    const auto empty = open({whole->selectionFile()}, {momentOf(300), std::nullopt});
    ASSERT_TRUE(empty);
    QString error;
    EXPECT_FALSE(empty->statistics(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("nie zawiera żadnego wyświetlanego rekordu")))
        << error.toStdString();
}

TEST(CampaignTest, DownloadsOfOneNameAreToldApartByTheirFolders)
{
    struct Case
    {
        QStringList files;
        QStringList folders;
    };
    // Unique names need no folder. Files sharing a name get as many trailing folders as it takes
    // to tell each from every other of that name, and the leading slash is kept once the root is
    // reached.
    const Case cases[] = {
        {{"/d/a/x.POM", "/d/b/x.POM", "/d/c/y.POM"}, {"a", "b", ""}},
        // As many folders as it takes, however deep the difference lies.
        {{"/p/700/baza/x.POM", "/p/1300/baza/x.POM"}, {"700/baza", "1300/baza"}},
        {{"/p/1/baza/x.POM", "/q/1/baza/x.POM", "/q/2/baza/x.POM"},
         {"p/1/baza", "q/1/baza", "2/baza"}},
        {{"/baza/x.POM", "/d/baza/x.POM"}, {"/baza", "d/baza"}},
        {{"/d/x.POM", "/e/y.POM"}, {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Campaign::distinguishingFolders(c.files), c.folders)
            << c.files.join(' ').toStdString();

    // What the report's list of downloads shows.
    const auto early = recording(1, 100, QStringLiteral("260301-000000_1_A"));
    // Same name as early, so the campaign must tell the two apart; here the later file's own
    // directory is expected to be enough.
    const auto later = recording(1, 150, QStringLiteral("260301-000000_1_A"));
    const auto campaign = open({early->selectionFile(), later->selectionFile()});
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->downloads()[1].folder, QFileInfo(later->selectionFile()).dir().dirName());
}

TEST(CampaignTest, ListsTheGapsBetweenDownloads)
{
    const auto first = recording(1, 100, QStringLiteral("260301-000000_1_A"));
    const auto second = recording(102, 150, QStringLiteral("260302-000000_1_B")); // one missing
    const auto third = recording(154, 200, QStringLiteral("260303-000000_1_C"));  // three missing
    // The files are given out of time order.
    const auto campaign =
        open({third->selectionFile(), first->selectionFile(), second->selectionFile()});
    ASSERT_TRUE(campaign);
    // Records 150 (25 h, 01:00:00 on 2 March) and 154 (01:40:00) bound the only gap listed; the
    // single missing record 101 between 100 and 102 is not listed.
    ASSERT_EQ(campaign->gaps().size(), 1);
    EXPECT_EQ(campaign->gaps()[0].from, QStringLiteral("2026-03-02 01:00:00"));
    EXPECT_EQ(campaign->gaps()[0].to, QStringLiteral("2026-03-02 01:40:00"));
}

TEST(CampaignTest, RefusesDatabasesThatDoNotBelongTogether)
{
    const auto base = recording(1, 100, QStringLiteral("260301-000000_1_A"));
    NormDatabase delta(MeasuringSystem::Delta, QStringLiteral("260302-000000_1_B"));
    delta.addRms({}, 100);
    delta.write();
    NormDatabase otherNorm(MeasuringSystem::SinglePhase, QStringLiteral("260303-000000_1_C"));
    // Only one norm parameter changes, and the campaign must still refuse the database.
    otherNorm.configuration().norm[config::NormField::ThdLimit] = QStringLiteral("5");
    otherNorm.addRms({}, 100);
    otherNorm.write();
    NormDatabase otherUn(MeasuringSystem::SinglePhase, QStringLiteral("260304-000000_1_D"));
    // The station's nominal voltage is 400 V against base's 230 V.
    otherUn.configuration().stations[0].un = 400;
    otherUn.addRms({}, 100);
    otherUn.write();
    // A path that does not exist, so an unreadable file must be named in the message too.
    const QString missing = base->selectionFile() + QStringLiteral(".missing.pom");
    struct Case
    {
        QString file;
        const char* what;
    };
    const Case cases[] = {
        {delta.selectionFile(), "inny układ pomiarowy (trójkąt, a w pierwszym zbiorze 1 faza)"},
        {otherNorm.selectionFile(), "inne parametry normy niż w pierwszym zbiorze"},
        {otherUn.selectionFile(), "inne napięcie znamionowe stacji (400 V, a w pierwszym zbiorze "
                                  "230 V)"},
        {missing, "Nie można otworzyć zbioru pomiarów"}};
    for (const Case& c : cases) {
        QString error;
        // The differing database is named, whatever follows it.
        EXPECT_FALSE(
            Campaign::open({base->selectionFile(), c.file, base->selectionFile()}, {}, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.what))) << error.toStdString();
        // The path is expected with native separators, as it is shown to the user.
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.file))) << error.toStdString();
    }
}

namespace {

double frequencyOf(int k)
{
    // Same frequency rule as record() with variant 0.
    return k % 7 == 0 ? 49.2 : k % 11 == 0 ? 46 : 50;
}

} // namespace

TEST(CampaignSeriesTest, BucketsHoldEachRecordOnceAndLeaveGapsOpen)
{
    const auto first = recording(1, 40, QStringLiteral("260301-000000_1_A"));
    // Downloads 1..40 and 31..80 overlap, and records 81..89 are missing before the third download
    // of 90..100.
    const auto second = recording(31, 80, QStringLiteral("260302-000000_1_B"));
    const auto third = recording(90, 100, QStringLiteral("260303-000000_1_C"));
    const auto campaign =
        open({first->selectionFile(), second->selectionFile(), third->selectionFile()});
    ASSERT_TRUE(campaign);
    QString error;
    const auto series = norm::CampaignSeries::of(*campaign, 1000, &error);
    ASSERT_TRUE(series) << error.toStdString();
    // Never shorter than two storage periods of 600 s: records 2b+1 and 2b+2 share bucket b.
    EXPECT_EQ(series->bucketSeconds, 1200);
    // Records 1..100 taken in pairs give 50 buckets.
    ASSERT_EQ(series->bucketCount(), 50);
    ASSERT_EQ(series->voltage.size(), 1u);
    for (int b = 0; b < series->bucketCount(); ++b) {
        SCOPED_TRACE(b);
        std::vector<double> f;
        for (const int k : {2 * b + 1, 2 * b + 2})
            if (k <= 80 || k >= 90)
                f.push_back(frequencyOf(k));
        if (f.empty()) {
            EXPECT_TRUE(std::isnan(series->frequency.mean[size_t(b)]));
            EXPECT_TRUE(std::isnan(series->thd[0].high[size_t(b)]));
            continue;
        }
        const double mean = std::accumulate(f.begin(), f.end(), 0.0) / double(f.size());
        EXPECT_DOUBLE_EQ(series->frequency.mean[size_t(b)], mean);
        EXPECT_EQ(series->frequency.low[size_t(b)], *std::min_element(f.begin(), f.end()));
        EXPECT_EQ(series->frequency.high[size_t(b)], *std::max_element(f.begin(), f.end()));
    }
    // 46 comes from record 11; 260 matches the mean written for record 17 on the only voltage
    // channel.
    EXPECT_EQ(series->frequency.lowest(), 46);
    EXPECT_EQ(series->voltage[0].highest(), 260);
    EXPECT_TRUE(series->unbalance.isEmpty()); // single-phase: no unbalance
    const auto firstSecond = norm::CampaignSeries::secondsOf(
        momentOf(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1());
    ASSERT_TRUE(firstSecond);
    // Bucket 0's time is record 1's time plus 600 s, which is the time of record 2.
    EXPECT_EQ(series->timeOf(0), double(*firstSecond) + 600);
}

TEST(CampaignSeriesTest, ReadsStoredTimesAsSecondsSince1970)
{
    // The epoch itself, a leap day and a late date must each match Qt's UTC reading of the same
    // text.
    for (const char* text : {"1970-01-01 00:00:00", "2000-02-29 23:59:59", "2026-03-01 00:10:00",
                             "2099-12-31 23:59:59"}) {
        const QDateTime moment =
            QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        EXPECT_EQ(norm::CampaignSeries::secondsOf(text),
                  QDateTime(moment.date(), moment.time(), Qt::UTC).toSecsSinceEpoch())
            << text;
    }
    // Empty text, a date without a time, a non-digit in the hour and 30 February are all refused.
    for (const char* text : {"", "2026-03-01", "2026-03-01 0a:10:00", "2026-02-30 00:00:00"})
        EXPECT_FALSE(norm::CampaignSeries::secondsOf(text)) << text;
}

TEST(CampaignEventsTest, ListsInterruptionsAndOvervoltagesOnceInTimeOrder)
{
    // The downloads are given later-first; the list must still come out in time order, with
    // records 31..40, held by both, counted once.
    const auto later = recording(31, 80, QStringLiteral("260302-000000_1_B"));
    const auto early = recording(1, 40, QStringLiteral("260301-000000_1_A"));
    const auto campaign = open({later->selectionFile(), early->selectionFile()});
    ASSERT_TRUE(campaign);
    QString error;
    const auto events = norm::CampaignEvents::of(*campaign, 1000, &error);
    ASSERT_TRUE(events) << error.toStdString();
    // Records 1..80: an interruption every 10th, an over-voltage every 8th (40 and 80 both).
    EXPECT_EQ(events->total, 8 + 10);
    ASSERT_EQ(events->listed.size(), 18u);
    EXPECT_TRUE(std::is_sorted(events->listed.begin(), events->listed.end(),
                               [](const auto& a, const auto& b) { return a.time < b.time; }));
    // Record 8's over-voltage comes first, and its transient time and amplitude are both the
    // record number, 8.
    const norm::CampaignEvent& over = events->listed[0];
    EXPECT_EQ(over.kind, norm::CampaignEvent::Kind::Overvoltage);
    EXPECT_EQ(over.time, momentOf(8).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    EXPECT_EQ(over.duration, 8);
    EXPECT_EQ(over.peak, 8);
    const norm::CampaignEvent& interruption = events->listed[1];
    EXPECT_EQ(interruption.kind, norm::CampaignEvent::Kind::Interruption);
    // Record 10's interruption lasts 10 × 100 = 1000.
    EXPECT_EQ(interruption.duration, 1000);

    // A limit of 5 shortens the list but not the total, and keeps the earliest five events.
    const auto firstFive = norm::CampaignEvents::of(*campaign, 5, &error);
    ASSERT_TRUE(firstFive);
    EXPECT_EQ(firstFive->total, 18);
    ASSERT_EQ(firstFive->listed.size(), 5u);
    EXPECT_EQ(firstFive->listed[4].time, events->listed[4].time);
}
