#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kapstat::web {

// HTTP's gzip content coding: the big answers (the fleet's overview is megabytes of markup that
// shrinks some twentyfold) travel compressed to a browser that says it can read them.
class GzipEncoding
{
public:
    // Whether an Accept-Encoding header takes gzip: named (or "*") with a weight above zero.
    static bool accepted(QByteArrayView acceptEncoding);
    // The data as a gzip stream (RFC 1952); empty when zlib could not have its memory.
    static QByteArray encode(QByteArrayView data);
};

} // namespace kapstat::web
