/*
 * A tool window draws a PreviewContent with QCustomPlot: line graphs, bar series set side by side,
 * and voltage and current arrows. buildPlot lays out a title row, a legend row and the chart, and
 * creates the line graphs and bar series once. showContent then refills them on each call: it
 * clears the legend and the arrow items, fills each slot by what it holds, groups the visible
 * bars, applies the four axes and widens the key axis for bars. A context menu prints the chart on
 * a printer kept between printouts or saves it through PlotOutput.
 */
#include "print/quickpreviewwindow.h"

#include "common/customplot.h"
#include "common/plotoutput.h"
#include "print/pointcolouredbars.h"

#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace kapstat::print {

using browse::PreviewArrow;
using browse::PreviewAxis;
using browse::PreviewContent;
using browse::PreviewSlot;
using browse::PreviewSlotIndex;

namespace {

constexpr QSize WindowSize(640, 480);
constexpr int LegendIconWidth = 40;
constexpr int LegendIconHeight = 12;
constexpr int LegendColumns = 4;
constexpr int LineWidth = 1;
constexpr int ArrowWidth = 2;
// With three bar series shown, each bar is 0.8 / 3 ≈ 0.267 wide. With one series, it is 0.8.
constexpr double BarsTotalWidth = 0.8; // of one harmonic order, shared by the bars shown
constexpr int TitlePointSize = 9;
// Voltage and current arrows tell themselves apart by their heads.
const QCPLineEnding NarrowHead(QCPLineEnding::esSpikeArrow, 8, 16);
const QCPLineEnding WideHead(QCPLineEnding::esSpikeArrow, 22, 14);
// The range of an automatic axis with nothing on it.
const QCPRange EmptyAxisRange(-1, 1);

// action is the menu caption and filter is the save dialog's filter. Both are translated with tr
// where they are used.
struct ImageFormat
{
    const char* action;
    const char* filter;
    common::PlotImageFormat format;
};

// Filters name both spellings: files written by other programs often end in capitals.
constexpr ImageFormat ImageFormats[] = {
    {QT_TRANSLATE_NOOP("kapstat::print::QuickPreviewWindow", "Zapisz do pliku graficznego bitmapy"),
     QT_TRANSLATE_NOOP("kapstat::print::QuickPreviewWindow", "Pliki graficzne (*.bmp *.BMP)"),
     common::PlotImageFormat::Bitmap},
    {QT_TRANSLATE_NOOP("kapstat::print::QuickPreviewWindow", "Zapisz do pliku PDF..."),
     QT_TRANSLATE_NOOP("kapstat::print::QuickPreviewWindow", "Pliki PDF (*.pdf *.PDF)"),
     common::PlotImageFormat::Pdf},
    {QT_TRANSLATE_NOOP("kapstat::print::QuickPreviewWindow", "Zapisz do pliku PNG..."),
     QT_TRANSLATE_NOOP("kapstat::print::QuickPreviewWindow", "Pliki PNG (*.png *.PNG)"),
     common::PlotImageFormat::Png},
};

// QColor::fromRgb(QRgb) ignores the alpha byte, so the colour is always opaque.
QColor colourOf(quint32 rgb)
{
    return QColor::fromRgb(QRgb(rgb));
}

// An automatic axis is first set to -1..1 and then rescaled to the visible plottables only. With
// nothing visible on it, the axis keeps -1..1 instead of the previous content's range.
void applyAxis(QCPAxis* axis, const PreviewAxis& content)
{
    axis->setVisible(content.visible);
    axis->setTickLabels(content.visible);
    axis->setLabel(content.title);
    axis->grid()->setVisible(content.grid);
    if (content.automatic) {
        axis->setRange(EmptyAxisRange);
        axis->rescale(true);
    } else {
        axis->setRange(content.min, content.max);
    }
}

// An arrow's label stands at its end away from the origin, or at its middle when neither end
// is the origin, on the side facing away from the origin.
QPointF labelAnchor(const PreviewArrow& arrow)
{
    // A null point is the origin. From (0,0) to (3,-2), the label stands at (3,-2).
    if (arrow.from.isNull())
        return arrow.to;
    if (arrow.to.isNull())
        return arrow.from;
    return (arrow.from + arrow.to) / 2;
}

// For the anchor (3,-2), this gives AlignLeft|AlignTop. The text's top-left corner sits on the
// anchor, so the text runs right and down, away from the origin.
Qt::Alignment labelAlignment(const QPointF& anchor)
{
    return (anchor.x() < 0 ? Qt::AlignRight : Qt::AlignLeft) |
           (anchor.y() < 0 ? Qt::AlignTop : Qt::AlignBottom);
}

// The line's two ends and the label all use the given axis pair, so current arrows are placed on
// the secondary axes.
void addArrow(QCustomPlot* plot, const PreviewArrow& arrow, QCPAxis* xAxis, QCPAxis* yAxis,
              const QCPLineEnding& head)
{
    const QColor colour = colourOf(arrow.rgb);
    auto* line = new QCPItemLine(plot);
    for (QCPItemPosition* end : {line->start, line->end})
        end->setAxes(xAxis, yAxis);
    line->start->setCoords(arrow.from);
    line->end->setCoords(arrow.to);
    line->setPen(QPen(colour, ArrowWidth));
    line->setHead(head);

    auto* label = new QCPItemText(plot);
    const QPointF anchor = labelAnchor(arrow);
    label->position->setAxes(xAxis, yAxis);
    label->position->setCoords(anchor);
    label->setPositionAlignment(labelAlignment(anchor));
    label->setText(arrow.label);
    label->setColor(colour);
}

} // namespace

