#include "browse/selectionfile.h"

#include "common/datetimetext.h"
#include "common/printabletext.h"
#include "common/windows1250text.h"
#include "download/downloadinformation.h"
#include "download/downloadlayout.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kapstat::browse {

namespace {
using download::DownloadLayout;

constexpr int StationPosition = 14; // the 15th character
constexpr int PlacePosition = 16;   // from the 17th character

// What a selection file lacks of the lines browsing needs: the recorder's serial number and the
// date of the download (its time follows in the platform's form, so only the date is checked).
std::optional<QString> missingContent(const QStringList& lines)
{
    if (lines.join(QString()).trimmed().isEmpty())
        return SelectionFile::tr("plik jest pusty");
    if (lines.value(DownloadLayout::SerialNumberLine).trimmed().isEmpty())
        return SelectionFile::tr("w wierszu 3 nie ma numeru seryjnego rejestratora");
    const QString received = lines.value(DownloadLayout::DownloadTimeLine).trimmed();
    if (!common::DateTimeText::parseDate(received.left(10)).isValid())
        return SelectionFile::tr("w wierszu 4 nie ma daty odebrania danych, jest „%1”")
            .arg(received.left(40));
    return std::nullopt;
}

} // namespace

QString SelectionFile::serialNumber() const
{
    return headerLines.value(DownloadLayout::SerialNumberLine);
}

QString SelectionFile::received() const
{
    return headerLines.value(DownloadLayout::DownloadTimeLine);
}

QString SelectionFile::databaseBase() const
{
    return DownloadLayout::ofSelectionFile(path).stationBase(DownloadLayout::stationOf(path));
}

std::optional<int> SelectionFile::stationOf(const QString& fileName)
{
    if (fileName.size() <= StationPosition)
        return std::nullopt;
    const int digit = fileName.at(StationPosition).digitValue();
    // Only stations 1..8 exist; any other digit would name transformer ratios there are none of.
    if (digit < 1 || digit > 8)
        return std::nullopt;
    return digit;
}

std::optional<SelectionFile> SelectionFile::read(const QString& path, QString* error)
{
    const QFileInfo info(path);
    auto lines = common::Windows1250Text::readLines(path, error);
    if (!lines)
        return std::nullopt;
    // What a file says is shown and printed: no control character of it gets through.
    for (QString& line : *lines)
        line = common::printableText(line);
    if (const auto problem = missingContent(*lines)) {
        if (error)
            *error = tr("Plik %1 nie jest plikiem zbioru pomiarów: %2.").arg(path, *problem);
        return std::nullopt;
    }
    const auto station = stationOf(info.fileName());
    if (!station) {
        if (error)
            *error = tr("Nazwa pliku %1 nie jest nazwą zbioru pomiarów: na 15. pozycji nie "
                        "stoi numer stacji (1-8).")
                         .arg(info.fileName());
        return std::nullopt;
    }
    SelectionFile file{path, lines->mid(0, DownloadLayout::HeaderLineCount), *station,
                       common::printableText(info.completeBaseName().mid(PlacePosition)),
                       download::DownloadInformation::incompleteNote(*lines)};
    while (file.headerLines.size() < DownloadLayout::HeaderLineCount)
        file.headerLines << QString();
    return file;
}

} // namespace kapstat::browse
