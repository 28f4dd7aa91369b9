/*
 * Writes the stored waveforms of the selected records of the RMS table as COMTRADE file pairs in a
 * folder: a configuration text (.cfg) and a data file (.dat) for each record. exportRecords reads
 * only the columns isRead keeps and builds a ComtradeRecord for each record, with the transformer
 * ratios of its station. It then hands the record to RecordFiles, which writes the data file and
 * then the configuration file through OutputFile. configuration and data build the bytes of the
 * two files, and both take the sample count from the first channel. The outcome lists the written
 * .cfg paths, one error text, and whether the reading was stopped.
 */
#include "browse/comtradeexport.h"

#include "browse/browsestate.h"
#include "browse/browsetable.h"
#include "browse/exportrecord.h"
#include "common/outputfile.h"
#include "download/measurementtables.h"

#include <QDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace kapstat::browse {

namespace {

using download::TableKind;

constexpr int RevisionYear = 2013;
constexpr int LineFrequency = 50;
constexpr int SamplesPerSecond = 2500;
// 1000000 / 2500 gives 400 microseconds between samples, so the sample with index 2 is stamped
// 800.
constexpr int MicrosecondsPerSample = 1000000 / SamplesPerSecond;
// The range the stored sign-and-magnitude samples can take.
constexpr int LowestSample = -32767;
// These two bounds go into every channel line as its minimum and maximum.
constexpr int HighestSample = 32767;
// The longest station name and recorder id the format allows.
constexpr int LongestName = 64;
// The recorder keeps local time of an unknown zone, set by hand: no offset is known, its clock
// is synchronised to nothing (time quality F) and knows no leap seconds (3).
constexpr char TimeCodes[] = "+0h00,+0h00";
// These two strings are the last two lines of every configuration file.
constexpr char TimeQuality[] = "F,3";

// Commas and line breaks separate the fields and lines of a configuration file.
QByteArray field(const QString& text)
{
    // The text is cut to 64 characters after trimming and before the separators are replaced, so
    // the length never changes; empty or blank text becomes "-", so no field is left empty.
    QString cleaned = text.trimmed().left(LongestName);
    for (QChar& c : cleaned)
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return cleaned.isEmpty() ? QByteArrayLiteral("-") : cleaned.toUtf8();
}

QByteArray number(double value)
{
    std::string text;
    appendExactReal(text, value);
    return QByteArray::fromStdString(text);
}

QByteArray moment(const QDateTime& time)
{
    // Only whole seconds are written: the fraction is always six zeros, so any milliseconds of the
    // time are dropped.
    return time.toString(QStringLiteral("dd/MM/yyyy,hh:mm:ss")).toLatin1() + ".000000";
}

QByteArray analogChannel(int index, const ComtradeChannel& channel)
{
    // The fields follow the COMTRADE analog channel order: index, id, phase, circuit component,
    // unit, multiplier (the gain), offset 0, time skew 0, minimum, maximum, primary, secondary,
    // and "P" for values given as primary.
    const QList<QByteArray> fields{QByteArray::number(index),
                                   field(channel.id),
                                   field(channel.phase),
                                   QByteArray(), // the circuit component is not known
                                   channel.unit.toLatin1(),
                                   number(channel.waveform.gain),
                                   "0",
                                   "0",
                                   QByteArray::number(LowestSample),
                                   QByteArray::number(HighestSample),
                                   number(channel.primary),
                                   number(channel.secondary),
                                   "P"};
    return fields.join(',');
}

int sampleCount(const ComtradeRecord& record)
{
    // Only the first channel is measured; data reads every other channel at the same sample
    // indices. A record without channels has 0 samples.
    return record.channels.isEmpty() ? 0 : int(record.channels.first().waveform.counts.size());
}

void appendLittleEndian(QByteArray& bytes, auto value)
{
    // The buffer is as large as the value's type, so a quint32 adds 4 bytes and a qint16 adds 2.
    char buffer[sizeof value];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, sizeof value);
}

// A transformer ratio needs two positive factors; without them the values are their own.
std::pair<double, double> ratio(double primary, double secondary)
{
    // The condition is negated as a whole, so NaN also falls back to 1:1, because every comparison
    // with NaN is false; a primary of 0 does too.
    if (!(primary > 0 && secondary > 0 && std::isfinite(primary) && std::isfinite(secondary)))
        return {1, 1};
    return {primary, secondary};
}

