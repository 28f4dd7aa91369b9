/*
 * Unit tests of the web program's parts, run in-process without a listening socket: option
 * parsing, the users file and its Basic check, the language and gzip choices taken from request
 * headers, routing through WebRoutes::answer, and the HTML and JSON built by the page classes.
 * Routes get an archive pointed at a socket folder that does not exist, so any route that touches
 * the database fails and routes that need none show it. Most tests are tables of cases, each
 * checked with the case text as its failure message.
 */
#include "web/gzipencoding.h"
#include "web/overviewpage.h"
#include "web/placepage.h"
#include "web/webarchive.h"
#include "web/webassets.h"
#include "web/weboptions.h"
#include "web/webpage.h"
#include "web/webroutes.h"
#include "web/webusers.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kapstat::web;
using kapstat::common::Language;

namespace {

// Holds every character HTML escapes: both angle brackets, both quotes and the ampersand.
const QString Hostile = QStringLiteral("<script>alert(1)</script>\"'&");

std::optional<WebOptions> parsed(const QString& arguments, QString* error)
{
    // Split on single spaces with empty pieces dropped, like simple words from a command line.
    return WebOptions::parse(arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts), error);
}

// `mkpasswd -m yescrypt tajne`
const QByteArray UsersFile = "# zespół pomiarów\n"
                             "anna:$y$j9T$t.S4Yf9.kkc45lI7PbQcg/"
                             "$Oimx7mt/ge2XOUuLhVwWWrQCOFxGiohr6BnMNf.lbA5\n\n";

QByteArray basic(const QByteArray& credentials)
{
    // Only the header value, unlike the end-to-end helper, because the request given to answer()
    // carries the authorization on its own.
    return "Basic " + credentials.toBase64();
}

// An archive whose server is not there: the routes that need none must not ask it.
WebArchive& absentArchive()
{
    // One instance shared by every test in this binary, built on first use; its URL holds a
    // password so tests can check that replies never repeat it.
    static WebArchive archive(
        QStringLiteral("postgresql://ktos:SekretneHaslo@/kapstat?host=/nonexistent/folder"));
    return archive;
}

WebReply get(WebRoutes& routes, const QByteArray& url, const QByteArray& authorization = {})
{
    // The request is built from method, URL, authorization and an empty fourth member; every GET
    // in these tests goes this way.
    return routes.answer({"GET", QUrl::fromEncoded(url), authorization, {}});
}

} // namespace

TEST(WebOptions, ListensOnThisMachineUnlessAUsersFileGuardsIt)
{
    // Each row: the arguments, whether they parse, and the address and port expected when they do.
    struct Case
    {
        const char* arguments;
        bool accepted;
        const char* address;
        int port;
    } cases[] = {
        {"--db postgresql:///a", true, "127.0.0.1", 8640},
        {"--db postgresql:///a --listen 127.0.0.1:9000", true, "127.0.0.1", 9000},
        {"--db postgresql:///a --listen localhost:80", true, "127.0.0.1", 80},
        {"--db postgresql:///a --listen [::1]:8640", true, "::1", 8640},
        {"--db postgresql:///a --listen 0.0.0.0:8640", false, "", 0},
        {"--db postgresql:///a --listen 192.168.1.5:8640", false, "", 0},
        {"--db postgresql:///a --listen 0.0.0.0:8640 --users u.txt", true, "0.0.0.0", 8640},
        {"--db postgresql:///a --listen 8640", false, "", 0},
        {"--db postgresql:///a --listen 127.0.0.1:0", false, "", 0},
        {"--db postgresql:///a --listen 127.0.0.1:70000", false, "", 0},
        {"--db postgresql:///a --listen serwer:8640", false, "", 0},
        {"--db postgresql:///a --lang de", false, "", 0},
        {"--db postgresql:///a --lang", false, "", 0},
        {"--listen 127.0.0.1:8640", false, "", 0},
        {"--db postgresql:///a --port 1", false, "", 0},
    };
    for (const Case& c : cases) {
        QString error;
        const auto options = parsed(QString::fromLatin1(c.arguments), &error);
        // ASSERT stops the checks before an absent options would be dereferenced.
        ASSERT_EQ(options.has_value(), c.accepted) << c.arguments << ": " << error.toStdString();
        if (!options) {
            EXPECT_FALSE(error.isEmpty()) << c.arguments;
            continue;
        }
        EXPECT_EQ(options->address.toString().toStdString(), c.address) << c.arguments;
        EXPECT_EQ(options->port, c.port) << c.arguments;
    }
    QString error;
    // The refusal of a non-loopback address must name --users.
    parsed(QStringLiteral("--db x --listen 0.0.0.0:8640"), &error);
    EXPECT_TRUE(error.contains(QLatin1String("--users"))) << error.toStdString();
}

