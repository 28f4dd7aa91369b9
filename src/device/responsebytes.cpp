#include "device/responsebytes.h"

namespace kapstat::device {

QByteArray ResponseBytes::bytes(int position, int count) const
{
    QByteArray result(qMax(count, 0), '\0');
    for (int i = 0; i < count; ++i)
        result[i] = static_cast<char>(at(position + i));
    return result;
}

} // namespace kapstat::device
