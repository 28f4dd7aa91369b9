/*
 * Writes measurement records into the RMS table and, when the layout carries harmonics, into the
 * HARM table. Every field is read at a position that a RecordLayout derived from the
 * configuration. write() appends one RMS row and fills the fixed columns, the de-interleaved
 * waveforms, the sample block, and the energies and values in layout order. It then stores any
 * HARM rows before posting the RMS row. Across calls it keeps the last harmonics stamp and a row
 * counter, both seeded by a continued download.
 */
#include "download/measurementrecordwriter.h"

#include "device/numbers.h"
#include "download/measurementtables.h"
#include "download/tablestore.h"

namespace kapstat::download {

using namespace device::numbers;

namespace {

// Field positions in the layout are indexes into the kind's name list; for example, RMS position
// 220 is ProbkiUL1.
const QString& rmsName(int position)
{
    return MeasurementTables::nameList(TableKind::Rms)[position];
}

const QString& harmName(int position)
{
    return MeasurementTables::nameList(TableKind::Harm)[position];
}

} // namespace

MeasurementRecordWriter::MeasurementRecordWriter(const RecordLayout& layout, TableStore& rms,
                                                 TableStore* harm, int lastRecord,
                                                 QByteArray lastStamp)
    : m_layout(layout), m_rms(rms), m_harm(harm), m_harmonicsRow(lastRecord),
      m_lastStamp(std::move(lastStamp))
{
}

bool MeasurementRecordWriter::write(const device::ResponseBytes& record, int number, QString* error)
{
    const int station = record.at(RecordLayout::StationPosition) + 1;
    const int condition = record.at(RecordLayout::ConditionPosition);
    m_rms.append();
    m_rms.setField(QStringLiteral("Nr"), number);
    m_rms.setField(QStringLiteral("NrSt"), station);
    m_rms.setField(QStringLiteral("DiC"),
                   decodeBcdDateTime(record, RecordLayout::TimePosition).value);
    m_rms.setField(QStringLiteral("War"), condition);
    writeSamples(record);
    writeSampleBlock(record);
    writeValues(record);
    if (m_layout.hasHarmonics()) {
        // The counter grows with every record, even when its harmonics block repeats, and not from
        // number: with lastRecord 100, the third record's HARM rows get Nr 103.
        ++m_harmonicsRow;
        // A HARM failure returns before the RMS row is posted.
        if (!writeHarmonics(record, station, condition, error))
            return false;
    }
    if (!m_rms.post()) {
        *error = m_rms.errorText();
        return false;
    }
    return true;
}

void MeasurementRecordWriter::writeSamples(const device::ResponseBytes& record)
{
    const int channels = m_layout.waveformChannels();
    for (int c = 0; c < channels; ++c) {
        QByteArray samples(RecordLayout::SampleBytesPerChannel, '\0');
        // Samples are interleaved by channel, two bytes each: channel c's sample s lies at
        // SamplesPosition + 2 * (s * channels + c). With two channels, for example, channel 1's
        // sample 1 is at offset +6.
        for (int s = 0; s < RecordLayout::SampleBytesPerChannel / 2; ++s) {
            const int position = RecordLayout::SamplesPosition + 2 * (s * channels + c);
            samples[2 * s] = static_cast<char>(record.at(position));
            samples[2 * s + 1] = static_cast<char>(record.at(position + 1));
        }
        m_rms.setField(rmsName(m_layout.waveformFields[c]), samples);
    }
}

void MeasurementRecordWriter::writeSampleBlock(const device::ResponseBytes& record)
{
    if (!m_layout.sampleBlock)
        return;
    const int p = m_layout.sampleBlockPosition();
    // Six single bytes at p..p+5 and six 4-byte floats at p+6..p+29, then two 2-byte counters at
    // p+30 and p+32.
    for (int i = 0; i < 6; ++i) {
        m_rms.setField(QStringLiteral("WzmNr%1").arg(i), record.at(p + i));
        m_rms.setField(QStringLiteral("Wzm%1").arg(i),
                       decodeDecFloat4(record, p + 6 + 4 * i).value);
    }
    m_rms.setField(QStringLiteral("Licznik"), decodeUnsigned(record, p + 30, 2));
    m_rms.setField(QStringLiteral("Maxi"), decodeUnsigned(record, p + 32, 2));
}

void MeasurementRecordWriter::writeValues(const device::ResponseBytes& record)
{
    // The 5-byte energies come first, then the 3-byte values, packed together in the order the
    // layout listed them.
    int p = m_layout.energiesPosition();
    for (const int field : m_layout.energyFields) {
        m_rms.setField(rmsName(field), decodeDecFloat5(record, p).value);
        p += 5;
    }
    for (const int field : m_layout.valueFields) {
        m_rms.setField(rmsName(field), decodeDecFloat3(record, p).value);
        p += 3;
    }
}

bool MeasurementRecordWriter::writeHarmonics(const device::ResponseBytes& record, int station,
                                             int condition, QString* error)
{
    const QByteArray stamp = record.bytes(m_layout.stampPosition(), RecordLayout::StampBytes);
    // A repeated stamp writes nothing. Without a HARM table nothing is written either, and the
    // stamp is not remembered.
    if (stamp == m_lastStamp || !m_harm)
        return true;
    m_lastStamp = stamp;
    // The stamp begins with the BCD date and time used for every HARM row of this block.
    const QDateTime time = decodeBcdDateTime(record, m_layout.stampPosition()).value;
    for (int f = 0; f < m_layout.phases; ++f) {
        m_harm->append();
        m_harm->setField(QStringLiteral("Nr"), m_harmonicsRow);
        m_harm->setField(QStringLiteral("NrSt"), station);
        m_harm->setField(QStringLiteral("DiC"), time);
        m_harm->setField(QStringLiteral("War"), condition);
        m_harm->setField(QStringLiteral("Faza"), QStringLiteral("L%1").arg(f + 1));
        for (int g = 0; g < HarmonicsGroupCount; ++g) {
            const QList<int>& fields = m_layout.groups[g].fields;
            for (int i = 0; i < fields.size(); ++i)
                m_harm->setField(harmName(fields[i]), harmonicsValue(record, g, i, f));
        }
        // B/C values are read at the same positions for every phase.
        for (int i = 0; i < m_layout.bcFields.size(); ++i)
            m_harm->setField(harmName(m_layout.bcFields[i]),
                             decodeDecFloat4(record, m_layout.bcPosition() + 4 * i).value);
        // A failed phase leaves the rows of earlier phases already stored.
        if (!m_harm->post()) {
            *error = m_harm->errorText();
            return false;
        }
    }
    return true;
}

double MeasurementRecordWriter::harmonicsValue(const device::ResponseBytes& record, int group,
                                               int item, int phase) const
{
    const HarmonicsGroup& g = m_layout.groups[group];
    // Per-phase groups hold count() values for phase 1, then for phase 2, and so on: count 4,
    // phase 2, item 1 is offset 9, at group position + 27. Other groups give every phase the same
    // value.
    const int offset = g.perPhase ? g.count() * phase + item : item;
    return decodeDecFloat3(record, m_layout.groupPosition(group) + 3 * offset).value;
}

} // namespace kapstat::download