std::optional<ComtradeChannel> channelOf(const RecordValues& values, const QString& column,
                                         const StationRatios& station)
{
    // A column without a stored waveform gives no channel, and the record is written without it.
    const auto waveform = storedWaveform(values, column);
    if (!waveform)
        return std::nullopt;
    ComtradeChannel channel;
    // The id is the column name after the "Probki" prefix. For example, "ProbkiUL1" gives id
    // "UL1", phase "L1", unit V and the voltage transformer ratio.
    channel.id = column.mid(QStringLiteral("Probki").size());
    channel.phase = channel.id.right(2);
    const bool voltage = channel.id.startsWith(QLatin1Char('U'));
    channel.unit = voltage ? QStringLiteral("V") : QStringLiteral("A");
    channel.waveform = *waveform;
    std::tie(channel.primary, channel.secondary) =
        voltage ? ratio(station.vtPrimary, station.vtSecondary)
                : ratio(station.ctPrimary, station.ctSecondary);
    return channel;
}

// What a record's waveforms need: its number, station and time, the samples and the gains.
bool isRead(const DisplayColumn& column)
{
    // Columns starting with "Wzm" hold the gains.
    static const QStringList fixed{QStringLiteral("Nr"), QStringLiteral("NrSt"),
                                   QStringLiteral("DiC")};
    return fixed.contains(column.name) || column.type == DisplayType::Samples ||
           column.name.startsWith(QLatin1String("Wzm"));
}

// Each record's files are written whole; the data file first, so that a configuration file
// never stands without its data.
class RecordFiles
{
public:
    RecordFiles(const QString& folder, ComtradeExport::DataFormat format,
                const common::GuardedFiles& guarded)
        : m_folder(folder), m_format(format), m_guarded(guarded)
    {
    }

    // The first file that fails stops the pair, so a failed .dat leaves no .cfg. Only the .cfg
    // path of a complete pair is recorded.
    bool write(const QString& name, const ComtradeRecord& record)
    {
        const QString base = QDir(m_folder).filePath(name);
        if (!writeFile(base + QStringLiteral(".dat"), ComtradeExport::data(record, m_format)) ||
            !writeFile(base + QStringLiteral(".cfg"),
                       ComtradeExport::configuration(record, m_format)))
            return false;
        m_outcome.files << base + QStringLiteral(".cfg");
        return true;
    }

    ExportOutcome& outcome() { return m_outcome; }

private:
    bool writeFile(const QString& path, const QByteArray& bytes)
    {
        // failed() is checked even when create() fails, so that a failure to open also records its
        // error text.
        common::OutputFile file(path, m_guarded);
        if (file.create()) {
            file.write(bytes);
            file.commit();
        }
        if (file.failed())
            m_outcome.error = file.errorText();
        return !file.failed();
    }

    QString m_folder;
    ComtradeExport::DataFormat m_format;
    const common::GuardedFiles& m_guarded;
    ExportOutcome m_outcome;
};

} // namespace

ExportOutcome ComtradeExport::exportRecords(const BrowseState& state,
                                            const ExportSelection& selection, const QString& folder,
                                            DataFormat format, const ExportProgress& progress)
{
    // Waveforms are looked for only in the RMS table.
    BrowseTable* table = state.table(TableKind::Rms);
    if (!table || !holdsWaveforms(*table))
        return {{}, noWaveformsMessage()};
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return {{},
                common::OutputFile::writeFailure(folder,
                                                 ComtradeExport::tr("nie można utworzyć folderu"))};
    QList<DisplayColumn> columns;
    QStringList samplesColumns;
    // The columns keep the table's order, and ExportRows is given the same list, so index i of a
    // row matches columns[i].
    for (const DisplayColumn& column : table->columns())
        if (isRead(column)) {
            columns << column;
            if (column.type == DisplayType::Samples)
                samplesColumns << column.name;
        }
    ExportRows rows(*table, columns);
    RecordFiles files(folder, format, state.databaseFiles());
    const ExportRows::Reading reading = rows.forEach(
        selection,
        [&](const ExportRecord& record) {
            RecordValues values;
            for (int i = 0; i < columns.size(); ++i)
                values.insert(columns[i].name, record.row().column(i));
            const int station = values.value(QStringLiteral("NrSt")).toInt();
            const auto& stations = state.norm().stations;
            // Station numbers count from 1 into the norm's station list. A number out of range, or
            // one that does not parse (toInt gives 0), gets default-constructed ratios.
            const StationRatios ratios = station >= 1 && station <= int(stations.size())
                                             ? stations[station - 1]
                                             : StationRatios{};
            ComtradeRecord comtrade{
                state.selection().place, state.selection().serialNumber(), record.time(), {}};
            for (const QString& column : samplesColumns)
                if (const auto channel = channelOf(values, column, ratios))
                    comtrade.channels << *channel;
            // Returning true keeps the reading going, so records without waveforms or without a
            // valid time are skipped silently.
            if (comtrade.channels.isEmpty() || !comtrade.time.isValid())
                return true; // nothing to show of this record
            const qint64 nr = values.value(QStringLiteral("Nr")).toLongLong();
            // The result of write is returned to the reading, so a failed file makes the callback
            // return false.
            return files.write(recordName(comtrade.station, nr, comtrade.time), comtrade);
        },
        progress);
    ExportOutcome& outcome = files.outcome();
    outcome.stopped = reading.stopped;
    // An error from writing files wins over a reading error.
    if (!outcome.error)
        outcome.error = reading.error;
    // If nothing was written, the reading was not stopped and no error arose, the export reports
    // that no selected record had waveforms.
    if (!outcome.error && !outcome.stopped && outcome.files.isEmpty())
        outcome.error = noneSelectedMessage();
    return outcome;
}

