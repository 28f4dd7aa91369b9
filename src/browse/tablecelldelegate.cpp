/*
 * Paints each cell of a table window's grid on top of the standard item painting. For a
 * PagedTableModel it looks up the cell's column name and takes one of three paths. The War column
 * is replaced by condition triangles drawn from its integer value, and the harmonics BUL1 column
 * by a three-phase symbol. Every other cell gets a background from cellShade, skipped while
 * selected, before the standard painting, with print columns in bold. The shapes and shades come
 * from conditionTriangles, threePhaseSymbol and cellShade; this file only turns them into colours
 * and strokes.
 */
#include "browse/tablecelldelegate.h"

#include "browse/browsestate.h"
#include "browse/cellstyle.h"
#include "browse/pagedtablemodel.h"

#include <QPainter>

namespace kapstat::browse {

namespace {

// Red, and any value outside the three named ones, falls through to red.
QColor colourOf(SymbolColour colour)
{
    switch (colour) {
    case SymbolColour::Blue:
        return Qt::blue;
    case SymbolColour::Green:
        return Qt::green;
    case SymbolColour::Red:
        break;
    }
    return Qt::red;
}

// nullopt means no fill, so the view's own background shows through; a value past the named shades
// falls to aqua.
std::optional<QColor> background(CellShade shade)
{
    switch (shade) {
    case CellShade::Window:
        return std::nullopt;
    case CellShade::White:
        return QColor(Qt::white);
    case CellShade::Red:
        return QColor(Qt::red);
    case CellShade::LightYellow:
        return QColor(255, 255, 196);
    case CellShade::Yellow:
        return QColor(255, 255, 0);
    case CellShade::Aqua:
        break;
    }
    return QColor(0, 255, 255);
}

} // namespace

TableCellDelegate::TableCellDelegate(download::TableKind kind, const BrowseState& state,
                                     QObject* parent)
    : QStyledItemDelegate(parent), m_kind(kind), m_state(state)
{
}

void TableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // Any other model gets only the default painting: no shading, bold or symbols.
    const auto* model = qobject_cast<const PagedTableModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString column = model->column(index.column()).name;
    // A selected cell keeps the selection colour: the shading below is skipped, and the symbol
    // columns fill with the palette's highlight instead of white.
    const bool highlighted = option.state & QStyle::State_Selected;
    // Only this copy carries the bold font; option itself still supplies the rectangle and palette
    // for the fills.
    QStyleOptionViewItem cell = option;
    if (isPrintColumn(m_kind, column, m_state.printSelection()))
        cell.font.setBold(true);
    if (column == QLatin1String("War")) {
        // The number is not shown: the triangles stand for it.
        painter->fillRect(option.rect, highlighted ? option.palette.highlight() : Qt::white);
        paintConditions(painter, option.rect,
                        model->data(index, PagedTableModel::ValueRole).toInt());
        return;
    }
    // Only the harmonics table shows the symbol; a BUL1 column of another table paints as an
    // ordinary cell.
    if (m_kind == download::TableKind::Harm && column == QLatin1String("BUL1")) {
        painter->fillRect(option.rect, highlighted ? option.palette.highlight() : Qt::white);
        paintThreePhaseSymbol(painter, option.rect);
        return;
    }
    if (!highlighted) {
        // An empty name means the column has no flag column, and cellShade then gets an empty
        // QVariant; the phase text from Faza is read only for harmonics.
        const QString flag = interruptionFlagColumn(column);
        const CellShade shade =
            cellShade(m_kind, column, m_state.chartSelection(),
                      m_kind == download::TableKind::Harm
                          ? model->value(index.row(), QStringLiteral("Faza")).toString()
                          : QString(),
                      flag.isEmpty() ? QVariant() : model->value(index.row(), flag));
        if (const auto colour = background(shade))
            painter->fillRect(option.rect, *colour);
    }
    QStyledItemDelegate::paint(painter, cell, index);
}

void TableCellDelegate::paintConditions(QPainter* painter, const QRect& cell, int conditions) const
{
    // save and restore keep the pens set per shape from carrying over into the painting of later
    // cells.
    painter->save();
    for (const ConditionTriangle& triangle : conditionTriangles(cell, conditions)) {
        painter->setPen(QPen(colourOf(triangle.colour), 2));
        // Each triangle's three points are drawn as an outlined polygon with a 2-pixel pen in its
        // colour.
        painter->drawPolygon(triangle.points.data(), 3);
    }
    painter->restore();
}

void TableCellDelegate::paintThreePhaseSymbol(QPainter* painter, const QRect& cell) const
{
    painter->save();
    for (const SymbolLine& line : threePhaseSymbol(cell)) {
        painter->setPen(QPen(colourOf(line.colour), 2));
        painter->drawLine(line.from, line.to);
    }
    painter->restore();
}

} // namespace kapstat::browse
