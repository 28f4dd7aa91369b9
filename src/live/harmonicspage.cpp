/*
 * Draws the live window's harmonics page: nine phase tabs, a bar chart of harmonics 1..24 with
 * optional norm bars and shading, a 25-row table and two small tables. Every content comes from
 * harmonicsView, which redraw computes from four things: the store and values last passed to show,
 * the chosen tab, the settings from adaptTo, and the state of the "N" button. The page itself only
 * lays that result out. reset clears everything and lets go of the store, so nothing is drawn
 * again until the next show. The frequency cell is filled separately, by showFrequency.
 */
#include "live/harmonicspage.h"

#include "common/customplot.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kapstat::live {

namespace {

// Row 0 holds the column headings and rows 1..24 the harmonics.
constexpr int TableRows = 25;
constexpr int SmallTableRows = 5;
constexpr int RowHeight = 18;
// How far the voltage and current bars move off the harmonic's key when both are shown.
constexpr double SideBySide = 0.2;
const QColor Voltage = Qt::blue;
const QColor OverLimit = Qt::red;
const QColor Current = Qt::red;
const QColor Norm = QColor(0xc0, 0xc0, 0xc0);

// Every cell gets an item up front, so setCell can set text without checking for a missing item.
QTableWidget* textTable(int rows, int columns, QWidget* parent)
{
    auto* t = new QTableWidget(rows, columns, parent);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    QFont font = t->font();
    font.setPixelSize(11);
    t->setFont(font);
    t->verticalHeader()->setMinimumSectionSize(RowHeight);
    t->verticalHeader()->setDefaultSectionSize(RowHeight);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            t->setItem(r, c, new QTableWidgetItem);
    return t;
}

void setCell(QTableWidget* t, int row, int column, const QString& text)
{
    t->item(row, column)->setText(text);
}

QCPBars* bars(QCustomPlot* chart, const QColor& colour, double width)
{
    auto* b = new QCPBars(chart->xAxis, chart->yAxis);
    b->setWidth(width);
    b->setPen(QPen(colour.darker(130)));
    b->setBrush(colour);
    return b;
}

QToolButton* toggle(const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setCheckable(true);
    return b;
}

QColor titleColour(HarmonicsKind kind)
{
    return kind == HarmonicsKind::Current ? QColor(0, 0x80, 0) : QColor(Qt::blue);
}

} // namespace

HarmonicsPage::HarmonicsPage(QWidget* parent) : QWidget(parent)
{
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(1);
    m_tabGroup = new QButtonGroup(this);
    for (int t = 0; t < HarmonicsTabCount; ++t) {
        // Captions start as for a star system; adaptTo replaces them once the actual system is
        // set.
        m_tabs[t] = toggle(harmonicsTabCaption(t, device::MeasuringSystem::Star), this);
        // The button group is exclusive by default, so checking one tab releases the others.
        m_tabGroup->addButton(m_tabs[t], t);
        tabs->addWidget(m_tabs[t]);
    }
    tabs->addStretch();
    m_tabs[0]->setChecked(true);
    connect(m_tabGroup, &QButtonGroup::idClicked, this, &HarmonicsPage::tabChosen);
    m_title = new QLabel(this);
    buildChart();
    buildTables();

    auto* left = new QVBoxLayout;
    left->addLayout(tabs);
    left->addWidget(m_title);
    left->addWidget(m_chart, 1);
    auto* small = new QHBoxLayout;
    small->addWidget(m_voltageTable);
    small->addWidget(m_currentTable);
    left->addLayout(small);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(left, 1);
    layout->addWidget(m_table);
}

void HarmonicsPage::buildChart()
{
    m_chart = new QCustomPlot(this);
    m_chart->xAxis->setLabel(tr("Numer harmonicznej"));
    // Half a unit of margin on each side keeps the first and last bars fully inside, since the
    // widest bars are 1 unit wide.
    m_chart->xAxis->setRange(0.5, HighestHarmonic + 0.5);
    // Twenty-four two-digit numbers do not fit side by side: the odd orders are numbered, the
    // even ones marked between them.
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    for (int h = 1; h <= HighestHarmonic; h += 2)
        ticker->addTick(h, QString::number(h));
    // One sub-tick between each pair of labelled odd orders falls on the even order between them,
    // for example 2 between 1 and 3.
    ticker->setSubTickCount(1);
    m_chart->xAxis->setTicker(ticker);
    // Norm bars are full width, wider than the 0.8 measured bars, and stay hidden until "N" is
    // pressed.
    m_normBars = bars(m_chart, Norm, 1.0);
    m_normBars->setVisible(false);
    m_voltageBars = bars(m_chart, Voltage, 0.8);
    m_overLimitBars = bars(m_chart, OverLimit, 0.8);
    m_currentBars = bars(m_chart, Current, 0.8);
    // Both buttons are children of the chart and sit at fixed pixel positions over its top-left
    // corner.
    m_norm = toggle(QStringLiteral("N"), m_chart);
    m_threeD = toggle(QStringLiteral("3D"), m_chart);
    m_norm->move(40, 4);
    m_threeD->move(70, 4);
    // "N" changes what harmonicsView returns (normShown, the over-limit colouring, the axis top),
    // so it triggers a full redraw. "3D" only changes brushes.
    connect(m_norm, &QToolButton::toggled, this, [this] { redraw(); });
    connect(m_threeD, &QToolButton::toggled, this, [this] {
        applyLook();
        m_chart->replot();
    });
}

