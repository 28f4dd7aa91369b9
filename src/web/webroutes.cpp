/*
 * Answers each HTTP request with a whole WebReply. answer sets the interface language, checks
 * credentials, method and sizes, and splits the path; route then sends the segments to the
 * overview, an asset or a place. Place requests check the asked part, then the place, its weeks
 * and its window, before placeData builds series, CSV, reports or PDFs. The overview is cached per
 * minute, language, format and archive snapshot, and every reply gets the same security headers.
 */
#include "web/webroutes.h"

#include "web/chartdata.h"
#include "web/gzipencoding.h"
#include "web/overviewpage.h"
#include "web/placepage.h"
#include "web/webassets.h"
#include "web/webusers.h"
#include "web/weeksjson.h"
#include "web/windowreport.h"

#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(webLog, "kapstat.web", QtInfoMsg)

namespace kapstat::web {

namespace {

// A URL longer than any of our pages' is not one of them; nor are headers longer than a
// browser's.
constexpr qsizetype LongestUrl = 4096;
constexpr qsizetype MostHeaderBytes = 16 * 1024;

// The path's segments, each percent-decoded on its own (so that a name may hold a "/");
// nullopt for a segment that is not UTF-8 or holds a control character.
std::optional<QStringList> segmentsOf(const QUrl& url)
{
    QStringList segments;
    // The fully encoded path keeps '%2F' inside a segment, so splitting on '/' only splits at real
    // separators. mid(1) drops the empty part before the leading slash, and '/' alone gives one
    // empty segment. For example, '/place/A%2FB' gives 'place' and 'A/B'.
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    for (const QByteArray& encoded : path.split('/').mid(1)) {
        const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
        const QString segment = QString::fromUtf8(bytes);
        // The decoded text must encode back to the same bytes, which rejects invalid UTF-8.
        if (segment.toUtf8() != bytes || std::any_of(segment.cbegin(), segment.cend(), [](QChar c) {
                return c.category() == QChar::Other_Control;
            }))
            return std::nullopt;
        segments << segment;
    }
    return segments;
}

void addSafetyHeaders(WebReply& reply)
{
    reply.headers.emplaceBack("Content-Security-Policy",
                              "default-src 'none'; script-src 'self'; style-src 'self'; "
                              "img-src 'self' data:; connect-src 'self'; form-action 'self'; "
                              "frame-ancestors 'none'; base-uri 'none'");
    reply.headers.emplaceBack("X-Content-Type-Options", "nosniff");
    reply.headers.emplaceBack("Referrer-Policy", "no-referrer");
    // Assets bring their own Cache-Control; every other reply is kept out of caches.
    if (std::none_of(reply.headers.cbegin(), reply.headers.cend(),
                     [](const auto& header) { return header.first == "Cache-Control"; }))
        reply.headers.emplaceBack("Cache-Control", "no-store");
}

// A file for the browser to keep, named after the place and the window.
WebReply download(const QByteArray& data, const QByteArray& type, const QString& place,
                  const TimeWindow& window, const char* extension)
{
    const QString name =
        QStringLiteral("%1 %2 %3.%4")
            .arg(place, window.from.toString(QStringLiteral("yyyy-MM-dd")),
                 window.to.toString(QStringLiteral("yyyy-MM-dd")), QLatin1String(extension));
    WebReply reply{200, type, data, {}};
    // filename* carries the UTF-8 name percent-encoded, so place names outside ASCII survive.
    reply.headers.emplaceBack("Content-Disposition", QByteArray("attachment; filename*=UTF-8''" +
                                                                QUrl::toPercentEncoding(name)));
    return reply;
}

} // namespace

WebRoutes::WebRoutes(WebArchive& archive, const WebUsers* users,
                     std::optional<common::Language> language, Clock clock)
    : m_archive(archive), m_users(users), m_language(language), m_clock(std::move(clock))
{
}

common::Language WebRoutes::languageOf(QByteArrayView acceptLanguage)
{
    // "pl-PL,pl;q=0.9,en;q=0.8": the tag of the highest weight, the first of equal ones.
    QByteArray best;
    // Starting at 0 means items with q=0 are never picked, and the strict '>' keeps the first of
    // equal weights. For 'pl-PL,pl;q=0.9,en;q=0.8', 'pl-pl' has weight 1 and wins; for
    // 'en-US,en;q=0.9', 'en-us' wins.
    double bestWeight = 0;
    for (const QByteArray& item : acceptLanguage.toByteArray().split(',')) {
        const QList<QByteArray> parts = item.split(';');
        // Tags are lowercased, so 'PL-pl' counts as Polish.
        const QByteArray tag = parts.front().trimmed().toLower();
        double weight = 1;
        for (const QByteArray& parameter : parts.mid(1))
            if (parameter.trimmed().startsWith("q="))
                weight = parameter.trimmed().mid(2).toDouble();
        if (!tag.isEmpty() && weight > bestWeight) {
            best = tag;
            bestWeight = weight;
        }
    }
    // Polish is the answer for an empty header or a wildcard; every other language gets English.
    if (best.isEmpty() || best == "*" || best == "pl" || best.startsWith("pl-"))
        return common::Language::Polish;
    return common::Language::English;
}

WebReply WebRoutes::answer(const WebRequest& request)
{
    // The language is set first, so every message below, errors included, is in the request's
    // language. A language from the command line overrides the header.
    common::InterfaceLanguage::apply(m_language.value_or(languageOf(request.acceptLanguage)));
    WebReply reply;
    // Credentials are checked before anything else, so a caller without them learns only that a
    // password is needed.
    if (m_users && !m_users->admits(request.authorization)) {
        reply = WebReply::text(401, tr("Podaj nazwę i hasło użytkownika Kapstat."));
        reply.headers.emplaceBack("WWW-Authenticate", "Basic realm=\"Kapstat\", charset=\"UTF-8\"");
    } else if (request.method != "GET" && request.method != "HEAD") {
        reply = WebReply::text(405, tr("Ten serwer tylko pokazuje archiwum."));
        reply.headers.emplaceBack("Allow", "GET, HEAD");
    } else if (request.headerBytes > MostHeaderBytes) {
        reply = WebReply::text(431, tr("Za długie nagłówki zapytania."));
    } else if (request.url.toEncoded().size() > LongestUrl) {
        reply = WebReply::text(414, tr("Za długi adres."));
    } else if (const auto path = segmentsOf(request.url); !path) {
        reply = WebReply::text(400, tr("Niepoprawny adres."));
    } else {
        reply = route(request, *path);
    }
    // Applied to every reply, errors included.
    addSafetyHeaders(reply);
    return reply;
}

WebReply WebRoutes::route(const WebRequest& request, const QStringList& path)
{
    const auto notFound = [] { return WebReply::text(404, tr("Nie ma takiej strony.")); };
    const QUrlQuery query(request.url);
    const QString place = QStringLiteral("place");
    const bool gzip = GzipEncoding::accepted(request.acceptEncoding);
    // '/' splits into one empty segment, which asks for the HTML overview.
    if (path == QStringList{QString()})
        return overview(false, gzip);
    if (path == QStringList{QStringLiteral("api"), QStringLiteral("overview")})
        return overview(true, gzip);
    // The asset name is the second segment, already decoded; unknown names get 404.
    if (path.size() == 2 && path.front() == QLatin1String("assets"))
        return WebAssets::reply(path.back()).value_or(notFound());
    // path.value(2) is empty when there is no third segment, which asks for the place's page.
    if ((path.size() == 2 || path.size() == 3) && path.front() == place && !path[1].isEmpty())
        return this->place(path[1], path.value(2), false, query);
    if (path.size() == 4 && path[0] == QLatin1String("api") && path[1] == place &&
        !path[2].isEmpty())
        return this->place(path[2], path[3], true, query);
    return notFound();
}

WebReply WebRoutes::place(const QString& name, const QString& what, bool api,
                          const QUrlQuery& query)
{
    static const QStringList pageFiles{QString(), QStringLiteral("campaign.pdf"),
                                       QStringLiteral("records.csv")};
    static const QStringList apiData{QStringLiteral("weeks"), QStringLiteral("series"),
                                     QStringLiteral("window"), QStringLiteral("campaign")};
    // The asked part is checked before the archive is touched, so an unknown part costs no query.
    if (!(api ? apiData : pageFiles).contains(what))
        return WebReply::text(404, tr("Nie ma takiej strony."));
    QString error;
    const auto known = m_archive.hasPlace(name, &error);
    if (!known)
        return failure(error);
    // An archive failure answers 503 above; only a place the archive does not know answers 404.
    if (!*known)
        return WebReply::text(404, tr("Archiwum nie zna miejsca %1.").arg(name));
    // Statistics are fetched only for the weeks JSON; the window and the page need only the
    // verdicts.
    const auto weeks = m_archive.weeks(name, what == QLatin1String("weeks"), &error);
    if (!weeks)
        return failure(error);
    if (what == QLatin1String("weeks"))
        return WebReply::json(WeeksJson::of(name, *weeks));
    // The window is read from the query, checked against the place's weeks and the clock. A bad
    // one answers 400 with its message.
    const auto window = PlacePage::windowAsked(query, *weeks, m_clock(), &error);
    if (!window)
        return WebReply::text(400, error);
    if (!what.isEmpty())
        return placeData(name, what, *window, query);
    const auto downloads = m_archive.downloads(name, *window, &error);
    if (!downloads)
        return failure(error);
    return WebReply::html(PlacePage(name, *weeks, *window, *downloads).html());
}

WebReply WebRoutes::placeData(const QString& name, const QString& what, const TimeWindow& window,
                              const QUrlQuery& query)
{
    QString error;
    if (what == QLatin1String("series")) {
        bool number = false;
        // A points value that is not a number falls back to ChartData::MostBuckets.
        const int points = query.queryItemValue(QStringLiteral("points")).toInt(&number);
        const auto json = ChartData::json(m_archive, name, window,
                                          number ? points : ChartData::MostBuckets, &error);
        return json ? WebReply::json(*json) : failure(error);
    }
    // Reports use the connection directly, and connection first checks that it answers a query.
    archive::PgConnection* db = m_archive.connection(&error);
    if (!db)
        return failure(error);
    if (what == QLatin1String("records.csv")) {
        const auto csv = WindowReport::recordsCsv(*db, name, window, &error);
        // A CSV that cannot be made answers 404 with the report's message, not 503.
        return csv ? download(*csv, "text/csv; charset=utf-8", name, window, "csv")
                   : WebReply::text(404, error);
    }
    const auto report = WindowReport::make(*db, name, window, &error);
    if (!report)
        return WebReply::text(404, error);
    if (what == QLatin1String("campaign"))
        return WebReply::json(report->campaignJson());
    const auto data =
        what == QLatin1String("window") ? report->windowJson(&error) : report->pdf(&error);
    if (!data)
        return failure(error);
    return what == QLatin1String("window")
               ? WebReply::json(*data)
               : download(*data, "application/pdf", name, window, "pdf");
}

WebReply WebRoutes::overview(bool json, bool gzip)
{
    QString error;
    const auto state = m_archive.state(&error);
    if (!state)
        return failure(error);
    // "How long ago" and silence are told in minutes: the overview counts from the minute, so that
    // one answer serves every request of it while the archive stays as it was.
    QDateTime now = m_clock();
    // Seconds and milliseconds are dropped, so all requests within one minute share the key.
    now.setTime(QTime(now.time().hour(), now.time().minute()));
    // The same format, language, minute and snapshot give the same page, so the kept answer is
    // served as long as nothing has been committed since.
    const OverviewCache::Key key{json, common::InterfaceLanguage::current(), now, *state};
    OverviewCache::Answer* answer = m_overviews.find(key);
    if (!answer) {
        const auto places = m_archive.overview(now, &error);
        if (!places)
            return failure(error);
        const OverviewPage page(*places, now);
        // keep stores the built body and returns the stored answer, which the reply below reads.
        answer = &m_overviews.keep(key, json ? page.json() : page.html());
    }
    WebReply reply = json ? WebReply::json(answer->body()) : WebReply::html(answer->body());
    // The body depends on Accept-Encoding, so caches must key on it.
    reply.headers.emplaceBack("Vary", "Accept-Encoding");
    // An empty gzipped body leaves the reply uncompressed.
    if (gzip && !answer->gzipped().isEmpty()) {
        reply.body = answer->gzipped();
        reply.headers.emplaceBack("Content-Encoding", "gzip");
    }
    return reply;
}

WebReply WebRoutes::failure(const QString& error) const
{
    // The archive's message names the server but never the password.
    qCWarning(webLog).noquote() << error;
    // 503 tells the browser that the archive failed, not the page; the message is logged and also
    // shown to the user.
    return WebReply::text(503, tr("Archiwum nie odpowiada: %1").arg(error));
}

} // namespace kapstat::web
