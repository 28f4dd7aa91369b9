#include "web/gzipencoding.h"

#include <QList>
#include <optional>
#include <zlib.h>

namespace kapstat::web {

bool GzipEncoding::accepted(QByteArrayView acceptEncoding)
{
    // "gzip, deflate, br", "gzip;q=0.8, identity", "*;q=0.5", "gzip;q=0" (refused).
    std::optional<bool> gzip;
    std::optional<bool> any;
    for (const QByteArray& item : acceptEncoding.toByteArray().split(',')) {
        const QList<QByteArray> parts = item.split(';');
        const QByteArray coding = parts.front().trimmed().toLower();
        bool weighted = true;
        for (const QByteArray& parameter : parts.mid(1))
            if (parameter.trimmed().toLower().startsWith("q="))
                weighted = parameter.trimmed().mid(2).toDouble() > 0;
        if (coding == "gzip" || coding == "x-gzip")
            gzip = weighted;
        else if (coding == "*")
            any = weighted;
    }
    return gzip.value_or(any.value_or(false));
}

QByteArray GzipEncoding::encode(QByteArrayView data)
{
    z_stream stream{};
    // A window of 15 bits, +16: zlib writes the gzip header and trailer itself.
    constexpr int GzipWindowBits = 15 + 16;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    // The bound holds the whole stream, so one call finishes it.
    const int done = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (done != Z_STREAM_END)
        return {};
    out.truncate(qsizetype(stream.total_out));
    return out;
}

} // namespace kapstat::web