// PlotOutput refuses to save over the guarded files.
QuickPreviewWindow::QuickPreviewWindow(const common::GuardedFiles& guarded, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_plot(new QCustomPlot(this)),
      m_output(std::make_unique<common::PlotOutput>(*m_plot, guarded, this)),
      m_warning([this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); })
{
    setWindowTitle(tr("Szybki podgląd"));
    // The table window keeps the keyboard while the user walks through its columns.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(WindowSize);
    buildPlot();
    buildContextMenu();
}

QuickPreviewWindow::~QuickPreviewWindow() = default;

void QuickPreviewWindow::buildPlot()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);
    m_plot->setBackground(Qt::white);
    m_plot->setAutoAddPlottableToLegend(false);

    // Title lines, then the legend, then the chart.
    QCPLayoutGrid* rows = m_plot->plotLayout();
    QFont titleFont = font();
    titleFont.setPointSize(TitlePointSize);
    titleFont.setBold(true);
    m_title = new QCPTextElement(m_plot, QString(), titleFont);
    // The new row 0 pushes the axis rect down. The legend is moved out of the axis rect's inset
    // layout into a row of its own.
    rows->insertRow(0);
    rows->addElement(0, 0, m_title);
    QCPLegend* legend = m_plot->legend;
    m_plot->axisRect()->insetLayout()->take(legend);
    rows->insertRow(1);
    rows->addElement(1, 0, legend);
    // Near-zero stretch factors keep the title and legend rows at their minimum height and leave
    // the rest to the chart.
    rows->setRowStretchFactor(0, 0.001);
    rows->setRowStretchFactor(1, 0.001);
    legend->setVisible(true);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legend->setWrap(LegendColumns);
    legend->setIconSize(LegendIconWidth, LegendIconHeight);
    legend->setBorderPen(Qt::NoPen);

    // The current line is drawn against the right value axis, the other lines against the left
    // one.
    for (const PreviewSlotIndex slot :
         {browse::VoltageLine, browse::CurrentLine, browse::SpareLine})
        m_lines[slot] = m_plot->addGraph(
            m_plot->xAxis, slot == browse::CurrentLine ? m_plot->yAxis2 : m_plot->yAxis);
    m_barsGroup = new QCPBarsGroup(m_plot);
    // No spacing, so the bars of one order touch each other.
    m_barsGroup->setSpacing(0);
    for (const PreviewSlotIndex slot :
         {browse::MaximumBars, browse::MeanBars, browse::MinimumBars}) {
        m_bars[slot] = new PointColouredBars(m_plot->xAxis, m_plot->yAxis);
        // Widths are in key units, so the bars scale with the key axis.
        m_bars[slot]->setWidthType(QCPBars::wtPlotCoords);
    }
}