void HarmonicsPage::buildTables()
{
    m_table = textTable(TableRows, 4, this);
    // 25 rows of 18 px plus 4 px for the frame, so every row shows without scrolling, which is
    // switched off.
    m_table->setFixedSize(236, TableRows * RowHeight + 4);
    setCell(m_table, 0, 0, tr("Harm."));
    for (int h = 1; h <= HighestHarmonic; ++h)
        setCell(m_table, h, 0, QStringLiteral("H%1").arg(h, 2, 10, QLatin1Char('0')));
    for (int c = 0; c < 4; ++c)
        m_table->setColumnWidth(c, 56);
    m_voltageTable = textTable(SmallTableRows, 2, this);
    m_currentTable = textTable(SmallTableRows, 2, this);
    // Captions are only marked for translation here; tr translates them below when they are set.
    const char* const voltageCaptions[] = {QT_TR_NOOP("f"), "", QT_TR_NOOP("U"), QT_TR_NOOP("UH0"),
                                           QT_TR_NOOP("UH1")};
    const char* const currentCaptions[] = {"", "", QT_TR_NOOP("I"), QT_TR_NOOP("IH0"),
                                           QT_TR_NOOP("IH1")};
    for (int r = 0; r < SmallTableRows; ++r) {
        setCell(m_voltageTable, r, 0, tr(voltageCaptions[r]));
        setCell(m_currentTable, r, 0, tr(currentCaptions[r]));
    }
    for (QTableWidget* t : {m_voltageTable, m_currentTable}) {
        t->setColumnWidth(0, 40);
        t->setColumnWidth(1, 100);
        t->setFixedHeight(SmallTableRows * RowHeight + 4);
    }
}

void HarmonicsPage::reset()
{
    // Only value cells are cleared. The harmonic labels, the small tables' captions and row 0's
    // headings stay.
    for (QCPBars* b : {m_normBars, m_voltageBars, m_overLimitBars, m_currentBars})
        b->data()->clear();
    m_chart->replot();
    for (int h = 1; h <= HighestHarmonic; ++h)
        for (int c = 1; c < 4; ++c)
            setCell(m_table, h, c, QString());
    for (int r = 0; r < SmallTableRows; ++r) {
        setCell(m_voltageTable, r, 1, QString());
        setCell(m_currentTable, r, 1, QString());
    }
    // With no store, redraw returns at once until show provides one again.
    m_store = nullptr;
}

void HarmonicsPage::adaptTo(const HarmonicsSettings& settings)
{
    m_settings = settings;
    for (int t = 0; t < HarmonicsTabCount; ++t)
        m_tabs[t]->setText(harmonicsTabCaption(t, settings.system));
    // Tab 0 is enabled in every system, so it is always a valid fallback.
    if (!isHarmonicsTabEnabled(m_tab, settings.system))
        selectTab(0);
}

void HarmonicsPage::selectTab(int tab)
{
    m_tabs[tab]->setChecked(true);
    // setChecked does not emit idClicked, so the tab is applied directly.
    tabChosen(tab);
}

// A tab reading "---" has no phase in this system: the previous tab stays.
void HarmonicsPage::tabChosen(int tab)
{
    if (!isHarmonicsTabEnabled(tab, m_settings.system)) {
        // Because the group is exclusive, re-checking the previous tab also releases the one just
        // clicked.
        m_tabs[m_tab]->setChecked(true);
        return;
    }
    m_tab = tab;
    redraw();
}

void HarmonicsPage::show(const LiveStore& store, const LiveValuesView& values)
{
    // Only the address is kept, so the store must stay alive until reset or the next show.
    m_store = &store;
    m_values = values;
    redraw();
}

void HarmonicsPage::showFrequency(double hertz)
{
    // Row 0 of the voltage table is written only here. fillTables copies rows 2..4, so a redraw
    // never overwrites the frequency.
    setCell(m_voltageTable, 0, 1, frequencyText(hertz));
}

