/*
 * Parses a download folder's name into the PC clock time it carries, the serial digits and the
 * repeat number, and rejects any other form or a time that does not exist.
 */
#include "download/downloadfoldername.h"

#include "common/storedtime.h"

#include <QRegularExpression>

namespace kapstat::download {

std::optional<DownloadFolderName> DownloadFolderName::parse(const QString& name)
{
    // The repeat suffix admits only 2 to 999999999 without leading zeros, so "_1", "_02" and "_0"
    // fail the whole name. Nine digits at most keeps toInt within int range.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{6}-\\d{6})_(\\d+)(?:_([2-9]|[1-9]\\d{1,8}))?$"));
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const auto time = common::StoredTime::readFolderStamp(match.capturedView(1));
    if (!time)
        return std::nullopt;
    // An empty third group means no suffix, which is the first download of that second.
    const QString repeat = match.captured(3);
    // Naive: the PC's wall clock as the name shows it, without a zone.
    return DownloadFolderName{time->toDateTime(Qt::UTC), match.captured(2),
                              repeat.isEmpty() ? 1 : repeat.toInt()};
}

} // namespace kapstat::download
