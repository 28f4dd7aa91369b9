#include "download/downloadfoldername.h"

#include <QRegularExpression>

namespace kapstat::download {

std::optional<DownloadFolderName> DownloadFolderName::parse(const QString& name)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{6})-(\\d{6})_(\\d+)(?:_([2-9]|[1-9]\\d{1,8}))?$"));
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    // Two-digit years are this century's, as the recorder's clock counts them.
    const QDate date =
        QDate::fromString(QStringLiteral("20") + match.captured(1), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(match.captured(2), QStringLiteral("hhmmss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString repeat = match.captured(4);
    // Naive: the PC's wall clock as the name shows it, without a zone.
    return DownloadFolderName{QDateTime(date, time, Qt::UTC), match.captured(3),
                              repeat.isEmpty() ? 1 : repeat.toInt()};
}

} // namespace kapstat::download
