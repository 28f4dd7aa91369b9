#pragma once

#include "common/interfacelanguage.h"
#include "web/overviewcache.h"
#include "web/webarchive.h"
#include "web/webexchange.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUrlQuery>
#include <functional>
#include <optional>

namespace kapstat::web {

class WebUsers;

// Every answer kapstat-web gives: who may look, in which language, and which page, data or asset
// a path names. Reads the archive only; keeps nothing of one request for the next but the
// overview, while the archive and the minute are the same.
class WebRoutes
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::web::WebRoutes)

public:
    using Clock = std::function<QDateTime()>;

    // Without users nobody is asked for a password; without a language each request's
    // Accept-Language decides.
    WebRoutes(WebArchive& archive, const WebUsers* users, std::optional<common::Language> language,
              Clock clock = &QDateTime::currentDateTime);

    WebReply answer(const WebRequest& request);

    // The language of an Accept-Language header: the one the browser prefers most, Polish for
    // Polish or none, English for any other.
    static common::Language languageOf(QByteArrayView acceptLanguage);

private:
    WebReply route(const WebRequest& request, const QStringList& path);
    WebReply overview(bool json, bool gzip);
    // The page, data or file `what` of a place; empty what: its page.
    WebReply place(const QString& name, const QString& what, bool api, const QUrlQuery& query);
    WebReply placeData(const QString& name, const QString& what, const TimeWindow& window,
                       const QUrlQuery& query);
    WebReply failure(const QString& error) const;

    WebArchive& m_archive;
    const WebUsers* m_users;
    std::optional<common::Language> m_language;
    Clock m_clock;
    OverviewCache m_overviews;
};

} // namespace kapstat::web
