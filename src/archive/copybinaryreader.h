#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>
#include <vector>

namespace kapstat::archive {

// Rows in the binary format of PostgreSQL's COPY … TO STDOUT: a signature, flags and a header
// extension, then per row its number of fields and each field as a length (-1 for NULL) and that
// many bytes, numbers in network byte order, ended by a field count of -1. Fed the data in pieces
// of any size as they arrive; rows are handed on with their fields in place, nothing copied.
class CopyBinaryReader
{
public:
    using Field = std::optional<QByteArrayView>; // nullopt for NULL
    using Row = std::vector<Field>;
    using RowHandler = std::function<bool(const Row& row)>;

    // Reads on; false when the data are not such rows (malformed()) or when a row's handler
    // returns false. The fields are valid during the handler's call only.
    bool read(QByteArrayView data, const RowHandler& row);
    // The mark after the last row was read.
    bool atEnd() const { return m_part == Part::End; }
    bool malformed() const { return m_malformed; }

    // The server's binary forms of the values: smallint, integer and bigint by their length, a
    // double precision, and a timestamp as the server writes it in the ISO style
    // ("2026-03-01 12:00:00", seconds' fractions only when there are any). nullopt for a field
    // of another length.
    static std::optional<qint64> integer(QByteArrayView field);
    static std::optional<double> float8(QByteArrayView field);
    static std::optional<QByteArray> timestampText(QByteArrayView field);

private:
    enum class Part
    {
        Header,
        Rows,
        End
    };

    // The bytes of data used up, whole rows only; -1 after a failure.
    qsizetype readSome(QByteArrayView data, const RowHandler& row);
    qsizetype readHeader(QByteArrayView data);
    qsizetype fail();

    Part m_part = Part::Header;
    QByteArray m_pending; // the start of a row whose rest has not arrived
    Row m_row;            // reused: no allocation per row
    bool m_malformed = false;
};

} // namespace kapstat::archive
