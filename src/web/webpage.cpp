/*
 * Builds what every page shares: text escaped for HTML, and the document frame with the interface
 * language, style sheet, icon and script tags. It also gives the percent-encoded path of a place
 * and a rough age for a time.
 */
#include "web/webpage.h"

#include "common/interfacelanguage.h"

#include <QUrl>
#include <algorithm>

namespace kapstat::web {

QString WebPage::escaped(const QString& text)
{
    // toHtmlEscaped leaves single quotes alone, so they are encoded too, for attributes quoted
    // with them.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QByteArray WebPage::frame(const QString& title, const QString& body, const QStringList& scripts)
{
    QString scriptTags;
    for (const QString& script : scripts)
        scriptTags += QStringLiteral("<script src=\"/assets/%1\"></script>\n").arg(script);
    // Only the title is escaped here; the body is inserted as given.
    return QString(QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>%2</title>\n<link rel=\"stylesheet\" href=\"/assets/style.css\">\n"
                       "<link rel=\"icon\" href=\"/assets/kapstat.svg\">\n")
                       .arg(common::InterfaceLanguage::code(common::InterfaceLanguage::current()),
                            escaped(title)) +
                   scriptTags + QStringLiteral("</head>\n<body>\n") + body +
                   QStringLiteral("</body>\n</html>\n"))
        .toUtf8();
}

QString WebPage::placePath(const QString& place)
{
    // toPercentEncoding also encodes '/', so a name containing a slash stays one path segment,
    // which segmentsOf decodes on its own.
    return QStringLiteral("/place/") + QString::fromLatin1(QUrl::toPercentEncoding(place));
}

QString WebPage::ago(qint64 seconds)
{
    // Negative ages count as 0 min. For example, 7200 s gives '2 h temu', 47 h still shows hours,
    // and 200000 s (3333 min) gives '2 d temu'.
    const qint64 minutes = std::max<qint64>(0, seconds / 60);
    if (minutes < 60)
        return tr("%1 min temu").arg(minutes);
    if (minutes < 48 * 60)
        return tr("%1 h temu").arg(minutes / 60);
    return tr("%1 d temu").arg(minutes / (24 * 60));
}

} // namespace kapstat::web
