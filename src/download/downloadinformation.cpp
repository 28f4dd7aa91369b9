/*
 * Writes and reads back the extra lines of a download's information text. One line names the
 * earlier download a continuation took up from, with the first record and event numbers. Another
 * says the download is incomplete and how many records and events arrived out of how many. The
 * same constant texts build the lines and the patterns that recognise them.
 */
#include "download/downloadinformation.h"

#include <QRegularExpression>

namespace kapstat::download {

namespace {

// These texts are both written to files and matched on reading. Changing them stops lines in
// earlier files from being recognised.
const QString ContinuationStart = QStringLiteral("Kontynuacja odbioru ");
const QString IncompleteStart = QStringLiteral("Odbiór niekompletny");
const QString IncompleteCounts =
    QStringLiteral(" (połączenie z rejestratorem przerwane): odebrano %1 "
                   "z %2 rekordów pomiarowych i %3 z %4 rekordów "
                   "przerw i przepięć");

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
    return IncompleteStart + IncompleteCounts.arg(arrived.records)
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
    // The first line that begins with the incomplete text wins.
    for (const QString& line : lines)
        if (line.startsWith(IncompleteStart))
            return line;
    return std::nullopt;
}

std::optional<DownloadInformation::Arrived> DownloadInformation::arrived(const QStringList& lines)
{
    // The line's own text, escaped, with each escaped "%n" as a number.
    static const QRegularExpression form(
        QRegularExpression::escape(IncompleteStart + IncompleteCounts)
            .replace(QRegularExpression(QStringLiteral("\\\\%\\d")), QStringLiteral("(\\d+)")) +
        QLatin1Char('$'));
    const std::optional<QString> note = incompleteNote(lines);
    // With no note, the empty text fails the match and the result is nullopt.
    const QRegularExpressionMatch match = form.match(note.value_or(QString()));
    if (!match.hasMatch())
        return std::nullopt;
    return Arrived{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                   match.captured(4).toInt()};
}

} // namespace kapstat::download