void HarmonicsPage::redraw()
{
    if (!m_store)
        return;
    HarmonicsSettings settings = m_settings;
    // The copy takes normShown from the button and leaves m_settings as adaptTo set it.
    settings.normShown = m_norm->isChecked();
    const HarmonicsView view = harmonicsView(*m_store, m_values, m_tab, settings);
    if (!view.normEnabled) {
        // Signals are blocked so that unchecking does not fire toggled and start a nested redraw.
        const QSignalBlocker blocker(m_norm);
        m_norm->setChecked(false);
    }
    m_norm->setEnabled(view.normEnabled);
    m_title->setText(view.title);
    QPalette p = m_title->palette();
    p.setColor(QPalette::WindowText, titleColour(view.kind));
    m_title->setPalette(p);
    m_chart->yAxis->setLabel(view.axisTitle);
    drawBars(view);
    fillTables(view);
}

void HarmonicsPage::drawBars(const HarmonicsView& view)
{
    QVector<double> keys, normal, over, currents, limits;
    const bool both = view.kind == HarmonicsKind::Both;
    for (int h = 1; h <= HighestHarmonic; ++h) {
        keys << h;
        // Each voltage value goes into exactly one of the two series, and the other series gets 0
        // at that key. An over-limit harmonic therefore shows red in place of blue.
        const bool red = view.voltageOverLimit[h - 1];
        normal << (red ? 0 : view.voltageBars[h - 1]);
        over << (red ? view.voltageBars[h - 1] : 0);
        currents << view.currentBars[h - 1];
        limits << m_settings.limits[h - 1];
    }
    auto shifted = [&](double by) {
        QVector<double> k = keys;
        for (double& key : k)
            key += by;
        return k;
    };
    // Example with both shown: harmonic 5 puts voltage at 4.8 and current at 5.2. Each bar is 0.4
    // wide, so they span 4.6..5.0 and 5.0..5.4.
    const double shift = both ? SideBySide : 0;
    m_voltageBars->setData(shifted(-shift), normal, true);
    m_overLimitBars->setData(shifted(-shift), over, true);
    m_currentBars->setData(shifted(shift), currents, true);
    // Norm bars use the unshifted keys and the limits held in m_settings.
    m_normBars->setData(keys, limits, true);
    for (QCPBars* b : {m_voltageBars, m_overLimitBars, m_currentBars})
        b->setWidth(both ? 0.4 : 0.8);
    m_voltageBars->setVisible(view.kind != HarmonicsKind::Current);
    m_overLimitBars->setVisible(view.kind != HarmonicsKind::Current);
    // Hidden series keep their data; only their visibility follows the tab's kind.
    m_currentBars->setVisible(view.kind != HarmonicsKind::Voltage);
    m_normBars->setVisible(m_norm->isChecked());
    m_chart->yAxis->setRange(0, view.axisTop);
    applyLook();
    m_chart->replot();
}

// "3D": the bars shaded from light to their colour, as if lit from the side.
void HarmonicsPage::applyLook()
{
    const std::array<std::pair<QCPBars*, QColor>, 4> series{{{m_normBars, Norm},
                                                             {m_voltageBars, Voltage},
                                                             {m_overLimitBars, OverLimit},
                                                             {m_currentBars, Current}}};
    for (const auto& [b, colour] : series) {
        if (!m_threeD->isChecked()) {
            b->setBrush(colour);
            continue;
        }
        // ObjectMode with the gradient running from (0,0) to (1,0) spans each bar's own width,
        // light at its left edge and dark at its right.
        QLinearGradient shade(0, 0, 1, 0);
        shade.setCoordinateMode(QGradient::ObjectMode);
        shade.setColorAt(0, colour.lighter(170));
        shade.setColorAt(1, colour.darker(160));
        b->setBrush(shade);
    }
}

void HarmonicsPage::fillTables(const HarmonicsView& view)
{
    for (int c = 0; c < 3; ++c)
        setCell(m_table, 0, c + 1, view.headings[c]);
    for (int h = 1; h <= HighestHarmonic; ++h)
        for (int c = 0; c < 3; ++c)
            setCell(m_table, h, c + 1, view.rows[h - 1][c]);
    // Rows 0 and 1 are skipped: row 0 is the frequency cell that showFrequency sets, and row 1 is
    // left empty.
    for (int r = 2; r < SmallTableRows; ++r) {
        setCell(m_voltageTable, r, 1, view.voltageTable[r]);
        setCell(m_currentTable, r, 1, view.currentTable[r]);
    }
}

} // namespace kapstat::live
