#include "cliprocess.h"
#include "downloadeddatabase.h"
#include "normdatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace kapstat;
using device::MeasuringSystem;
using fixtures::NormDatabase;

namespace {

QJsonObject campaignJson(const QStringList& arguments)
{
    const CliRun run = runCli(QStringList{"campaign", "--json"} + arguments);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    return document.object();
}

// Two downloads of one kapstat-sim recording: the first of its first 150 records, the second,
// later, of all 300; the same events in both.
class SimCampaign : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        earlier = fixtures::downloadNormDatabase(folders[0].path(), 150);
        later = fixtures::downloadNormDatabase(folders[1].path(), 300);
    }

    void SetUp() override
    {
        ASSERT_FALSE(earlier.isEmpty());
        ASSERT_FALSE(later.isEmpty());
    }

    static inline QTemporaryDir folders[2];
    static inline QString earlier;
    static inline QString later;
};

// The text is the report's over the campaign's records: the later download's own report, but for
// when the campaign's first download was made, with no line more for the records both hold.
TEST_F(SimCampaign, PrintsExactlyTheReportsText)
{
    const CliRun report = runCli({"report", "--pom", later});
    ASSERT_EQ(report.status, 0) << report.err.toStdString();
    const auto withoutReceived = [](const QString& text) {
        QStringList lines = text.split(QLatin1Char('\n'));
        lines.removeIf([](const QString& line) {
            return line.startsWith(QStringLiteral("  Data odebrania danych:"));
        });
        return lines;
    };
    for (const QStringList& downloads :
         {QStringList{"--pom", later}, QStringList{"--pom", earlier, "--pom", later},
          QStringList{"--pom", later, "--pom", earlier}}) {
        const CliRun campaign = runCli(QStringList{"campaign"} + downloads);
        EXPECT_EQ(campaign.status, 0) << campaign.err.toStdString();
        EXPECT_TRUE(campaign.err.isEmpty()) << campaign.err.toStdString();
        if (downloads.size() == 2)
            EXPECT_EQ(campaign.out, report.out);
        else
            EXPECT_EQ(withoutReceived(campaign.out), withoutReceived(report.out))
                << downloads.join(' ').toStdString();
    }
}

TEST_F(SimCampaign, RecordsRepeatedByTheLaterDownloadCountOnce)
{
    const QJsonObject alone = campaignJson({"--pom", later});
    const QJsonObject both = campaignJson({"--pom", earlier, "--pom", later});
    QJsonObject statistics = both["statistics"].toObject();
    const QJsonArray downloads = both["downloads"].toArray();
    ASSERT_EQ(downloads.size(), 2);
    const QJsonObject first = downloads[0].toObject();
    EXPECT_EQ(first["file"].toString(), earlier);
    EXPECT_EQ(first["records"].toInt(), 150);
    EXPECT_EQ(first["duplicates"].toInt(), first["records"].toInt() +
                                               first["harmonicRecords"].toInt() +
                                               first["events"].toInt());
    EXPECT_EQ(downloads[1].toObject()["duplicates"].toInt(), 0);
    // Only the count of repeats left out tells the two apart.
    EXPECT_EQ(statistics["repeatedRecords"].toDouble(),
              alone["statistics"].toObject()["repeatedRecords"].toDouble() +
                  first["duplicates"].toDouble());
    statistics.remove("repeatedRecords");
    QJsonObject aloneStatistics = alone["statistics"].toObject();
    aloneStatistics.remove("repeatedRecords");
    EXPECT_EQ(statistics, aloneStatistics);
    EXPECT_EQ(statistics["recordCount"].toDouble(), 300);
    for (const char* field : {"from", "to", "days", "weekCovered", "compliant", "verdict"})
        EXPECT_EQ(both.value(QLatin1String(field)), alone.value(QLatin1String(field))) << field;
    EXPECT_EQ(both["gaps"].toArray().size(), 0);
    EXPECT_EQ(both["system"].toString(), QStringLiteral("gwiazda"));
    EXPECT_EQ(both["un"].toDouble(), 230);
}

