/*
 * Serves the pages' fixed files by name. The Assets table is the only list of names, each with its
 * content type. reply reads a matching name from the program's Qt resources, except chart.js,
 * which comes from the system library file.
 */
#include "web/webassets.h"

#include <QFile>

namespace kapstat::web {

namespace {

struct Asset
{
    const char* name;
    const char* type;
};

constexpr Asset Assets[] = {
    {"style.css", "text/css; charset=utf-8"},
    {"overview.js", "text/javascript; charset=utf-8"},
    {"cells.js", "text/javascript; charset=utf-8"},
    {"place.js", "text/javascript; charset=utf-8"},
    {"kapstat.svg", "image/svg+xml"},
    {"chart.js", "text/javascript; charset=utf-8"},
};

} // namespace

QString WebAssets::chartLibraryFile()
{
    return QStringLiteral("/usr/share/javascript/chart.js/chart.min.js");
}

std::optional<WebReply> WebAssets::reply(const QString& name)
{
    // A name outside the table never reaches QFile, so a request can only reach these files.
    for (const Asset& asset : Assets) {
        if (name != QLatin1String(asset.name))
            continue;
        QFile file(name == QLatin1String("chart.js") ? chartLibraryFile()
                                                     : QStringLiteral(":/web/") + name);
        // A file that cannot be opened gives nullopt, which the routes answer as not found.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Assets may be cached for an hour; the routes add no-store only when a reply carries no
        // Cache-Control.
        return WebReply{200, asset.type, file.readAll(), {{"Cache-Control", "max-age=3600"}}};
    }
    return std::nullopt;
}

} // namespace kapstat::web
