#pragma once

#include "web/webexchange.h"

#include <QString>
#include <optional>

namespace kapstat::web {

// The files the pages load: our style sheet, scripts and icon, built into the program, and the
// chart library of the system's package. Only these names are ever served.
struct WebAssets
{
    // Where Debian's libjs-chart.js puts the library.
    static QString chartLibraryFile();
    // nullopt for a name that is not one of ours.
    static std::optional<WebReply> reply(const QString& name);
};

} // namespace kapstat::web
