/*
 * Paints time charts and bar charts with a QPainter, turning millimetres into device units through
 * mm(). timeChart and barChart each draw the title through frame and work out the value range.
 * They then build a Plot that maps values into the inner area left by plotArea, and draw limits,
 * axes, lines or bars, the border and the legend in that order. The font and pen are changed along
 * the way and stay changed, while clipping and rotation are undone with save/restore. niceTicks
 * and timeStep are static and pure, and only choose the steps of the two axes.
 */
#include "print/chartpainter.h"

#include "common/decimaltext.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kapstat::print {

namespace {

// The fixed bands of a chart area, in millimetres: plotArea takes all of them off the outer area,
// and frame and legend draw into the top two.
constexpr double TitleHeight = 6;  // mm
constexpr double LegendHeight = 5; // mm
constexpr double LeftAxis = 17;    // mm: the values and the rotated unit label
constexpr double BottomAxis = 10;  // mm: the time labels, two lines
constexpr double RightMargin = 3;  // mm
// How many ticks the value and time axes aim for; niceTicks and timeStep may give a few more or
// fewer.
constexpr int YTicks = 6;
constexpr int TimeTicks = 7;
const QColor GridColour(0xd0, 0xd0, 0xd0);
const QColor AxisColour(0x40, 0x40, 0x40);

QString number(double value)
{
    return common::DecimalText::shownGeneral(value);
}

// The lowest and highest finite value of the lines and the limits; an empty range when none.
std::pair<double, double> valueRange(const std::vector<ChartLine>& lines,
                                     const std::vector<ChartLimit>& limits)
{
    // Starting at plus and minus infinity lets the first finite value set both ends; non-finite
    // values are skipped here as they are gaps in the line.
    double low = INFINITY;
    double high = -INFINITY;
    for (const ChartLine& line : lines)
        for (const double v : *line.values)
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    // Limits always widen the range, so a band beyond the data's reach still shows on the chart.
    for (const ChartLimit& limit : limits) {
        low = std::min(low, limit.low);
        high = std::max(high, limit.high);
    }
    // With no finite value and no limits, low is still infinite; the axis then runs 0..1, so
    // Plot::y never divides by zero.
    if (!std::isfinite(low))
        return {0, 1};
    // Values 10..20 give a margin of 0.8 and the range 9.2..20.8; a lone value 50 gives max(2.5,
    // 1) = 2.5 and 47.5..52.5; a lone 0 gives 1 and -1..1.
    const double margin = high > low ? (high - low) * 0.08 : std::max(std::fabs(high) * 0.05, 1.0);
    return {low - margin, high + margin};
}

} // namespace

// Maps a time onto the plot's width; timeChart keeps xHigh at least one second above xLow, so the
// division is never by zero there.
double ChartPainter::Plot::x(double value) const
{
    return area.left() + (value - xLow) / (xHigh - xLow) * area.width();
}

// Larger values go up: yLow sits on the bottom edge and yHigh on the top. With yLow 0, yHigh 100
// and a 50-unit high area, the value 25 lands 12.5 units above the bottom.
double ChartPainter::Plot::y(double value) const
{
    return area.bottom() - (value - yLow) / (yHigh - yLow) * area.height();
}

ChartPainter::ChartPainter(QPainter& painter, double dotsPerMm)
    : m_painter(painter), m_dotsPerMm(dotsPerMm)
{
}

// The rough step is rounded up to 1, 2, 2.5, 5 or 10 times its power of ten. For 9.2..20.8 and
// count 6: rough 1.93, magnitude 1, step 2, ticks 10, 12, 14, 16, 18, 20.
std::vector<double> ChartPainter::niceTicks(double low, double high, int count)
{
    const double rough = (high - low) / std::max(count, 1);
    // A zero, negative or NaN span fails this test and gives the single tick low.
    if (!(rough > 0))
        return {low};
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (factor * magnitude >= rough) {
            step = factor * magnitude;
            break;
        }
    std::vector<double> ticks;
    // The tiny allowance keeps a tick that should fall on high but lands just above it through
    // rounding.
    for (double k = std::ceil(low / step); k * step <= high + step * 1e-9; k += 1)
        ticks.push_back(k * step + 0.0); // + 0.0: never a "-0"
    return ticks;
}

