#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace kapstat::download {

// What the name of a download folder says: "yymmdd-hhnnss_" and the recorder's serial digits
// (its characters 12-14 and 16-19), then "_2", "_3", … for a further download in the same second.
struct DownloadFolderName
{
    QDateTime time;       // the PC's clock when the download started
    QString serialDigits; // seven for a recorder's 27-character serial number
    int repeat = 1;       // 1 for the first download of that second

    // nullopt for a name of any other form, a date or time that does not exist included.
    static std::optional<DownloadFolderName> parse(const QString& name);
};

} // namespace kapstat::download
