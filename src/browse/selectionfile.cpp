#include "browse/selectionfile.h"

#include "common/printabletext.h"
#include "common/windows1250text.h"
#include "download/downloadlayout.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kapstat::browse {

namespace {
using download::DownloadLayout;

constexpr int StationPosition = 14; // the 15th character
constexpr int PlacePosition = 16;   // from the 17th character

// What a selection file lacks of the lines browsing needs: the recorder's serial number and the
// date of the download.
std::optional<QString> missingContent(const QStringList& lines,
                                      const download::SelectionHeader& header)
{
    if (lines.join(QString()).trimmed().isEmpty())
        return SelectionFile::tr("plik jest pusty");
    if (header.serialNumber.trimmed().isEmpty())
        return SelectionFile::tr("w wierszu 3 nie ma numeru seryjnego rejestratora");
    if (!header.receivedDate().isValid())
        return SelectionFile::tr("w wierszu 4 nie ma daty odebrania danych, jest „%1”")
            .arg(header.received.trimmed().left(40));
    return std::nullopt;
}

} // namespace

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
    const auto header = download::SelectionHeader::of(*lines);
    if (const auto problem = missingContent(*lines, header)) {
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
    return SelectionFile{path, *station,
                         common::printableText(info.completeBaseName().mid(PlacePosition)), header};
}

} // namespace kapstat::browse
