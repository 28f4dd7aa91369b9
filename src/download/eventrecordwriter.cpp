/*
 * Turns event records into ZANIK rows. write() appends one row per record, reading a fixed
 * 210-byte block for each phase. It keeps per-phase interruption state across calls, so a start
 * flag in one record and an end flag in a later one yield a duration. completeInterruptions() runs
 * later over the whole stored table, newest row first. It closes interruptions the records never
 * finished and marks rows that lie inside an interruption begun before the first record.
 */
#include "download/eventrecordwriter.h"

#include "device/numbers.h"
#include "download/measurementtables.h"
#include "download/tablestore.h"
#include "link/commandtable.h"

namespace kapstat::download {

using namespace device::numbers;

namespace {

// Flag bits in the second byte of each phase block; the low six bits of that byte (0x3F) are the
// high part of Czas_uPmax.
constexpr quint8 StartsHere = 0x80;
constexpr quint8 EndsHere = 0x40;
// Values stored in Przerwa: 1 inside an interruption, 2 ending one, 3 both.
constexpr int InsideBit = 1;
constexpr int EndBit = 2;

// field("Przerwa", 1) gives "PrzerwaL2".
QString field(const char* group, int phase)
{
    return QString::fromLatin1(group) + QStringLiteral("L%1").arg(phase + 1);
}

// Phase blocks are 210 bytes long from position 24, so they start at 24, 234 and 444.
int blockPosition(int phase)
{
    return 24 + 210 * phase;
}

} // namespace

EventRecordWriter::EventRecordWriter(int phases, TableStore& table,
                                     const std::array<InterruptionState, 3>& carried)
    : m_phases(phases), m_table(table), m_state(carried)
{
}

bool EventRecordWriter::write(const device::ResponseBytes& record, int number, QString* error)
{
    const QDateTime time = decodeBcdDateTime(record, link::CommandTable::RecordTimePosition).value;
    m_table.append();
    m_table.setField(QStringLiteral("Nr"), number);
    m_table.setField(QStringLiteral("NrSt"), record.at(5) + 1);
    m_table.setField(QStringLiteral("DiC"), time);
    for (int f = 0; f < m_phases; ++f)
        writePhase(record, f, time);
    // On failure the store's error text is written through error, so it must not be null.
    if (m_table.post())
        return true;
    *error = m_table.errorText();
    return false;
}

void EventRecordWriter::writePhase(const device::ResponseBytes& record, int phase,
                                   const QDateTime& time)
{
    const int b = blockPosition(phase);
    const double scale = decodeDecFloat4(record, 12 + 4 * phase).value;
    const quint8 flags = record.at(b + 1);
    InterruptionState& state = m_state[phase];
    // A row stays inside when an interruption carried from earlier records is not ended here.
    int marker = state.inProgress && !(flags & EndsHere) ? InsideBit : 0;
    QVariant duration;
    if (flags & StartsHere) {
        // A second start with no end between them gives this row duration 0.
        if (state.inProgress)
            duration = 0;
        marker |= InsideBit;
        state.inProgress = true;
        state.start = time;
    }
    if (flags & EndsHere) {
        marker |= EndBit;
        // Duration counts both ends: start 10:00:00 and end 10:00:05 give 6, start and end in one
        // record give 1, and an end without a known start gives 0. Rows where nothing ends, apart
        // from a repeated start, leave Czas_P null.
        duration = state.inProgress ? secondsBetween(state.start, time) + 1 : 0;
        state.inProgress = false;
    }
    m_table.setField(field("WzmZan", phase), scale);
    m_table.setField(field("Przerwa", phase), marker);
    m_table.setField(field("Czas_P", phase), duration);
    m_table.setField(field("Ilosc_uP", phase), record.at(b + 2));
    // For example, low byte 10 and flag bits 1 give (10 + 256) * 0.4 = 106.4.
    m_table.setField(field("Czas_uPmax", phase), (record.at(b) + 256 * (flags & 0x3F)) * 0.4);
    m_table.setField(field("Czas_Przep", phase), decodeUnsigned(record, b + 3, 2) * 0.4);
    m_table.setField(field("Max_Przep", phase), scale * decodeUnsigned(record, b + 5, 2));
    // The 200 sample bytes run from b+7 to b+206, followed by Adres and by X, the last byte of the
    // block at b+209.
    m_table.setField(field("Probki", phase), record.bytes(b + 7, 200));
    m_table.setField(field("Adres", phase), decodeUnsigned(record, b + 207, 2));
    m_table.setField(field("X", phase), record.at(b + 209));
}

bool EventRecordWriter::completeInterruptions(TableStore& table, int phases, QString* error)
{
    std::array<bool, 3> done{};
    std::array<bool, 3> beforeEnd{};
    for (table.last(); table.hasRow() && !table.isBof(); table.prior()) {
        bool changed = false;
        table.edit();
        for (int f = 0; f < phases; ++f) {
            const QString marker = field("Przerwa", f);
            const QString duration = field("Czas_P", f);
            int value = table.value(marker).toInt();
            // For each phase, the newest row that is plainly inside, with no end met yet, is an
            // interruption still open at the table's end.
            if (!done[f] && value == InsideBit) {
                done[f] = true;
                table.setField(duration, 0);
                changed = true;
            }
            // Once an end with duration 0 (its start never seen) has been met, every older row of
            // that phase is marked inside it.
            if (beforeEnd[f] && !(value & InsideBit)) {
                value |= InsideBit;
                table.setField(marker, value);
                changed = true;
            }
            if (value & EndBit) {
                done[f] = true;
                beforeEnd[f] = beforeEnd[f] || table.value(duration).toInt() == 0;
            }
        }
        // Rows are posted only when a field changed; edit() is still called on every row.
        if (changed && !table.post()) {
            *error = table.errorText();
            return false;
        }
    }
    return true;
}

} // namespace kapstat::download
