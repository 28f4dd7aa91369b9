#include "common/printabletext.h"

namespace kapstat::common {

QString printableText(QString text)
{
    for (QChar& c : text)
        if (!c.isPrint() || c == QChar::ReplacementCharacter)
            c = QLatin1Char('?');
    return text;
}

} // namespace kapstat::common
