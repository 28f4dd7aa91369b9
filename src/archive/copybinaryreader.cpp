/*
 * Parses the binary COPY stream piece by piece as the data arrive. read() passes each piece to
 * readSome(), which first consumes the header through readHeader() and then walks the rows,
 * handing each complete row to the handler as views into the bytes it was given. m_part moves from
 * Header to Rows to End and never back, so the pieces must come in stream order. m_pending holds
 * the unused tail between calls. fail() records malformed input, so callers can tell it apart from
 * a handler that stopped the reading.
 */
#include "archive/copybinaryreader.h"

#include <QtEndian>
#include <bit>
#include <chrono>
#include <cstdio>
#include <limits>

namespace kapstat::archive {

namespace {

constexpr char Signature[] = "PGCOPY\n\377\r\n"; // and its terminating zero: 11 bytes
constexpr qsizetype SignatureSize = sizeof Signature;
// The header is eleven signature bytes, a four-byte flags word and a four-byte extension length:
// 19 bytes before any extension.
constexpr qsizetype HeaderSize = SignatureSize + 4 + 4; // then the extension's bytes
// Bits 16–31 mark what changes the layout (16: object ids, which we never ask for): a reader
// must refuse them. Bits 0–15 mark compatible additions, which a reader ignores.
constexpr quint32 CriticalFlags = 0xffff0000u;

qint32 int32At(QByteArrayView data, qsizetype at)
{
    return qFromBigEndian<qint32>(data.data() + at);
}

} // namespace

bool CopyBinaryReader::read(QByteArrayView data, const RowHandler& row)
{
    if (m_pending.isEmpty()) {
        // With nothing pending, the data are read in place, and only the unread tail (the start of
        // an unfinished row) is copied. For example, 100 bytes of which 70 make whole rows leave
        // 30 bytes pending.
        const qsizetype used = readSome(data, row);
        if (used < 0)
            return false;
        m_pending = data.sliced(used).toByteArray();
        return true;
    }
    // Otherwise the new piece joins the pending start so that the unfinished row becomes
    // contiguous, and the bytes used are then dropped from its front.
    m_pending += data;
    const qsizetype used = readSome(m_pending, row);
    if (used < 0)
        return false;
    m_pending.remove(0, used);
    return true;
}

qsizetype CopyBinaryReader::readSome(QByteArrayView data, const RowHandler& row)
{
    qsizetype at = 0;
    if (m_part == Part::Header) {
        // Zero means the header has not all arrived, so nothing is used and everything waits for
        // the next piece.
        at = readHeader(data);
        if (at <= 0)
            return at;
    }
    while (m_part == Part::Rows && data.size() - at >= 2) {
        const qint16 count = qFromBigEndian<qint16>(data.data() + at);
        if (count == -1) {
            m_part = Part::End;
            at += 2;
            break;
        }
        if (count < 0)
            return fail();
        qsizetype next = at + 2;
        m_row.clear();
        for (int i = 0; i < count; ++i) {
            if (data.size() - next < 4)
                return at; // the row goes on in the next data
            const qint32 length = int32At(data, next);
            next += 4;
            if (length < -1)
                return fail();
            if (length == -1) {
                m_row.emplace_back(std::nullopt);
                continue;
            }
            if (data.size() - next < length)
                return at;
            m_row.emplace_back(data.sliced(next, length));
            next += length;
        }
        // A handler's refusal returns -1 without calling fail(), so malformed() stays false.
        if (!row(m_row))
            return -1;
        at = next;
    }
    // Nothing may follow the end mark.
    return m_part == Part::End && at < data.size() ? fail() : at;
}

qsizetype CopyBinaryReader::readHeader(QByteArrayView data)
{
    if (data.size() < HeaderSize)
        return 0;
    const quint32 flags = quint32(int32At(data, SignatureSize));
    if (data.first(SignatureSize) != QByteArrayView(Signature, SignatureSize) ||
        (flags & CriticalFlags) != 0)
        return fail();
    const qint32 extension = int32At(data, SignatureSize + 4);
    if (extension < 0)
        return fail();
    if (data.size() - HeaderSize < extension)
        return 0;
    m_part = Part::Rows;
    return HeaderSize + extension;
}

qsizetype CopyBinaryReader::fail()
{
    m_malformed = true;
    return -1;
}

std::optional<qint64> CopyBinaryReader::integer(QByteArrayView field)
{
    switch (field.size()) {
    case 2:
        return qFromBigEndian<qint16>(field.data());
    case 4:
        return qFromBigEndian<qint32>(field.data());
    case 8:
        return qFromBigEndian<qint64>(field.data());
    default:
        return std::nullopt;
    }
}

std::optional<double> CopyBinaryReader::float8(QByteArrayView field)
{
    if (field.size() != 8)
        return std::nullopt;
    return std::bit_cast<double>(qFromBigEndian<quint64>(field.data()));
}

std::optional<QByteArray> CopyBinaryReader::timestampText(QByteArrayView field)
{
    // Microseconds since 2000-01-01 00:00; the extremes are the server's infinities.
    const auto microseconds = integer(field);
    // integer() also accepts 2 and 4 bytes, so the size is checked again here.
    if (!microseconds || field.size() != 8)
        return std::nullopt;
    if (*microseconds == std::numeric_limits<qint64>::max())
        return QByteArray("infinity");
    if (*microseconds == std::numeric_limits<qint64>::min())
        return QByteArray("-infinity");
    using namespace std::chrono;
    const sys_time<std::chrono::microseconds> moment =
        sys_days(year(2000) / January / 1) + std::chrono::microseconds(*microseconds);
    // Flooring to days keeps the time of day non-negative before 2000: -1 microsecond gives
    // 1999-12-31 23:59:59.999999.
    const sys_days day = floor<days>(moment);
    const year_month_day date(day);
    const hh_mm_ss time(moment - day);
    char text[48];
    int size =
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()),
                      unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                      int(time.minutes().count()), int(time.seconds().count()));
    // Trailing zeros are cut: 1,500,000 microseconds past midnight prints 00:00:01.500000 and ends
    // as 00:00:01.5.
    if (const auto fraction = time.subseconds().count(); fraction != 0) {
        size += std::snprintf(text + size, sizeof text - size, ".%06d", int(fraction));
        while (text[size - 1] == '0')
            --size;
    }
    return QByteArray(text, size);
}

} // namespace kapstat::archive