// Takes the first step in the list that gives at most count intervals. A span of two days (172800
// s) with count 7: 3 h gives 16, 6 h gives 8, 12 h gives 4, so 12 h.
double ChartPainter::timeStep(double spanSeconds, int count)
{
    constexpr double Hour = 3600;
    constexpr double Day = 24 * Hour;
    for (const double step : {60.0, 300.0, 600.0, 1800.0, Hour, 2 * Hour, 3 * Hour, 6 * Hour,
                              12 * Hour, Day, 2 * Day, 7 * Day, 14 * Day, 28 * Day})
        if (spanSeconds / step <= count)
            return step;
    // Longer spans use whole multiples of 28 days: 400 days over 7 ticks is 400 / 7 / 28 = 2.04,
    // rounded up to 3, so 84 days.
    return std::ceil(spanSeconds / count / (28 * Day)) * 28 * Day;
}

// Only size and weight change; the family stays that of the painter's current font, and the change
// lasts for all later drawing.
void ChartPainter::setFont(double points, bool bold) const
{
    QFont font = m_painter.font();
    font.setPointSizeF(points);
    font.setBold(bold);
    m_painter.setFont(font);
}

QRectF ChartPainter::plotArea(const QRectF& area) const
{
    return area.adjusted(mm(LeftAxis), mm(TitleHeight + LegendHeight), -mm(RightMargin),
                         -mm(BottomAxis));
}

// Draws only the title; each chart method draws the plot's border itself after the content.
void ChartPainter::frame(const QRectF& area, const QString& title) const
{
    setFont(10, true);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QRectF(area.left(), area.top(), area.width(), mm(TitleHeight)),
                       Qt::AlignLeft | Qt::AlignVCenter, title);
}

// Grid lines and labels stand at niceTicks of the plot's range; each label sits in a 10 mm box
// ending 1 mm left of the plot.
void ChartPainter::yAxis(const Plot& plot, const QString& unitLabel) const
{
    setFont(7);
    for (const double tick : niceTicks(plot.yLow, plot.yHigh, YTicks)) {
        const double y = plot.y(tick);
        m_painter.setPen(QPen(GridColour, mm(0.15)));
        m_painter.drawLine(QPointF(plot.area.left(), y), QPointF(plot.area.right(), y));
        m_painter.setPen(AxisColour);
        m_painter.drawText(QRectF(plot.area.left() - mm(11), y - mm(2), mm(10), mm(4)),
                           Qt::AlignRight | Qt::AlignVCenter, number(tick));
    }
    // The rotation stays between save and restore. After rotate(-90) the label box's width runs up
    // the axis, centred on the plot's middle.
    m_painter.save();
    m_painter.translate(plot.area.left() - mm(LeftAxis) + mm(1), plot.area.center().y());
    m_painter.rotate(-90);
    setFont(8, true);
    m_painter.drawText(QRectF(-plot.area.height() / 2, 0, plot.area.height(), mm(4)),
                       Qt::AlignCenter, unitLabel);
    m_painter.restore();
}

void ChartPainter::timeAxis(const Plot& plot) const
{
    // With a step of a day or more, the labels show the date alone, on one line.
    const double step = timeStep(plot.xHigh - plot.xLow, TimeTicks);
    const bool days = step >= 24 * 3600;
    setFont(7);
    // Ticks fall on whole multiples of the step counted from 1970, starting with the first at or
    // after xLow.
    for (double t = std::ceil(plot.xLow / step) * step; t <= plot.xHigh; t += step) {
        const double x = plot.x(t);
        m_painter.setPen(QPen(GridColour, mm(0.15)));
        m_painter.drawLine(QPointF(x, plot.area.top()), QPointF(x, plot.area.bottom()));
        // Times are read as UTC, so the labels show UTC dates and times.
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(qint64(t), Qt::UTC);
        const QString label =
            moment.toString(QStringLiteral("yyyy-MM-dd")) +
            (days ? QString() : QLatin1Char('\n') + moment.toString(QStringLiteral("hh:mm")));
        m_painter.setPen(AxisColour);
        m_painter.drawText(QRectF(x - mm(12), plot.area.bottom() + mm(1), mm(24), mm(8)),
                           Qt::AlignHCenter | Qt::AlignTop, label);
    }
}