void QuickPreviewWindow::buildContextMenu()
{
    m_menu = new QMenu(this);
    m_menu->addAction(tr("Wydrukuj podgląd"), this, &QuickPreviewWindow::printChart);
    // The format index is captured by value, so each action saves in its own format.
    for (qsizetype format = 0; format < std::ssize(ImageFormats); ++format)
        m_menu->addAction(tr(ImageFormats[format].action), this,
                          [this, format] { saveImage(format); });
    m_plot->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_plot, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_plot->mapToGlobal(at)); });
}

// The legend and the arrows are rebuilt on every call, so earlier content leaves nothing behind.
// Slots that are neither lines nor bars are handled once, at VoltageArrows, which also draws the
// current arrows.
void QuickPreviewWindow::showContent(const PreviewContent& content)
{
    m_plot->legend->clearItems();
    clearArrows();
    for (int slot = 0; slot < browse::PreviewSlotCount; ++slot) {
        const auto index = PreviewSlotIndex(slot);
        if (m_lines[slot])
            showLine(index, content.slots[slot]);
        else if (m_bars[slot])
            showBars(index, content.slots[slot]);
        else if (index == browse::VoltageArrows)
            showArrows(content);
    }
    // Bars are grouped before the axes are applied, because an automatic rescale looks only at
    // visible plottables.
    const bool barsShown = groupBars() > 0;
    applyAxis(m_plot->yAxis, content.left);
    applyAxis(m_plot->yAxis2, content.right);
    applyAxis(m_plot->xAxis, content.bottom);
    applyAxis(m_plot->xAxis2, content.top);
    // An automatic range covers the middle bar of each group only: make room for the outer ones.
    if (barsShown && content.bottom.automatic)
        m_plot->xAxis->setRange(m_plot->xAxis->range().lower - BarsTotalWidth / 2,
                                m_plot->xAxis->range().upper + BarsTotalWidth / 2);
    m_title->setText(content.titleLines.join(QLatin1Char('\n')));
    m_plot->replot();
    show();
}

// Only plottable entries are read, and these include the arrows' legend graphs.
QStringList QuickPreviewWindow::legendCaptions() const
{
    QStringList captions;
    for (int i = 0; i < m_plot->legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(m_plot->legend->item(i)))
            captions.append(item->plottable()->name());
    return captions;
}

// An inactive slot gets empty data, is hidden and stays out of the legend, which showContent has
// already cleared.
void QuickPreviewWindow::showLine(PreviewSlotIndex slot, const PreviewSlot& content)
{
    QVector<double> keys, values;
    if (content.active) {
        for (const QPointF& point : content.points) {
            keys.append(point.x());
            values.append(point.y());
        }
    }
    QCPGraph* graph = m_lines[slot];
    graph->setData(keys, values);
    graph->setName(content.title);
    graph->setPen(QPen(colourOf(content.rgb), LineWidth));
    graph->setVisible(content.active);
    if (content.active)
        graph->addToLegend();
}

void QuickPreviewWindow::showBars(PreviewSlotIndex slot, const PreviewSlot& content)
{
    const QVector<QPointF> points = content.active ? content.points : QVector<QPointF>();
    // The bars keep their data in key order: the colours must follow the same order.
    QVector<qsizetype> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps equal keys in input order. Colours are taken by the original index: keys
    // 3,1,2 with colours a,b,c give the order 1,2,0 and the colours b,c,a. A point with no colour
    // of its own takes the series colour.
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return points[a].x() < points[b].x(); });
    QVector<double> keys, values;
    QVector<QColor> colours;
    for (const qsizetype i : order) {
        keys.append(points[i].x());
        values.append(points[i].y());
        colours.append(
            colourOf(i < content.pointColours.size() ? content.pointColours[i] : content.rgb));
    }
    PointColouredBars* bars = m_bars[slot];
    // The data is passed as already sorted, since it was just ordered by key.
    bars->setData(keys, values, true);
    bars->setPointColours(colours);
    bars->setBrush(colourOf(content.rgb));
    bars->setPen(QPen(colourOf(content.rgb).darker()));
    bars->setName(content.title);
    bars->setVisible(content.active);
    if (content.active)
        bars->addToLegend();
}