TEST(WebUsers, AdmitsOnlyTheRightPasswordOfAListedUser)
{
    QString error;
    const auto users = WebUsers::parse(UsersFile, &error);
    ASSERT_TRUE(users) << error.toStdString();
    EXPECT_TRUE(users->admits(basic("anna:tajne")));
    // Refused: a password of the wrong case, an empty password, an unknown user, no colon, an
    // empty name, a scheme other than Basic, invalid base64 and an empty header.
    for (const QByteArray& header :
         {basic("anna:Tajne"), basic("anna:"), basic("ola:tajne"), basic("anna"), basic(":tajne"),
          QByteArray("Bearer " + QByteArray("anna:tajne").toBase64()), QByteArray("Basic !!!"),
          QByteArray()})
        EXPECT_FALSE(users->admits(header)) << header.constData();
}

TEST(WebUsers, RefusesAFileThatNamesNobodyOrIsNotNameColonHash)
{
    // Refused: an empty file, only a comment, no colon, a plain password where the hash belongs,
    // and an empty name.
    for (const QByteArray& text :
         {QByteArray(""), QByteArray("# nikt\n"), QByteArray("anna tajne\n"),
          QByteArray("anna:tajne\n"), QByteArray(":$y$j9T$abc\n")}) {
        QString error;
        EXPECT_FALSE(WebUsers::parse(text, &error)) << text.constData();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(WebRoutes, TheBrowsersLanguageDecidesUnlessTheServerSays)
{
    struct Case
    {
        const char* header;
        Language language;
    } cases[] = {
        {"", Language::Polish},
        {"pl-PL,pl;q=0.9,en;q=0.8", Language::Polish},
        {"en-GB,en;q=0.9,pl;q=0.8", Language::English},
        {"de-DE", Language::English},
        {"en;q=0.5,pl;q=0.9", Language::Polish},
        {"*", Language::Polish},
    };
    // Quality values decide between the two languages, so "en;q=0.5,pl;q=0.9" gives Polish; a
    // header naming only another language gives English, while an empty header or "*" gives
    // Polish.
    for (const Case& c : cases)
        EXPECT_EQ(WebRoutes::languageOf(c.header), c.language) << c.header;
}

TEST(GzipEncoding, ABrowserThatNamesGzipGetsIt)
{
    struct Case
    {
        const char* header;
        bool gzip;
    } cases[] = {
        {"", false},
        {"gzip, deflate, br", true},
        {"br;q=1.0, GZip;q=0.5", true},
        {"x-gzip", true},
        {"gzip;q=0", false},
        {"gzip;q=0.0, *", false},
        {"*;q=0.3", true},
        {"*;q=0", false},
        {"deflate, br, identity", false},
        {"gzipped", false},
    };
    // Matching ignores case and accepts x-gzip but not a longer token such as gzipped; q=0
    // refuses, an explicit refusal of gzip wins over a following "*", and "*" alone accepts unless
    // its q is 0.
    for (const Case& c : cases)
        EXPECT_EQ(GzipEncoding::accepted(c.header), c.gzip) << c.header;
}

TEST(WebRoutes, AsksForAPasswordBeforeAnythingElse)
{
    QString error;
    const auto users = WebUsers::parse(UsersFile, &error);
    // &*users relies on the parse above having succeeded.
    WebRoutes routes(absentArchive(), &*users, Language::Polish);
    for (const QByteArray& url : {QByteArray("/"), QByteArray("/assets/style.css"),
                                  QByteArray("/api/overview"), QByteArray("/nic")}) {
        // Even an unknown path such as /nic is 401, not 404, when the password is wrong.
        const WebReply refused = get(routes, url, basic("anna:zle"));
        EXPECT_EQ(refused.status, 401) << url.constData();
        EXPECT_TRUE(std::any_of(refused.headers.cbegin(), refused.headers.cend(),
                                [](const auto& h) { return h.first == "WWW-Authenticate"; }));
    }
    EXPECT_EQ(get(routes, "/assets/style.css", basic("anna:tajne")).status, 200);
}

TEST(WebRoutes, ServesItsOwnAssetsAndNothingElse)
{
    // No users: no password is asked for.
    WebRoutes routes(absentArchive(), nullptr, Language::Polish);
    const WebReply style = get(routes, "/assets/style.css");
    EXPECT_EQ(style.status, 200);
    EXPECT_TRUE(style.body.contains(".cell.fail"));
    // chart.js is served only where the chart library's file exists on this machine, so it is
    // checked only then.
    if (QFile::exists(WebAssets::chartLibraryFile())) {
        EXPECT_EQ(get(routes, "/assets/chart.js").status, 200);
    }
    // Paths outside the known routes, including traversal with dots or encoded slashes, an extra
    // segment after an asset and an empty asset name, are 404 with nothing from the file system.
    for (const QByteArray& url :
         {QByteArray("/assets/../../../etc/passwd"), QByteArray("/assets/..%2f..%2fetc%2fpasswd"),
          QByteArray("/assets/%2e%2e/%2e%2e/etc/passwd"), QByteArray("/etc/passwd"),
          QByteArray("/assets/"), QByteArray("/assets/style.css/x"),
          QByteArray("/assets//usr/share/javascript/chart.js/chart.min.js"), QByteArray("/place/"),
          QByteArray("/api/place/x/nic"), QByteArray("/place/x/y/z")}) {
        const WebReply reply = get(routes, url);
        EXPECT_EQ(reply.status, 404) << url.constData();
        EXPECT_FALSE(reply.body.contains("root:")) << url.constData();
    }
    // A percent-encoded NUL and bytes that are not valid UTF-8 give 400; a 5000-character query
    // gives 414.
    EXPECT_EQ(get(routes, "/%00").status, 400);
    EXPECT_EQ(get(routes, "/place/%ff%fe").status, 400);
    EXPECT_EQ(get(routes, "/?" + QByteArray(5000, 'a')).status, 414);
    // A fifth request member of 20000 gives 431, and POST gives 405.
    EXPECT_EQ(routes.answer({"GET", QUrl(QStringLiteral("/")), {}, {}, 20000}).status, 431);
    EXPECT_EQ(routes.answer({"POST", QUrl(QStringLiteral("/")), {}, {}}).status, 405);
}

TEST(WebRoutes, AnArchiveThatFailsIsNamedWithoutItsPassword)
{
    // With the absent archive each database route answers 503, and the body names the failure
    // without the URL's password.
    WebRoutes routes(absentArchive(), nullptr, Language::Polish);
    for (const QByteArray& url : {QByteArray("/"), QByteArray("/api/overview"),
                                  QByteArray("/place/Miejsce"), QByteArray("/api/place/M/weeks")}) {
        const WebReply reply = get(routes, url);
        EXPECT_EQ(reply.status, 503) << url.constData();
        EXPECT_FALSE(reply.body.contains("SekretneHaslo")) << reply.body.constData();
    }
}

TEST(WebPages, AStrangeNameIsShownAsTextAndLinkedEncoded)
{
    // The hostile text is the place's name, its second field and the failing week's one entry.
    PlaceSummary place{Hostile,
                       Hostile,
                       QStringLiteral("2020-02-23 23:50:00"),
                       {{QStringLiteral("2020-02-17 00:00:00"),
                         QStringLiteral("fail"),
                         {Hostile},
                         1,
                         0,
                         0,
                         {},
                         {}}},
                       0,
                       0,
                       false};
    const QDateTime now(QDate(2020, 2, 24), QTime(6, 0));
    const QByteArray overview = OverviewPage({place}, now).html();
    // The place page gets a window of the seven days before now.
    const QByteArray placePage = PlacePage(Hostile, place.weeks, {now.addDays(-7), now}, {}).html();
    for (const QByteArray& page : {overview, placePage}) {
        EXPECT_FALSE(page.contains("<script>alert")) << page.constData();
        EXPECT_FALSE(page.contains("</script>\"'&")) << page.constData();
    }
    // All five special characters escaped: &lt; &gt; &quot; &#39; &amp;.
    EXPECT_TRUE(overview.contains("&lt;script&gt;alert(1)&lt;/script&gt;&quot;&#39;&amp;"));
    // The link percent-encodes the name, takes its window from the week's start to seven days
    // later, 2020-02-17 to 2020-02-24, and writes the & between parameters as &amp;.
    EXPECT_TRUE(overview.contains(
        "/place/"
        "%3Cscript%3Ealert%281%29%3C%2Fscript%3E%22%27%26?from=2020-02-17&amp;to=2020-02-24"));
}

TEST(WebPages, FailingAndSilentPlacesComeFirst)
{
    const auto week = [](const char* verdict) {
        return WeekAssessment{QStringLiteral("2020-02-17 00:00:00"),
                              QString::fromLatin1(verdict),
                              {},
                              1,
                              0,
                              0,
                              {},
                              {}};
    };
    // B is silent; C and D each have a failing week, followed by an incomplete one for C and a
    // passing one for D.
    const QList<PlaceSummary> places{
        {QStringLiteral("A dobre"), {}, {}, {week("pass")}, 0, 0, false},
        {QStringLiteral("B milczy"), {}, {}, {week("pass")}, 0, 0, true},
        {QStringLiteral("C niepełne po złym"),
         {},
         {},
         {week("fail"), week("incomplete")},
         0,
         0,
         false},
        {QStringLiteral("D dobre po złym"), {}, {}, {week("fail"), week("pass")}, 0, 0, false},
    };
    const QByteArray json = OverviewPage(places, QDateTime(QDate(2020, 2, 24), QTime())).json();
    const auto at = [&](const char* name) { return json.indexOf(QByteArray(name)); };
    // Positions of the names in the JSON give the order: B and C before A, and D after A.
    EXPECT_LT(at("B milczy"), at("A dobre"));
    EXPECT_LT(at("C niepe"), at("A dobre"));
    EXPECT_LT(at("A dobre"), at("D dobre"));
}

TEST(PlacePage, TheWindowAskedForOrTheNewestWeek)
{
    const QDateTime now(QDate(2020, 2, 24), QTime(6, 0));
    // One passing week, starting 2020-02-10.
    const QList<WeekAssessment> weeks{
        {QStringLiteral("2020-02-10 00:00:00"), QStringLiteral("pass"), {}, 1, 0, 0, {}, {}}};
    struct Case
    {
        const char* query;
        const char* from; // empty: refused
        const char* to;
    } cases[] = {
        {"", "2020-02-10 00:00:00", "2020-02-17 00:00:00"},
        {"from=2020-01-06&to=2020-01-13", "2020-01-06 00:00:00", "2020-01-13 00:00:00"},
        {"from=2020-01-06T12:30&to=2020-01-06T13:00:30", "2020-01-06 12:30:00",
         "2020-01-06 13:00:30"},
        {"from=2020-01-06%2012:30:00&to=2020-01-07", "2020-01-06 12:30:00", "2020-01-07 00:00:00"},
        {"from=2020-01-13&to=2020-01-06", "", ""},
        {"from=2020-01-06&to=2020-01-06", "", ""},
        {"from=2020-01-06", "", ""},
        {"from=2020-02-30&to=2020-03-01", "", ""},
        {"from=';DROP&to=x", "", ""},
        {"from=2000-01-01&to=2020-01-01", "", ""},
    };
    // With no query the window is the newest week, 2020-02-10 to seven days later; dates alone
    // mean midnight, a T or an encoded space may separate the time, and seconds are optional;
    // refused are reversed or empty windows, a missing end, an invalid date, text that is no date
    // and a twenty-year span.
    for (const Case& c : cases) {
        QString error;
        const auto window =
            PlacePage::windowAsked(QUrlQuery(QString::fromLatin1(c.query)), weeks, now, &error);
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        // An empty expected start marks a row that must be refused with an error text.
        if (!*c.from) {
            EXPECT_FALSE(window) << c.query;
            EXPECT_FALSE(error.isEmpty()) << c.query;
            continue;
        }
        ASSERT_TRUE(window) << c.query << ": " << error.toStdString();
        // Compared as text in the same format the rows use.
        EXPECT_EQ(window->from.toString(format).toStdString(), c.from) << c.query;
        EXPECT_EQ(window->to.toString(format).toStdString(), c.to) << c.query;
    }
}