TEST_F(SimCampaign, TimeWindowCountsOnlyItsRecords)
{
    const QJsonObject all = campaignJson({"--pom", earlier, "--pom", later});
    const auto moment = [](const QJsonValue& text) {
        return QDateTime::fromString(text.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };
    const QDateTime start = moment(all["from"]);
    const qint64 period = start.secsTo(moment(all["to"])) / 299;
    ASSERT_GT(period, 0);
    // Records 101..200 of the recording.
    const QString from =
        start.addSecs(100 * period).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString to = start.addSecs(199 * period).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QJsonObject window =
        campaignJson({"--pom", earlier, "--pom", later, "--from", from, "--to", to});
    EXPECT_EQ(window["from"].toString(), from);
    EXPECT_EQ(window["to"].toString(), to);
    EXPECT_EQ(window["statistics"].toObject()["recordCount"].toDouble(), 100);
    EXPECT_EQ(window["days"].toDouble(), std::round(99.0 * double(period) / 86400 * 1000) / 1000);
    EXPECT_FALSE(window["weekCovered"].toBool());
    const QJsonArray downloads = window["downloads"].toArray();
    EXPECT_EQ(downloads[0].toObject()["records"].toInt(), 50);
    EXPECT_EQ(downloads[0].toObject()["first"].toString(), from);
    EXPECT_EQ(downloads[1].toObject()["last"].toString(), to);
}

TEST_F(SimCampaign, WritesTheGraphicalReportBesideTheText)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kampania.pdf"));
    const CliRun run = runCli({"campaign", "--pom", earlier, "--pom", later, "--pdf", pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_TRUE(run.out.startsWith(QString::fromUtf8("RAPORT ZGODNOŚCI Z NORMĄ: PN-EN 50160\n")));
}

// The report's text, read for its marks: a result is compliant unless '*' stands at its mark.
class ReportMarks
{
public:
    explicit ReportMarks(const QString& report) : m_lines(report.split(QLatin1Char('\n'))) {}

    // The first line whose text after its two-character mark starts with `start`.
    QString lineStarting(const QString& start) const
    {
        return lineWhere(
            [&](const QString& line) { return line.mid(2).trimmed().startsWith(start); });
    }
    // The voltage results: the line of shares of M that is not the requirement.
    QString voltageResults() const
    {
        return lineWhere([](const QString& line) {
            return line.contains(QLatin1String("%M")) && !line.contains(QLatin1String("przez"));
        });
    }
    static bool clear(const QString& line, qsizetype at)
    {
        return at >= line.size() || line[at] != u'*';
    }
    static QJsonArray clearAt(const QString& line, const QList<qsizetype>& places)
    {
        QJsonArray marks;
        for (const qsizetype at : places)
            marks.append(clear(line, at));
        return marks;
    }

private:
    template <typename Predicate> QString lineWhere(Predicate matches) const
    {
        for (const QString& line : m_lines)
            if (matches(line))
                return line;
        ADD_FAILURE() << "no such line in the report";
        return {};
    }

    QStringList m_lines;
};

// Column marks "   * " stand 3 characters into each 10-character column from `start`.
QList<qsizetype> columnMarks(qsizetype start, int columns)
{
    QList<qsizetype> places;
    for (int c = 0; c < columns; ++c)
        places << start + 10 * c + 3;
    return places;
}

// What the report's text says of each result, in the shape of the JSON "compliant".
QJsonObject compliantFromReport(const QString& report, MeasuringSystem system)
{
    const int phases = device::phaseCount(system);
    const ReportMarks marks(report);
    QJsonObject compliant;
    compliant["freqNarrow"] = ReportMarks::clear(marks.lineStarting(QStringLiteral("50Hz-1%")), 0);
    compliant["freqWide"] = ReportMarks::clear(marks.lineStarting(QStringLiteral("50Hz-6%")), 0);
    const QString voltage = marks.voltageResults();
    compliant["voltage"] = phases == 1 ? QJsonArray{ReportMarks::clear(voltage, 0)}
                                       : ReportMarks::clearAt(voltage, {5, 15, 25});
    if (phases > 1)
        compliant["unbalance"] =
            ReportMarks::clear(marks.lineStarting(QStringLiteral("WYNIK:")), 0);
    const QString thd = marks.lineStarting(QStringLiteral("THD <="));
    compliant["thd"] =
        ReportMarks::clearAt(thd, QList<qsizetype>{18} + columnMarks(25, phases - 1));
    QJsonObject harmonics;
    for (int order = 2; order <= 24; ++order) {
        const QString line = marks.lineStarting(QStringLiteral("H%1 <=").arg(order));
        const QJsonArray perPhase = ReportMarks::clearAt(line, columnMarks(15, phases));
        harmonics[QString::number(order)] = perPhase;
        // The whole line is marked when any phase is.
        EXPECT_EQ(ReportMarks::clear(line, 0), !perPhase.contains(false)) << line.toStdString();
    }
    compliant["harmonics"] = harmonics;
    return compliant;
}

} // namespace

// A pass needs every result compliant over a whole week of records (1008 records of ten minutes
// each); a shorter campaign, or one whose records pause for a day, is incomplete, whatever its
// figures.
TEST(CampaignCliTest, CompliantEntriesAndVerdictFollowTheReportsMarksOverAWeek)
{
    constexpr int Week = 1008;
    constexpr int VariedOff = 20; // the records fillVaried puts off some limit
    struct Case
    {
        MeasuringSystem system;
        bool varied; // records over the limits, or every record within them
        int records;
        const char* verdict;
        int pause = 0; // storage periods without records, halfway
    };
    const Case cases[] = {{MeasuringSystem::Star, true, Week, "fail"},
                          {MeasuringSystem::Delta, true, Week, "fail"},
                          {MeasuringSystem::SinglePhase, true, Week, "fail"},
                          {MeasuringSystem::Star, false, Week, "pass"},
                          {MeasuringSystem::SinglePhase, false, Week, "pass"},
                          {MeasuringSystem::Star, false, Week - 1, "incomplete"},
                          {MeasuringSystem::Delta, true, 120, "incomplete"},
                          {MeasuringSystem::Star, false, Week - 144, "incomplete", 144}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.system) << " " << c.varied << " " << c.records);
        NormDatabase db(c.system);
        if (c.varied)
            fixtures::fillVaried(db, device::phaseCount(c.system), c.records - VariedOff);
        else {
            db.addRms({}, c.records / 2);
            db.skipPeriods(c.pause);
            db.addRms({}, c.records - c.records / 2);
            db.addHarmonicsOfAllPhases(120);
        }
        db.write();
        const CliRun text = runCli({"campaign", "--pom", db.selectionFile()});
        ASSERT_EQ(text.status, 0) << text.err.toStdString();
        const QJsonObject json = campaignJson({"--pom", db.selectionFile()});
        EXPECT_EQ(json["compliant"].toObject(), compliantFromReport(text.out, c.system));
        EXPECT_EQ(json["verdict"].toString(), QLatin1String(c.verdict));
        EXPECT_EQ(json["weekCovered"].toBool(), c.records >= Week);
        EXPECT_EQ(json["days"].toDouble(),
                  std::round((c.records - 1 + c.pause) * 600.0 / 86400 * 1000) / 1000);
        EXPECT_EQ(json["compliant"].toObject().contains("unbalance"),
                  c.system != MeasuringSystem::SinglePhase);
    }
}

