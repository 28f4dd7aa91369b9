#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace kapstat::print {

// A line of a time chart: values at times (seconds since 1970); NaN breaks the line.
struct ChartLine
{
    QString name;
    QColor colour;
    const std::vector<double>* values = nullptr;
};

// A limit drawn across a chart: a band between two values, or a line where low == high.
struct ChartLimit
{
    QString name;
    double low = 0;
    double high = 0;
    QColor colour;
};

// A group of bars of a bar chart: one bar per series.
struct BarGroup
{
    QString label;
    std::vector<double> values;
};

// Charts painted straight on a page (vector, any paint device): a frame with a title, labelled
// axes with units, grid lines, limits and a legend. Lengths are in device units of `dotsPerMm`.
class ChartPainter
{
public:
    ChartPainter(QPainter& painter, double dotsPerMm);

    // Lines over time, the limits behind them, gaps (NaN) left open.
    void timeChart(const QRectF& area, const QString& title, const QString& unitLabel,
                   const std::vector<double>& times, const std::vector<ChartLine>& lines,
                   const std::vector<ChartLimit>& limits) const;
    // Groups of bars (one colour per series) from 0 up to `top`, and a required value as a line.
    void barChart(const QRectF& area, const QString& title, const QString& unitLabel,
                  const QString& groupLabel, const QStringList& seriesNames,
                  const std::vector<QColor>& colours, const std::vector<BarGroup>& groups,
                  const ChartLimit& required) const;

    // Tick values from low to high at a round step, about `count` of them.
    static std::vector<double> niceTicks(double low, double high, int count);
    // A step of time between ticks that gives about `count` of them over the span.
    static double timeStep(double spanSeconds, int count);

private:
    struct Plot
    {
        QRectF area;
        double xLow, xHigh, yLow, yHigh;
        double x(double value) const;
        double y(double value) const;
    };

    double mm(double length) const { return length * m_dotsPerMm; }
    QRectF plotArea(const QRectF& area) const;
    void frame(const QRectF& area, const QString& title) const;
    void yAxis(const Plot& plot, const QString& unitLabel) const;
    void timeAxis(const Plot& plot) const;
    void limitsBehind(const Plot& plot, const std::vector<ChartLimit>& limits) const;
    void line(const Plot& plot, const std::vector<double>& times, const ChartLine& line) const;
    void legend(const QRectF& area, const std::vector<std::pair<QString, QColor>>& entries,
                const std::vector<ChartLimit>& limits) const;
    void setFont(double points, bool bold = false) const;

    QPainter& m_painter;
    double m_dotsPerMm;
};

} // namespace kapstat::print
