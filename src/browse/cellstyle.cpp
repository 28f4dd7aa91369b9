/*
 * Decides how browse grid cells look: each cell's background shade and the geometry of two symbols
 * drawn inside a cell. The shade depends on the table kind, the current chart selection, a
 * harmonics record's phase and an events record's interruption flag. The symbol functions only
 * compute points in the cell's pixel coordinates, leaving the drawing to the caller. Nothing here
 * keeps state.
 */
#include "browse/cellstyle.h"

#include "browse/chartselection.h"
#include "browse/printselection.h"

namespace kapstat::browse {

using download::TableKind;

CellShade cellShade(TableKind kind, const QString& column, const ChartSelection& chart,
                    const QString& phase, const QVariant& interruption)
{
    switch (kind) {
    case TableKind::Rms:
        // Rms cells turn red only when the chart is of the Rms table and holds the column in the
        // Rms phase.
        return chart.table() == TableKind::Rms && chart.contains(column, ChartSelection::RmsPhase)
                   ? CellShade::Red
                   : CellShade::Window;
    case TableKind::Harm:
        // The record number, station and time columns stay white whatever the phase.
        if (column == QLatin1String("Nr") || column == QLatin1String("NrSt") ||
            column == QLatin1String("DiC"))
            return CellShade::White;
        if (chart.table() == TableKind::Harm && chart.contains(column, phase))
            return CellShade::Red;
        // An L1 record is white, L2 light yellow and L3 yellow, unless the cell is charted.
        if (phase == QLatin1String("L2"))
            return CellShade::LightYellow;
        return phase == QLatin1String("L3") ? CellShade::Yellow : CellShade::White;
    case TableKind::Events:
        break;
    }
    if (interruptionFlagColumn(column).isEmpty())
        return CellShade::Window;
    // Events shade only the duration columns: aqua when their phase's interruption flag is
    // nonzero, otherwise white.
    return interruption.toLongLong() != 0 ? CellShade::Aqua : CellShade::White;
}

QString interruptionFlagColumn(const QString& column)
{
    static const QStringList durations{"Czas_PL1", "Czas_PL2", "Czas_PL3"};
    // "Czas_PL3" gives "PrzerwaL3", the phase digit taken from the last character.
    return durations.contains(column) ? QStringLiteral("PrzerwaL") + column.right(1) : QString();
}

bool isPrintColumn(TableKind kind, const QString& column, const PrintSelection& print)
{
    return print.source() == kind && print.contains(column);
}

QList<ConditionTriangle> conditionTriangles(const QRect& cell, int conditions)
{
    // Outer edges, as the drawing rules count them: right and bottom lie just outside the cell.
    const int left = cell.left();
    const int top = cell.top();
    const int right = cell.right() + 1;
    const int bottom = cell.bottom() + 1;
    const int width = right - left;
    // The middle line rounds toward the bottom: top 0, bottom 21 gives 11.
    const int middle = bottom - (bottom - top) / 2;
    auto x = [&](int k) {
        // The width is split into sixths rounded to the nearest pixel, with exact ends: width 50,
        // k 1 gives 8.
        return k == 0 ? left : k == 6 ? right : left + int(k * width / 6.0 + 0.5);
    };
    struct Mark
    {
        int bit;
        int third; // 0 left, 1 middle, 2 right
        bool up;
    };
    // Bits 0 to 2 draw blue in the right, middle and left thirds, and bits 4 to 6 red in the same
    // order; bit 3 draws nothing.
    static constexpr Mark marks[] = {{0, 2, false}, {1, 1, false}, {2, 0, false},
                                     {4, 2, true},  {5, 1, true},  {6, 0, true}};
    QList<ConditionTriangle> triangles;
    for (const Mark& mark : marks) {
        if (!(conditions & (1 << mark.bit)))
            continue;
        // Each triangle's base spans two sixths on the middle line, with its apex above or below
        // the centre sixth.
        const int k = 2 * mark.third;
        triangles.append({{QPoint(x(k), middle), QPoint(x(k + 2), middle),
                           QPoint(x(k + 1), mark.up ? top : bottom)},
                          mark.up ? SymbolColour::Red : SymbolColour::Blue});
    }
    return triangles;
}

std::array<SymbolLine, 3> threePhaseSymbol(const QRect& cell)
{
    const int left = cell.left();
    const int top = cell.top();
    const int right = cell.right() + 1;
    const int bottom = cell.bottom() + 1;
    const int cx = int((left + right) / 2.0 + 0.5);
    const int cy = int((top + bottom) / 2.0 + 0.5);
    // The arms reach to 2 pixels inside the cell's top and bottom.
    const int a = cy - top - 2;
    return {SymbolLine{QPoint(cx - a, bottom - 2), QPoint(cx, cy), SymbolColour::Blue},
            SymbolLine{QPoint(cx, cy), QPoint(cx + a, bottom - 2), SymbolColour::Green},
            SymbolLine{QPoint(cx, cy), QPoint(cx, top + 2), SymbolColour::Red}};
}

} // namespace kapstat::browse
