#include "archive/copytext.h"

namespace kapstat::archive::CopyText {

namespace {

char unescaped(char c)
{
    switch (c) {
    case 't':
        return '\t';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'v':
        return '\v';
    default:
        return c;
    }
}

} // namespace

QList<std::optional<QByteArray>> splitRow(QByteArrayView line)
{
    QList<std::optional<QByteArray>> values;
    QByteArray value;
    bool isNull = false;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '\t') {
            values << (isNull ? std::nullopt : std::optional<QByteArray>(value));
            value.clear();
            isNull = false;
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            if (line[i] == 'N')
                isNull = true;
            else
                value += unescaped(line[i]);
        } else {
            value += line[i];
        }
    }
    return values;
}

QByteArray byteaValue(const QByteArray& text)
{
    return QByteArray::fromHex(text.mid(2));
}

} // namespace kapstat::archive::CopyText