TEST(CampaignCliTest, RefusesDatabasesThatCannotBeOpenedOrDoNotBelongTogether)
{
    NormDatabase star(MeasuringSystem::Star, QStringLiteral("081208-153012_1_Hala 2"));
    fixtures::fillVaried(star, 3);
    star.write();
    NormDatabase delta(MeasuringSystem::Delta, QStringLiteral("081215-153012_1_Hala 2"));
    fixtures::fillVaried(delta, 2);
    delta.write();
    struct Case
    {
        QStringList files;
        const char* messagePart;
    };
    const Case cases[] = {
        {{star.selectionFile(), QStringLiteral("/nie/ma/takiego.pom")}, "Nie można otworzyć"},
        {{star.selectionFile(), delta.selectionFile()}, "inny układ pomiarowy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messagePart);
        QStringList arguments{"campaign"};
        for (const QString& file : c.files)
            arguments << "--pom" << file;
        for (const bool json : {false, true}) {
            const CliRun run = runCli(json ? arguments + QStringList{"--json"} : arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.messagePart)))
                << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(c.files[1])))
                << run.err.toStdString();
        }
    }
}

TEST(CampaignCliTest, RejectsWrongArgumentsAsUsage)
{
    const QStringList cases[] = {{"campaign"},
                                 {"campaign", "--json"},
                                 {"campaign", "--pom"},
                                 {"campaign", "--pom", "a.pom", "--from", "wczoraj"},
                                 {"campaign", "--pom", "a.pom", "--to"},
                                 {"campaign", "--pom", "a.pom", "--extra"}};
    for (const QStringList& arguments : cases) {
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("campaign --pom"))) << run.err.toStdString();
    }
}
