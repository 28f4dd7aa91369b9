/*
 * Formats numbers for the report's fixed-width text: general decimals, decimals following a
 * picture, right-aligned fields, deviations and engineering notation with prefixes. pictured does
 * the rounding, zero padding and decimal comma that deviation and engineering build on.
 * engineering first splits a value into three truncated digits and a power of ten, then places the
 * point and picks the prefix from that power.
 */
#include "norm/reportnumbers.h"

#include "common/decimaltext.h"
#include "common/interfacelanguage.h"

#include <cmath>

namespace kapstat::norm {

namespace {

// Exponent groups of three, from 10^-14 to 10^12.
constexpr int LowestExponent = -14;
constexpr int HighestExponent = 12;
// The prefix index is (exponent + 14) / 3, so exponents −14 to −12 all give p, from 1.23p to 123p.
constexpr const char* Prefixes[] = {"p", "n", "u", "m", "", "k", "M", "G", "T"};

struct ThreeDigits
{
    int mantissa = 0; // 100..999, or 0 for 0
    int exponent = 0;
};

// |value| as mantissa × 10^exponent, the mantissa truncated to three digits. Taken from the
// decimal text, so that 0.065 gives 650 and not the 649 of a binary division.
ThreeDigits threeDigits(double value)
{
    // Zero, infinity and NaN give {0, 0}, which engineering prints as a right-aligned 0 with no
    // prefix.
    if (value == 0 || !std::isfinite(value))
        return {};
    const QString text = QString::number(std::fabs(value), 'e', 14); // "6.50000000000000e-02"
    const int e = static_cast<int>(text.indexOf(QLatin1Char('e')));
    // The mantissa is the first three of the 15 significant digits with the point removed. The
    // rest is cut, not rounded, so 1.2399 gives 123.
    const int mantissa = QString(text.left(e)).remove(QLatin1Char('.')).left(3).toInt();
    // The power drops by two because the mantissa now has three whole digits: 6.5e-02 becomes 650
    // × 10^-4.
    return {mantissa, text.mid(e + 1).toInt() - 2};
}

} // namespace

QString ReportNumbers::general(double value)
{
    return common::DecimalText::shownGeneral(value);
}

QString ReportNumbers::pictured(double value, const QString& picture)
{
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    // The picture sets the format: digits after the point give the decimals, and zeros before it
    // give the minimum whole digits. So "00.0" means one decimal and at least two whole digits.
    const int decimals = point < 0 ? 0 : static_cast<int>(picture.size() - point - 1);
    const auto wholeDigits =
        picture.left(point < 0 ? picture.size() : point).count(QLatin1Char('0'));
    // Halves round away from zero as written: 12.35 gives 12,4 although its binary value lies
    // just below; a value that rounds to zero loses its sign.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // Assigning 0 replaces a negative zero, so −0.004 with "0.00" prints 0.00 without a sign.
    if (rounded == 0)
        rounded = 0;
    QString text = QString::number(std::fabs(rounded), 'f', decimals);
    const qsizetype whole =
        point < 0 || decimals == 0 ? text.size() : text.indexOf(QLatin1Char('.'));
    // Zero padding: 5.25 with "00.0" rounds to 5.3 and becomes 05.3.
    if (whole < wholeDigits)
        text.prepend(QString(wholeDigits - whole, QLatin1Char('0')));
    if (common::InterfaceLanguage::current() == common::Language::Polish)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    // The sign goes in front of the padding, giving −05.3.
    return rounded < 0 ? QLatin1Char('-') + text : text;
}

QString ReportNumbers::right(const QString& text, int width)
{
    // No truncation: text wider than width comes back whole and shifts its column.
    return text.rightJustified(width, QLatin1Char(' '), false);
}

QString ReportNumbers::deviation(double value)
{
    const double size = std::fabs(value);
    // Decimals shrink as the size grows: 123.4 gives 123, 12.34 gives 12.3 and 1.234 gives 1.23,
    // each right-aligned in five characters.
    const QString picture = size >= 100  ? QStringLiteral("000")
                            : size >= 10 ? QStringLiteral("00.0")
                                         : QStringLiteral("0.00");
    return right(pictured(value, picture), 5);
}

QString ReportNumbers::engineering(double value)
{
    // A positive value gets a space in place of the sign, so positive and negative values align.
    const QString sign = value < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    const ThreeDigits digits = threeDigits(value);
    // Values outside the prefix range print the sign and a fixed error text instead of digits.
    if (digits.exponent < LowestExponent || digits.exponent > HighestExponent)
        return sign + QStringLiteral("0BLAD");
    const int step = digits.exponent - LowestExponent;
    const QString prefix = QString::fromLatin1(Prefixes[step / 3]);
    // The remainder of the step places the point. For 0.065 = 650 × 10^-4 the step is 10, so
    // prefix index 3 gives m and remainder 1 gives 65.0m.
    switch (step % 3) {
    case 0:
        return sign + pictured(digits.mantissa / 100.0, QStringLiteral("0.00")) + prefix;
    case 1:
        return sign + pictured(digits.mantissa / 10.0, QStringLiteral("00.0")) + prefix;
    default:
        return sign + right(QString::number(digits.mantissa), 4) + prefix;
    }
}

} // namespace kapstat::norm
