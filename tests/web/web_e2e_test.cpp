/*
 * End-to-end tests that start the web program as a separate process, against the shared fleet
 * database or a freshly made archive, and compare its HTTP answers with what psql reads from the
 * same database and with what the command-line program produces. Helpers at the top run SQL
 * through psql, parse JSON, build Basic authorization header lines, write a users file from a
 * mkpasswd hash, turn series arrays into numbers and undo gzip. The tests cover refused start-up
 * options, passwords, a read-only database role, the overview's content, order and freshness, a
 * failing week's wording, chart bucketing, download files and hostile requests. The tests that
 * push data or rename places build their own ArchiveDatabase; the others read the shared fleet.
 */
#include "archiveserver.h"
#include "cliprocess.h"
#include "webprocess.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

const QString Place = QStringLiteral("Osiedle Zachód");
// The place's name as it appears in a URL path, UTF-8 percent-encoded; tests append query strings
// to it or put "/api" before it.
const QByteArray PlacePath = "/place/Osiedle%20Zach%C3%B3d";

// The fleet's database, read as its administrator.
QStringList query(const QString& sql)
{
    // -X skips the psqlrc file, -q drops informational messages, -t prints rows only and -A leaves
    // them unaligned, so each output line is one row with no padding; standard error is not read,
    // so a failing statement yields an empty list.
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-t"),
                QStringLiteral("-A"), QStringLiteral("-d"), fleet::url(), QStringLiteral("-c"),
                sql});
    // Waits up to 30 s; the result is whatever was printed by then.
    psql.waitForFinished(30000);
    return QString::fromUtf8(psql.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QJsonObject jsonOf(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

QByteArray basic(const QByteArray& credentials)
{
    // A whole header line ending in CRLF, the form WebProcess::get takes for extra request
    // headers.
    return "Authorization: Basic " + credentials.toBase64() + "\r\n";
}

// A users file of one user with a hash made by mkpasswd, as a team makes it.
QString usersFile(const QTemporaryDir& dir, const QString& name, const QString& password)
{
    QProcess mkpasswd;
    mkpasswd.start(QStringLiteral("mkpasswd"),
                   {QStringLiteral("-m"), QStringLiteral("yescrypt"), QStringLiteral("--stdin")});
    // mkpasswd reads the password from standard input as one line; its output, the hash and a
    // newline, becomes the rest of the file's only line, "name:hash".
    mkpasswd.write(password.toUtf8() + '\n');
    mkpasswd.closeWriteChannel();
    mkpasswd.waitForFinished(10000);
    const QString path = dir.filePath(QStringLiteral("users"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(name.toUtf8() + ':' + mkpasswd.readAllStandardOutput());
    return path;
}

// The series' values of the window as numbers, nulls as NaN.
std::vector<double> numbers(const QJsonValue& values)
{
    std::vector<double> out;
    for (const QJsonValue& value : values.toArray())
        out.push_back(value.isNull() ? std::nan("") : value.toDouble());
    return out;
}

// A gzip stream decoded by zlib, which reads only gzip's framing at this window size; empty
// when it is not one.
QByteArray gunzipped(const QByteArray& data)
{
    z_stream stream{};
    // Returns empty when zlib cannot start.
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    int done = Z_OK;
    // Each pass decodes into a 64 KiB buffer and keeps what was written; the loop stops at the
    // stream's end or at any error, including input that runs out early.
    while (done == Z_OK) {
        char chunk[65536];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        done = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
    }
    // A stream that ended early, failed, or left bytes after its end yields empty, so a comparison
    // with the plain body fails.
    const bool whole = done == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? out : QByteArray();
}

} // namespace

// Listening on every interface without --users must stop with status 2 and a message naming that
// option; a users file that cannot be read stops with status 1 and names its path.
TEST(KapstatWeb, RefusesAnAddressBeyondThisMachineWithoutUsers)
{
    const auto [status, err] =
        WebProcess::run({QStringLiteral("--db"), fleet::url(), QStringLiteral("--listen"),
                         QStringLiteral("0.0.0.0:18640")});
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(err.contains(QLatin1String("--users"))) << err.toStdString();
    const auto [missing, why] =
        WebProcess::run({QStringLiteral("--db"), fleet::url(), QStringLiteral("--users"),
                         QStringLiteral("/nonexistent/users")});
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(why.contains(QLatin1String("/nonexistent/users"))) << why.toStdString();
}

// Every target, an asset included, answers 401 with a Basic challenge when the header is missing,
// the password is wrong or the user is unknown, and 200 only for the listed name and password.
TEST(KapstatWeb, AnswersOnlyAUserWithTheRightPassword)
{
    QTemporaryDir dir;
    const WebProcess web(fleet::url(),
                         {QStringLiteral("--users"),
                          usersFile(dir, QStringLiteral("anna"), QStringLiteral("zażółć 1"))});
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    for (const QByteArray& target : {QByteArray("/"), QByteArray("/api/overview"), PlacePath,
                                     QByteArray("/assets/style.css")}) {
        const HttpAnswer none = web.get(target);
        EXPECT_EQ(none.status, 401) << target.constData();
        EXPECT_TRUE(none.headers.value("www-authenticate").startsWith("Basic"));
        EXPECT_EQ(web.get(target, basic("anna:zażółć 2")).status, 401);
        EXPECT_EQ(web.get(target, basic("ola:zażółć 1")).status, 401);
        EXPECT_EQ(web.get(target, basic("anna:zażółć 1")).status, 200) << target.constData();
    }
}

// Pages and API routes must work with a role that may only read, and neither a right nor a wrong
// database password may reach a body or the error output; the DO block ignores duplicate_object,
// so a run against a database where the role exists still reaches the grants.
TEST(KapstatWeb, ReadsWithASelectOnlyRoleAndNeverShowsItsPassword)
{
    // The README's reader: SELECT on the schema and nothing else.
    query(QStringLiteral("DO $$ BEGIN CREATE ROLE kapstat_web_reader LOGIN PASSWORD 'Czytelnik!7'; "
                         "EXCEPTION WHEN duplicate_object THEN NULL; END $$; "
                         "GRANT USAGE ON SCHEMA kapstat TO kapstat_web_reader; "
                         "GRANT SELECT ON ALL TABLES IN SCHEMA kapstat TO kapstat_web_reader"));
    // Connects through the socket folder given by host=, with an empty host part; the role's
    // password is percent-encoded for the URL.
    const QString reader =
        QStringLiteral("postgresql://kapstat_web_reader:%1@/webfleet?host=%2")
            .arg(QStringLiteral("Czytelnik%217"), QStringLiteral(KAPSTAT_TEST_PG_DIR));
    {
        // The inner scope stops this process before the one with the wrong password starts.
        const WebProcess web(reader);
        ASSERT_TRUE(web.started()) << web.errors().toStdString();
        EXPECT_EQ(web.get("/").status, 200);
        EXPECT_EQ(web.get(PlacePath + "?from=2020-02-10&to=2020-02-17").status, 200);
        EXPECT_EQ(web.get("/api" + PlacePath + "/series?from=2020-02-10&to=2020-02-17").status,
                  200);
        EXPECT_EQ(web.get("/api" + PlacePath + "/window?from=2020-02-10&to=2020-02-17").status,
                  200);
        EXPECT_FALSE(web.errors().contains(QLatin1String("Czytelnik")));
    }
    const QString wrong =
        QString(reader).replace(QLatin1String("Czytelnik%217"), QLatin1String("Zgadywane%21Haslo"));
    // The process still starts with a wrong password; the failure shows per request as 503.
    const WebProcess web(wrong);
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    for (const QByteArray& target :
         {QByteArray("/"), PlacePath, QByteArray("/api" + PlacePath + "/weeks")}) {
        const HttpAnswer failed = web.get(target);
        EXPECT_EQ(failed.status, 503) << target.constData();
        EXPECT_FALSE(failed.body.contains("Zgadywane")) << failed.body.constData();
    }
    // The error output, like each body, must not echo the rejected password.
    const QString said = web.errors();
    EXPECT_FALSE(said.contains(QLatin1String("Zgadywane"))) << said.toStdString();
}

TEST(KapstatWeb, TheOverviewIsTheWeekTableWithFailingAndSilentPlacesFirst)
{
    const WebProcess web(fleet::url());
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    const QJsonArray places =
        jsonOf(web.get("/api/overview").body)[QStringLiteral("places")].toArray();
    QStringList order;
    for (const QJsonValue& value : places) {
        const QJsonObject place = value.toObject();
        const QString name = place[QStringLiteral("place")].toString();
        order << name;
        QStringList shown;
        for (const QJsonValue& week : place[QStringLiteral("weeks")].toArray())
            shown << week[QStringLiteral("weekStart")].toString() + QLatin1Char(' ') +
                         week[QStringLiteral("verdict")].toString();
        // The API's weekStart and verdict, joined with a space, must equal the same join done in
        // SQL, so weekStart has to be the text PostgreSQL gives that column; weeks are ordered by
        // start, from 2020-02-10 on.
        EXPECT_EQ(shown, query(QStringLiteral("SELECT week_start || ' ' || verdict FROM "
                                              "kapstat.weeks w JOIN kapstat.places p ON p.id = "
                                              "w.place_id WHERE p.name = '%1' AND week_start >= "
                                              "'2020-02-10' ORDER BY week_start")
                                   .arg(name)))
            << name.toStdString();
        // Those of the weeks that overlap the 30 days before now (2020-03-28 06:00).
        const int interruptions =
            query(QStringLiteral("SELECT sum(interruptions) FROM kapstat.weeks w JOIN "
                                 "kapstat.places p ON p.id = w.place_id WHERE p.name = '%1' AND "
                                 "week_start >= '2020-03-23'")
                      .arg(name))
                .value(0)
                .toInt();
        EXPECT_EQ(place[QStringLiteral("interruptions30d")].toInt(), interruptions)
            << name.toStdString();
        // Keeps the interruption check from passing trivially with every sum at zero.
        if (name == QLatin1String("Szkoła Południe")) {
            EXPECT_GT(interruptions, 0) << "the fleet's place with interruptions";
        }
    }
    // The expected order of the fleet's four places; the two checks below tie the first two
    // positions to the failing and silent flags.
    EXPECT_EQ(order, (QStringList{
                         QStringLiteral("Osiedle Zachód"), QStringLiteral("Pompownia Wschód"),
                         QStringLiteral("Rozdzielnia Północ"), QStringLiteral("Szkoła Południe")}));
    EXPECT_TRUE(places[1].toObject()[QStringLiteral("silent")].toBool());
    EXPECT_TRUE(places[0].toObject()[QStringLiteral("failing")].toBool());
    const QByteArray page = web.get("/").body;
    // Each failing week in the table is one cell with class "cell fail", so the count must equal
    // the SQL count over the same weeks.
    EXPECT_EQ(page.count("class=\"cell fail\""),
              query(QStringLiteral("SELECT count(*) FROM kapstat.weeks WHERE verdict = 'fail' "
                                   "AND week_start >= '2020-02-10'"))
                  .value(0)
                  .toInt());
    // The silent place's row carries the is-silent class and its name in lower case as data-name.
    EXPECT_TRUE(page.contains("class=\"place is-silent\" data-name=\"pompownia wschód\""));
}

TEST(KapstatWeb, TheOverviewIsNeverOlderThanTheArchive)
{
    // Pages of one minute (the fixed now), and the archive changed between two requests: by a
    // push, and by a statement that touches a place's row only.
    ArchiveDatabase db(QStringLiteral("web_fresh"));
    ASSERT_EQ(runCli({QStringLiteral("archive"), QStringLiteral("init"), QStringLiteral("--db"),
                      db.url()})
                  .status,
              0);
    QTemporaryDir dir;
    // Pushes a download of the named place; returns an empty string on success and the command's
    // error text otherwise, so a failed ASSERT_EQ prints the reason.
    const auto push = [&](const QString& name, const char* serial) {
        const CliRun run =
            downloadAndPush(db, dir.filePath(name), {name, QString::fromLatin1(serial), 300, {}});
        return run.status == 0 ? QString() : run.err;
    };
    ASSERT_EQ(push(QStringLiteral("Hala A"), "KAP-640 nr 201/2019 wer.2.1"), QString());
    const WebProcess web(db.url());
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    const QByteArray before = web.get("/").body;
    EXPECT_TRUE(before.contains("Hala A"));
    EXPECT_FALSE(web.get("/api/overview").body.contains("Hala B"));
    ASSERT_EQ(push(QStringLiteral("Hala B"), "KAP-640 nr 202/2019 wer.2.1"), QString());
    // Without restarting the process, both the page and the API must show the new place on the
    // very next request.
    EXPECT_TRUE(web.get("/").body.contains("Hala B"));
    EXPECT_TRUE(web.get("/api/overview").body.contains("Hala B"));
    // Both fell silent weeks before now, until their silence may last years.
    EXPECT_EQ(web.get("/").body.count("is-silent"), 2);
    // Changes only the place's row, not its weeks; the next page must still drop that place's
    // is-silent mark, taking the count from 2 to 1.
    db.query(QStringLiteral("UPDATE kapstat.places SET silence_limit = interval '10 years' "
                            "WHERE name = 'Hala B'"));
    const HttpAnswer after = web.get("/");
    EXPECT_EQ(after.body.count("is-silent"), 1);
    // The same page compressed for a browser that takes gzip, and only for one.
    EXPECT_FALSE(after.headers.contains("content-encoding"));
    const HttpAnswer compressed = web.get("/", "Accept-Encoding: gzip, deflate, br\r\n");
    EXPECT_EQ(compressed.headers.value("content-encoding"), "gzip");
    // Vary tells caches that the body depends on Accept-Encoding.
    EXPECT_EQ(compressed.headers.value("vary"), "Accept-Encoding");
    // The decompressed body must equal the plain one byte for byte; gunzipped returns empty for
    // anything that is not one whole gzip stream.
    EXPECT_EQ(gunzipped(compressed.body), after.body);
    const HttpAnswer json = web.get("/api/overview", "Accept-Encoding: gzip\r\n");
    // The JSON route is compressed the same way when gzip is the only encoding named.
    EXPECT_EQ(gunzipped(json.body), web.get("/api/overview").body);
}

TEST(KapstatWeb, AFailingWeekNamesWhatFails)
{
    const WebProcess web(fleet::url());
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    const HttpAnswer week = web.get(PlacePath + "?from=2020-02-10&to=2020-02-17");
    ASSERT_EQ(week.status, 200);
    EXPECT_TRUE(week.body.contains("class=\"verdict fail\"")) << week.body.constData();
    // Polish is the default page language; the English header below switches the wording.
    EXPECT_TRUE(week.body.contains("nie spełnia: napięcie"));
    const HttpAnswer english =
        web.get(PlacePath + "?from=2020-02-10&to=2020-02-17", "Accept-Language: en-GB,en\r\n");
    EXPECT_TRUE(english.body.contains("fails: voltage")) << english.body.constData();
    // The pages name the parameter in their language; the data keep the archive's name.
    EXPECT_TRUE(web.get("/api" + PlacePath + "/weeks").body.contains("\"failing\":[\"voltage\"]"));
    // An unknown place is 404, and a window that ends before it starts is 400.
    EXPECT_EQ(web.get("/place/Nigdzie").status, 404);
    EXPECT_EQ(web.get(PlacePath + "?from=2020-02-17&to=2020-02-10").status, 400);
}

TEST(KapstatWeb, ChartDataAreTheArchivesValuesInAtMostTheBucketsAsked)
{
    const WebProcess web(fleet::url());
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    // A day at 400 points: a bucket per record, so each value is the record's.
    const QJsonObject day = jsonOf(
        web.get("/api" + PlacePath + "/series?from=2020-02-11&to=2020-02-12&points=400").body);
    // The UL1 series of the rms group, with low and high arrays per bucket.
    const QJsonObject ul1 =
        day[QStringLiteral("rms")][QStringLiteral("series")][QStringLiteral("UL1")].toObject();
    std::vector<double> archived;
    for (const QString& value : query(QStringLiteral(
             "SELECT ul1sr FROM kapstat.rms r JOIN kapstat.places p ON p.id = r.place_id WHERE "
             "p.name = 'Osiedle Zachód' AND dic >= '2020-02-11' AND dic < '2020-02-12' ORDER BY "
             "dic")))
        archived.push_back(value.toDouble());
    // 144 records in one day; at 400 points each bucket holds one record, so low and high must
    // both equal the archived values exactly, with the same count.
    EXPECT_EQ(archived.size(), 144u);
    EXPECT_EQ(numbers(ul1[QStringLiteral("low")]), archived);
    EXPECT_EQ(numbers(ul1[QStringLiteral("high")]), archived);
    // The whole recording at 300 points: no more buckets, and no extreme lost.
    const QByteArray all =
        web.get("/api" + PlacePath + "/series?from=2019-12-30&to=2020-04-27&points=300").body;
    const QJsonObject rms = jsonOf(all)[QStringLiteral("rms")].toObject();
    // Nearly four months of records at 300 points: the bucket count must not exceed 300.
    EXPECT_LE(rms[QStringLiteral("seconds")].toArray().size(), 300);
    const auto lows =
        numbers(rms[QStringLiteral("series")][QStringLiteral("UL1min")][QStringLiteral("low")]);
    const auto highs =
        numbers(rms[QStringLiteral("series")][QStringLiteral("UL1")][QStringLiteral("high")]);
    const QStringList extremes = query(QStringLiteral(
        "SELECT min(ul1min) FROM kapstat.rms r JOIN kapstat.places p ON p.id = r.place_id "
        "WHERE p.name = 'Osiedle Zachód' UNION ALL SELECT max(ul1sr) FROM kapstat.rms r JOIN "
        "kapstat.places p ON p.id = r.place_id WHERE p.name = 'Osiedle Zachód'"));
    // The lowest low of UL1min and the highest high of UL1 must equal the archive's overall
    // minimum and maximum, so bucketing keeps the extremes.
    EXPECT_EQ(*std::min_element(lows.begin(), lows.end()), extremes.value(0).toDouble());
    EXPECT_EQ(*std::max_element(highs.begin(), highs.end()), extremes.value(1).toDouble());
    EXPECT_DOUBLE_EQ(jsonOf(all)[QStringLiteral("limits")][QStringLiteral("uLow")].toDouble(), 207);
}

TEST(KapstatWeb, TheWindowsFilesAreTheCampaignCommandsOwn)
{
    const WebProcess web(fleet::url());
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    const QByteArray window = "?from=2020-02-10&to=2020-02-17";
    // The command gets the same week with an inclusive end at 23:59:59 on 2020-02-16, while the
    // web window ends at 2020-02-17.
    const CliRun cli =
        runCli({QStringLiteral("campaign"), QStringLiteral("--archive"), fleet::url(),
                QStringLiteral("--place"), Place, QStringLiteral("--from"),
                QStringLiteral("2020-02-10 00:00:00"), QStringLiteral("--to"),
                QStringLiteral("2020-02-16 23:59:59"), QStringLiteral("--json")});
    ASSERT_EQ(cli.status, 0) << cli.err.toStdString();
    const HttpAnswer campaign = web.get("/api" + PlacePath + "/campaign" + window);
    ASSERT_EQ(campaign.status, 200) << campaign.body.constData();
    // withoutFiles is applied to both JSON objects before comparing, so only what it leaves must
    // match.
    EXPECT_EQ(withoutFiles(jsonOf(campaign.body)), withoutFiles(jsonOf(cli.out.toUtf8())));
    const HttpAnswer pdf = web.get(PlacePath + "/campaign.pdf" + window);
    EXPECT_EQ(pdf.status, 200);
    EXPECT_TRUE(pdf.body.startsWith("%PDF"));
    EXPECT_TRUE(pdf.headers.value("content-disposition").contains(".pdf"));
    const HttpAnswer csv = web.get(PlacePath + "/records.csv" + window);
    ASSERT_EQ(csv.status, 200) << csv.body.constData();
    // One header line plus 7 days of 144 records: 1 + 1008 = 1009 newlines.
    EXPECT_EQ(csv.body.count('\n'), 1 + 7 * 144);
    EXPECT_TRUE(csv.body.startsWith("Nr,NrSt,DiC,")) << csv.body.left(80).constData();
}

TEST(KapstatWeb, HostileInputGetsNothing)
{
    ArchiveDatabase db(QStringLiteral("web_hostile"));
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("odbior"));
    // A simulated download of 300 records into a folder; its first .POM file is then pushed into a
    // new archive.
    ASSERT_EQ(runCli({QStringLiteral("--sim"), QStringLiteral("--preset"), QStringLiteral("norma"),
                      QStringLiteral("--records"), QStringLiteral("300"),
                      QStringLiteral("download"), QStringLiteral("--db"), folder})
                  .status,
              0);
    // Searches the folder's subdirectories; next() below takes the first match.
    QDirIterator poms(folder, {QStringLiteral("*.POM")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_EQ(runCli({QStringLiteral("archive"), QStringLiteral("init"), QStringLiteral("--db"),
                      db.url()})
                  .status,
              0);
    ASSERT_EQ(runCli({QStringLiteral("archive"), QStringLiteral("push"), QStringLiteral("--db"),
                      db.url(), QStringLiteral("--pom"), poms.next()})
                  .status,
              0);
    // No WHERE clause: every place in this archive gets the script-tag name.
    db.query(QStringLiteral("UPDATE kapstat.places SET name = '<script>alert(1)</script>'"));
    const WebProcess web(db.url());
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    const HttpAnswer overview = web.get("/");
    EXPECT_EQ(overview.status, 200);
    EXPECT_FALSE(overview.body.contains("<script>alert"));
    EXPECT_TRUE(overview.body.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    // The place URL is the name percent-encoded; the page must resolve it and still show it
    // escaped.
    const HttpAnswer place = web.get("/place/%3Cscript%3Ealert%281%29%3C%2Fscript%3E");
    EXPECT_EQ(place.status, 200);
    EXPECT_FALSE(place.body.contains("<script>alert"));
    // The policy allows scripts only from the server's own origin.
    EXPECT_TRUE(place.headers.value("content-security-policy").contains("script-src 'self'"));
    // Paths outside the assets, raw on the wire.
    for (const QByteArray& target :
         {QByteArray("/assets/../../../../etc/passwd"), QByteArray("/../../etc/passwd"),
          QByteArray("/assets/%2e%2e%2f%2e%2e%2fetc%2fpasswd"), QByteArray("//etc/passwd")}) {
        // Raw targets with dot segments, percent-encoded slashes or a doubled slash must end in a
        // status of 400 or more and carry no file contents.
        const HttpAnswer answer = web.get(target);
        EXPECT_GE(answer.status, 400) << target.constData();
        EXPECT_FALSE(answer.body.contains("root:")) << target.constData();
    }
    // Requests no page is: each gets a 4xx or the door, and the server goes on.
    const QByteArray bad[] = {
        "GET /" + QByteArray(200000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + QByteArray(17000, 'b') + "\r\n\r\n",
        QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11),
        "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nabcde",
        "GET /\r\n\r\n",
        "BREW /kawa HTCPCP/1.0\r\n\r\n",
        "GET /place/Osiedle%20Zach%C3%B3d?from=%ZZ&to=2020-02-24 HTTP/1.1\r\nHost: x\r\n\r\n",
    };
    // In turn: an over-long target, an oversized header, bytes that are not HTTP, a POST, a
    // request line without a version, an unknown method and a broken percent escape in the query.
    for (const QByteArray& request : bad) {
        const HttpAnswer answer = web.send(request);
        EXPECT_TRUE(answer.status == 0 || (answer.status >= 400 && answer.status < 500))
            << answer.status << " " << request.left(40).toStdString();
        // After every bad request the server must still serve the overview, so none of them stops
        // it.
        EXPECT_EQ(web.get("/").status, 200) << request.left(40).toStdString();
    }
}