// Each limit gets a band filled at alpha 40 of 255 and dashed lines at both edges. When low equals
// high only the line shows, and when low is above high nothing is filled.
void ChartPainter::limitsBehind(const Plot& plot, const std::vector<ChartLimit>& limits) const
{
    // The first limit is the one that matters most: drawn last, on top of the others.
    for (auto it = limits.rbegin(); it != limits.rend(); ++it) {
        const ChartLimit& limit = *it;
        const double top = plot.y(limit.high);
        const double bottom = plot.y(limit.low);
        QColor fill = limit.colour;
        fill.setAlpha(40);
        if (limit.high > limit.low)
            m_painter.fillRect(QRectF(plot.area.left(), top, plot.area.width(), bottom - top),
                               fill);
        m_painter.setPen(QPen(limit.colour, mm(0.3), Qt::DashLine));
        for (const double y : {top, bottom})
            m_painter.drawLine(QPointF(plot.area.left(), y), QPointF(plot.area.right(), y));
    }
}

// Draws as far as the shorter of times and values. Each non-finite value ends the subpath, so the
// next finite one starts a new one with moveTo.
void ChartPainter::line(const Plot& plot, const std::vector<double>& times,
                        const ChartLine& line) const
{
    QPainterPath path;
    bool drawing = false;
    for (size_t i = 0; i < times.size() && i < line.values->size(); ++i) {
        const double v = (*line.values)[i];
        if (!std::isfinite(v)) {
            drawing = false; // a gap stays a gap
            continue;
        }
        const QPointF point(plot.x(times[i]), plot.y(v));
        if (drawing)
            path.lineTo(point);
        else
            path.moveTo(point);
        drawing = true;
    }
    m_painter.setPen(QPen(line.colour, mm(0.25), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
}

// Entries run left to right in one row of the legend band, from the left edge of the plot; nothing
// wraps them onto a second row.
void ChartPainter::legend(const QRectF& area,
                          const std::vector<std::pair<QString, QColor>>& entries,
                          const std::vector<ChartLimit>& limits) const
{
    setFont(7);
    // Measured on the painter's device, so the widths match the drawn text at this resolution.
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    double x = area.left() + mm(LeftAxis);
    const double y = area.top() + mm(TitleHeight) + mm(LegendHeight) / 2;
    // Each entry is a 6 mm sample line, a 1 mm gap, the name, then 5 mm before the next; x is
    // captured by reference and moves on.
    auto entry = [&](const QString& name, const QPen& pen) {
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(x, y), QPointF(x + mm(6), y));
        x += mm(7);
        m_painter.setPen(Qt::black);
        const double width = metrics.horizontalAdvance(name);
        m_painter.drawText(QRectF(x, y - mm(2), width + mm(1), mm(4)), Qt::AlignVCenter, name);
        x += width + mm(5);
    };
    // Lines get a solid pen and limits a dashed one, as in the chart itself.
    for (const auto& [name, colour] : entries)
        entry(name, QPen(colour, mm(0.6)));
    for (const ChartLimit& limit : limits)
        entry(limit.name, QPen(limit.colour, mm(0.4), Qt::DashLine));
}

void ChartPainter::timeChart(const QRectF& area, const QString& title, const QString& unitLabel,
                             const std::vector<double>& times, const std::vector<ChartLine>& lines,
                             const std::vector<ChartLimit>& limits) const
{
    frame(area, title);
    const auto [low, high] = valueRange(lines, limits);
    // Times are taken as ascending, since only the ends are read. No times give 0..1, and a single
    // time t gives t..t+1.
    const double first = times.empty() ? 0 : times.front();
    const double last = times.empty() ? 1 : std::max(times.back(), first + 1);
    const Plot plot{plotArea(area), first, last, low, high};
    // Only the limits and the lines are clipped; the axis labels lie outside the plot area and
    // would be cut off.
    m_painter.save();
    m_painter.setClipRect(plot.area);
    limitsBehind(plot, limits);
    m_painter.restore();
    yAxis(plot, unitLabel);
    timeAxis(plot);
    m_painter.save();
    m_painter.setClipRect(plot.area);
    for (const ChartLine& l : lines)
        line(plot, times, l);
    m_painter.restore();
    m_painter.setPen(QPen(AxisColour, mm(0.25)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(plot.area);
    std::vector<std::pair<QString, QColor>> entries;
    for (const ChartLine& l : lines)
        entries.emplace_back(l.name, l.colour);
    legend(area, entries, limits);
}

void ChartPainter::barChart(const QRectF& area, const QString& title, const QString& unitLabel,
                            const QString& groupLabel, const QStringList& seriesNames,
                            const std::vector<QColor>& colours, const std::vector<BarGroup>& groups,
                            const ChartLimit& required) const
{
    frame(area, title);
    // Starting at 100 means values above 100 never raise low; the axis always tops out at 100, as
    // for shares in percent.
    double low = 100;
    for (const BarGroup& group : groups)
        for (const double v : group.values)
            low = std::min(low, v);
    low = std::min(low, required.low);
    // Shares near the top would all look full from 0: the axis starts at a round value below.
    const double bottom = std::max(0.0, std::floor((low - 5) / 10) * 10);
    const Plot plot{plotArea(area), 0, double(groups.size()), bottom, 100};
    yAxis(plot, unitLabel);
    const double groupWidth = plot.area.width() / std::max<size_t>(groups.size(), 1);
    const auto series = static_cast<double>(seriesNames.size());
    // The bars of a group share 80% of its width, with 10% free at each side: 4 groups over 160 mm
    // with 2 series give 40 mm groups and 16 mm bars.
    const double barWidth = groupWidth * 0.8 / std::max(series, 1.0);
    setFont(7);
    for (size_t g = 0; g < groups.size(); ++g) {
        const double left = plot.area.left() + groupWidth * (double(g) + 0.1);
        for (size_t s = 0; s < groups[g].values.size(); ++s) {
            // The clamp keeps bars inside the axis: a value below the bottom gets no height, and
            // one above 100 stops at the top.
            const double top = plot.y(std::clamp(groups[g].values[s], bottom, 100.0));
            m_painter.fillRect(
                QRectF(left + barWidth * double(s), top, barWidth, plot.area.bottom() - top),
                colours[s % colours.size()]);
        }
        m_painter.setPen(AxisColour);
        m_painter.drawText(
            QRectF(left - groupWidth * 0.1, plot.area.bottom() + mm(1), groupWidth, mm(4)),
            Qt::AlignHCenter | Qt::AlignTop, groups[g].label);
    }
    // The required value is drawn after the bars, so it lies over them, unlike the limits of a
    // time chart.
    limitsBehind(plot, {required});
    setFont(8, true);
    m_painter.setPen(AxisColour);
    m_painter.drawText(
        QRectF(plot.area.left(), plot.area.bottom() + mm(5), plot.area.width(), mm(4)),
        Qt::AlignCenter, groupLabel);
    m_painter.setPen(QPen(AxisColour, mm(0.25)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(plot.area);
    std::vector<std::pair<QString, QColor>> entries;
    for (qsizetype s = 0; s < seriesNames.size(); ++s)
        entries.emplace_back(seriesNames[s], colours[size_t(s) % colours.size()]);
    // The legend's colours cycle with the series index in the same way as the bars, so colours
    // must hold at least one colour.
    legend(area, entries, {required});
}

} // namespace kapstat::print
