/*
 * Builds a SelectionHeader from the lines of a selection file. read() loads the file as
 * Windows-1250 text, and of() takes the first six lines by position, leaving the incomplete note
 * and the continuation to DownloadInformation.
 */
#include "download/selectionheader.h"

#include "common/datetimetext.h"
#include "common/windows1250text.h"

namespace kapstat::download {

SelectionHeader SelectionHeader::of(const QStringList& lines)
{
    // QStringList::value gives an empty text for a missing line, so a short file still yields a
    // header.
    return {lines.value(0),
            lines.value(1),
            lines.value(2),
            lines.value(3),
            lines.value(4),
            lines.value(5),
            DownloadInformation::incompleteNote(lines),
            DownloadInformation::continuation(lines)};
}

std::optional<SelectionHeader> SelectionHeader::read(const QString& selectionFile, QString* error)
{
    const auto lines = common::Windows1250Text::readLines(selectionFile, error);
    return lines ? std::optional(of(*lines)) : std::nullopt;
}

std::optional<DownloadInformation::Arrived> SelectionHeader::arrived() const
{
    // Only the note of an incomplete download is passed on, as a one-line list.
    return incompleteNote ? DownloadInformation::arrived({*incompleteNote}) : std::nullopt;
}

QDate SelectionHeader::receivedDate() const
{
    // Only the first ten characters of the trimmed line are parsed as the date.
    return common::DateTimeText::parseDate(received.trimmed().left(10));
}

} // namespace kapstat::download
