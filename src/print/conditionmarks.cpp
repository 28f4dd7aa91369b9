/*
 * Walks conditions 0..2, shifting the masks 40h and 04h right by the index; for example 41h gives
 * an up arrow, a dash, then a down arrow.
 */
#include "print/conditionmarks.h"

namespace kapstat::print {

QString conditionMarks(int conditions)
{
    constexpr char16_t UpArrow = u'\u2191';
    constexpr char16_t DownArrow = u'\u2193';
    QString marks;
    for (int condition = 0; condition < 3; ++condition) {
        const int up = 0x40 >> condition;
        const int down = 0x04 >> condition;
        marks += (conditions & up)     ? QChar(UpArrow)
                 : (conditions & down) ? QChar(DownArrow)
                                       : QChar(u'-');
    }
    return marks;
}

} // namespace kapstat::print
