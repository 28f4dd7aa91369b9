#include "download/downloadinformation.h"

#include <QRegularExpression>

namespace kapstat::download {

namespace {

const QString ContinuationStart = QStringLiteral("Kontynuacja odbioru ");
const QString IncompleteStart = QStringLiteral("Odbiór niekompletny");

} // namespace

QString DownloadInformation::continuationLine(const Continuation& continuation)
{
    return ContinuationStart + QStringLiteral("%1: rekordy od %2, zdarzenia od %3")
                                   .arg(continuation.earlierFolder)
                                   .arg(continuation.firstRecord)
                                   .arg(continuation.firstEvent);
}

QString DownloadInformation::incompleteLine(const Arrived& arrived)
{
    return IncompleteStart +
           QStringLiteral(" (połączenie z rejestratorem przerwane): odebrano %1 z "
                          "%2 rekordów pomiarowych i %3 z %4 rekordów przerw i "
                          "przepięć")
               .arg(arrived.records)
               .arg(arrived.recordsToCome)
               .arg(arrived.events)
               .arg(arrived.eventsToCome);
}

std::optional<DownloadInformation::Continuation>
DownloadInformation::continuation(const QStringList& lines)
{
    static const QRegularExpression form(
        ContinuationStart + QStringLiteral("(.+): rekordy od (\\d+), zdarzenia od (\\d+)$"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = form.match(line);
        if (match.hasMatch())
            return Continuation{match.captured(1), match.captured(2).toInt(),
                                match.captured(3).toInt()};
    }
    return std::nullopt;
}

std::optional<QString> DownloadInformation::incompleteNote(const QStringList& lines)
{
    for (const QString& line : lines)
        if (line.startsWith(IncompleteStart))
            return line;
    return std::nullopt;
}

} // namespace kapstat::download