// The bars shown stand side by side on each order, in slot order; answers how many are shown.
qsizetype QuickPreviewWindow::groupBars()
{
    QVector<PointColouredBars*> shown;
    for (PointColouredBars* bars : m_bars) {
        if (!bars)
            continue;
        bars->setBarsGroup(nullptr);
        if (bars->visible())
            shown.append(bars);
    }
    for (PointColouredBars* bars : shown) {
        bars->setWidth(BarsTotalWidth / shown.size());
        bars->setBarsGroup(m_barsGroup);
    }
    return shown.size();
}

void QuickPreviewWindow::showArrows(const PreviewContent& content)
{
    for (const PreviewArrow& arrow : content.slots[browse::VoltageArrows].arrows)
        addArrow(m_plot, arrow, m_plot->xAxis, m_plot->yAxis, NarrowHead);
    for (const PreviewArrow& arrow : content.slots[browse::CurrentArrows].arrows)
        addArrow(m_plot, arrow, m_plot->xAxis2, m_plot->yAxis2, WideHead);
    for (const browse::PreviewLegendEntry& entry : browse::arrowLegend(content)) {
        // An empty graph on the default axes draws nothing. It only gives the legend a line in the
        // arrow's colour and caption, and it is kept for clearArrows to remove.
        QCPGraph* graph = m_plot->addGraph();
        graph->setPen(QPen(colourOf(entry.rgb), ArrowWidth));
        graph->setName(entry.caption);
        graph->addToLegend();
        m_arrowLegend.append(graph);
    }
}

void QuickPreviewWindow::clearArrows()
{
    // This removes every item, both the arrow lines and their labels. The title is a layout
    // element, not an item, and stays.
    m_plot->clearItems();
    for (QCPGraph* graph : std::as_const(m_arrowLegend))
        m_plot->removeGraph(graph);
    m_arrowLegend.clear();
}

QPrinter& QuickPreviewWindow::printer()
{
    // At the screen's resolution the chart's texts keep their size against its lines.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    return *m_printer;
}

// Landscape for this printout only: the printer keeps the orientation it had for others.
void QuickPreviewWindow::printChart()
{
    // The orientation is put back right after painting, before any warning, whether the printout
    // succeeded or not.
    QPrinter& target = printer();
    const QPageLayout::Orientation previous = target.pageLayout().orientation();
    target.setPageOrientation(QPageLayout::Landscape);
    const bool printed = paintOn(target);
    target.setPageOrientation(previous);
    if (!printed)
        m_warning(tr("Nie udało się wydrukować podglądu. Sprawdź, czy w systemie jest "
                     "ustawiona drukarka domyślna."));
}

// The chart as on the screen, scaled to fill the page.
bool QuickPreviewWindow::paintOn(QPrinter& target)
{
    // A window that was never shown has an empty plot size, and then the window's default size is
    // used.
    const QSize chart = m_plot->size().isEmpty() ? WindowSize : m_plot->size();
    // The painter's origin is the printable area's corner, so the target rectangle starts at zero
    // and has the page rectangle's size.
    const QRectF page = target.pageRect(QPrinter::DevicePixel);
    return m_output->paint(target, QRectF(QPointF(), page.size()), chart);
}

void QuickPreviewWindow::saveImage(qsizetype format)
{
    const ImageFormat& chosen = ImageFormats[format];
    // A returned message is shown as a warning, and nothing is shown when nothing is returned.
    if (const auto error = m_output->saveImage({}, {{tr(chosen.filter), chosen.format}}))
        m_warning(*error);
}

} // namespace kapstat::print