bool ComtradeExport::holdsWaveforms(const BrowseTable& table)
{
    return std::any_of(table.columns().begin(), table.columns().end(),
                       [](const DisplayColumn& c) { return c.type == DisplayType::Samples; });
}

QString ComtradeExport::recordName(const QString& place, qint64 nr, const QDateTime& time)
{
    // The name has the form place_nr_yyyyMMdd_hhmmss and is passed through sanitizeFileName.
    return download::sanitizeFileName(place + QLatin1Char('_') + QString::number(nr) +
                                      QLatin1Char('_') +
                                      time.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

QByteArray ComtradeExport::configuration(const ComtradeRecord& record, DataFormat format)
{
    const auto channels = QByteArray::number(record.channels.size());
    // The first line holds the station, the recorder and the revision year. The second holds the
    // channel total, the analog count with A and zero digital channels with D, e.g. "3,3A,0D".
    QList<QByteArray> lines{field(record.station) + ',' + field(record.recorder) + ',' +
                                QByteArray::number(RevisionYear),
                            channels + ',' + channels + "A,0D"};
    for (int i = 0; i < record.channels.size(); ++i)
        lines << analogChannel(i + 1, record.channels[i]);
    // Next come the line frequency, one sampling rate with its rate and last sample number, the
    // record time as both start and trigger time, the file type, time multiplier 1, and the time
    // codes and quality.
    lines << QByteArray::number(LineFrequency) << "1"
          << QByteArray::number(SamplesPerSecond) + ',' + QByteArray::number(sampleCount(record))
          << moment(record.time) << moment(record.time)
          << (format == DataFormat::Binary ? "BINARY" : "ASCII") << "1" << TimeCodes << TimeQuality;
    // Every line ends in CRLF, the last one included.
    return lines.join("\r\n") + "\r\n";
}

QByteArray ComtradeExport::data(const ComtradeRecord& record, DataFormat format)
{
    QByteArray bytes;
    // Each sample gives its number from 1, its time stamp and one value per channel in channel
    // order.
    for (int s = 0; s < sampleCount(record); ++s) {
        const quint32 sample = s + 1;
        const quint32 microseconds = s * MicrosecondsPerSample;
        // The binary row is 4 + 4 bytes plus 2 bytes per channel, little-endian, e.g. 12 bytes for
        // two channels.
        if (format == DataFormat::Binary) {
            appendLittleEndian(bytes, sample);
            appendLittleEndian(bytes, microseconds);
            for (const ComtradeChannel& channel : record.channels)
                appendLittleEndian(bytes, qint16(channel.waveform.counts[s]));
            continue;
        }
        // An ASCII row looks like "1,0,v1,v2" followed by CRLF.
        bytes += QByteArray::number(sample) + ',' + QByteArray::number(microseconds);
        for (const ComtradeChannel& channel : record.channels)
            bytes += ',' + QByteArray::number(channel.waveform.counts[s]);
        bytes += "\r\n";
    }
    return bytes;
}

QString ComtradeExport::noWaveformsMessage()
{
    return tr("W tym zbiorze pomiarów nie zapisano przebiegów.");
}

QString ComtradeExport::noneSelectedMessage()
{
    return tr("Żaden z wybranych rekordów nie ma zapisanych przebiegów.");
}

} // namespace kapstat::browse
