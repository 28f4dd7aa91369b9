#include "service/calibrationfile.h"

#include "common/windows1250text.h"
#include "device/calibrationblock.h"

#include <QCoreApplication>
#include <QStringList>
#include <functional>
#include <limits>

namespace kapstat::service::calibrationfile {

namespace {

// The context of this file's texts.
struct CalibrationFile
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::service::CalibrationFile)
};

// One line of the file: the field it holds and the values the recorder's block can carry.
struct Line
{
    std::function<int&(device::CalibrationSet&)> field;
    int lowest;
    int highest;
};

// The file's lines in order.
QList<Line> lines()
{
    QList<Line> result;
    result.append({[](device::CalibrationSet& s) -> int& { return s.generatorCorrection; },
                   std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()});
    for (int c = 0; c < device::ChannelCount; ++c) {
        for (int r = 0; r < device::RangeSlotCount; ++r) {
            if (!device::calibrationblock::hasSlot(c, r))
                continue;
            result.append({[c, r](device::CalibrationSet& s) -> int& { return s.dcOffset[c][r]; },
                           -device::LargestDcOffset, device::LargestDcOffset});
            result.append(
                {[c, r](device::CalibrationSet& s) -> int& { return s.gainMantissa[c][r]; },
                 -device::LargestGainMantissa, device::LargestGainMantissa});
            result.append(
                {[c, r](device::CalibrationSet& s) -> int& { return s.gainExponent[c][r]; },
                 device::LowestGainExponent, device::HighestGainExponent});
        }
    }
    return result;
}

} // namespace

std::optional<QString> save(const device::CalibrationSet& set, const QString& path,
                            const common::GuardedFiles& guarded)
{
    device::CalibrationSet copy = set;
    QStringList text;
    for (const Line& line : lines())
        text << QString::number(line.field(copy));
    QString error;
    if (common::Windows1250Text::writeLines(path, text, &error, guarded))
        return std::nullopt;
    return error;
}

std::optional<QString> load(device::CalibrationSet& set, const QString& path)
{
    QString error;
    auto text = common::Windows1250Text::readLines(path, &error);
    if (!text)
        return error;
    // The line end of the last line leaves no line of its own.
    while (!text->isEmpty() && text->last().trimmed().isEmpty())
        text->removeLast();
    if (text->size() != LineCount)
        return CalibrationFile::tr(
                   "Plik kalibracji %1 powinien mieć %2 wierszy z liczbami, a ma ich %3. Nie "
                   "wczytano współczynników.")
            .arg(path)
            .arg(LineCount)
            .arg(text->size());
    device::CalibrationSet read = set;
    const QList<Line> fields = lines();
    for (int i = 0; i < LineCount; ++i) {
        bool ok = false;
        const int value = text->at(i).trimmed().toInt(&ok);
        if (!ok || value < fields[i].lowest || value > fields[i].highest)
            return CalibrationFile::tr(
                       "Błąd w wierszu %1 pliku kalibracji %2: „%3” nie jest poprawną wartością. "
                       "Nie wczytano współczynników.")
                .arg(i + 1)
                .arg(path, text->at(i));
        fields[i].field(read) = value;
    }
    set = read;
    return std::nullopt;
}

} // namespace kapstat::service::calibrationfile
