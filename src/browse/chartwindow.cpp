/*
 * Shows the measurement chart as a dialog. It holds a QCustomPlot with four graphs, one per
 * selection slot, two limit lines and a navigation slider. A side panel holds series switches,
 * limits, a computing-day picker, statistics and action buttons. Paging is left to m_navigation.
 * Each non-spontaneous show runs setUp, which reloads the settings, restarts navigation and resets
 * the controls. Every later change ends in buildPage, which takes the current page from
 * m_navigation and redraws. m_settingUp is raised while the code itself sets the slider and day
 * controls, so their change signals do not start another page build.
 */
#include "browse/chartwindow.h"

#include "browse/browsestate.h"
#include "browse/chartoptionswindow.h"
#include "common/customplot.h"
#include "common/datetimetext.h"
#include "common/decimaltext.h"
#include "common/dialogfolder.h"
#include "common/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace kapstat::browse {

namespace {

// Indexed by ChartSettings::lineStyles, whose values 0..4 follow the order of the options dialog's
// style list.
const Qt::PenStyle LineStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                   Qt::DashDotDotLine};
// The background of the day's date edit when it sits at the first or last allowed day.
const QColor LightYellow(255, 255, 128);

} // namespace

// The controls of one limit and its horizontal line on the plot; the window owns one row for the
// upper limit and one for the lower.
struct ChartWindow::LimitRow
{
    QCheckBox* on = nullptr;
    QLineEdit* value = nullptr;
    QToolButton* pick = nullptr;
    QLabel* swatch = nullptr;
    QCPItemStraightLine* line = nullptr;
    QColor colour;

    void placeLine(double value)
    {
        // A straight line through two points with the same y, at x 0 and 1, spans the whole plot
        // horizontally at that value.
        line->point1->setCoords(0, value);
        line->point2->setCoords(1, value);
    }
};

// The limit rows are made in the initialiser list, before createSidePanel builds their widgets and
// connects lambdas that hold references to them for the window's life.
ChartWindow::ChartWindow(BrowseState& state, common::SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_state(state), m_settings(settings), m_navigation(state),
      m_plot(new QCustomPlot(this)), m_output(*m_plot, state.databaseFiles(), this),
      m_upper(std::make_unique<LimitRow>()), m_lower(std::make_unique<LimitRow>())
{
    setWindowTitle(tr("Wykres pomiarów"));
    setMinimumSize(420, 250);
    resize(1000, 620);
    m_output.setDialogFolder(
        common::DialogFolder(settings, common::SettingsStore::Name::ExportPath));
    m_plot->setToolTip(
        tr("Lewy przycisk myszy - powiększenie/zmniejszenie prostokątnego fragmentu wykresu. ") +
        QStringLiteral("\r\n") + tr("Prawy przycisk myszy - przesuwanie wykresu."));
    m_plot->setCursor(Qt::CrossCursor);
    m_plot->setSelectionRectMode(QCP::srmZoom);
    m_plot->setInteraction(QCP::iRangeZoom);
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeFormat(QStringLiteral("yyyy-MM-dd\nhh:mm:ss"));
    // x holds wall-clock seconds; labelled as UTC they read as the recorder's clock did.
    ticker->setDateTimeSpec(Qt::UTC);
    m_plot->xAxis->setTicker(ticker);
    m_plot->legend->setVisible(true);
    // The legend moves into a new top row, and the tiny stretch factor keeps that row only as tall
    // as the legend needs.
    m_plot->plotLayout()->insertRow(0);
    m_plot->plotLayout()->addElement(0, 0, m_plot->legend);
    m_plot->legend->setFillOrder(QCPLegend::foColumnsFirst);
    m_plot->plotLayout()->setRowStretchFactor(0, 0.001);
    // Graph i always belongs to selection slot i. The four graphs are created once, and only their
    // data and names change.
    for (int i = 0; i < ChartSelection::SlotCount; ++i)
        m_plot->addGraph();
    for (LimitRow* row : {m_upper.get(), m_lower.get()}) {
        row->line = new QCPItemStraightLine(m_plot);
        row->line->setVisible(false);
    }
    // The colours are set before createSidePanel, at the end of this constructor, paints the limit
    // swatches from them.
    m_upper->colour = Qt::red;
    m_lower->colour = Qt::green;
    m_upper->line->setPen(QPen(Qt::red, 1, Qt::DashLine));
    m_lower->line->setPen(QPen(Qt::green, 1, Qt::DashDotLine));
    connect(m_plot, &QCustomPlot::mouseMove, this, &ChartWindow::onMouseMove);
    connect(m_plot, &QCustomPlot::mousePress, this, &ChartWindow::onMousePress);
    // Releasing any mouse button ends a right-button drag.
    connect(m_plot, &QCustomPlot::mouseRelease, this, [this] { m_dragStart.reset(); });

    m_navigator = new QSlider(Qt::Horizontal, this);
    m_navigator->setToolTip(tr("Nawigacja po rekordach wyników."));
    connect(m_navigator, &QSlider::valueChanged, this, [this](int first) {
        // buildPage sets the slider itself while m_settingUp is raised, so only the user's moves
        // lead to a new page.
        if (!m_settingUp)
            showPageFrom(first);
    });
    m_from = new QLabel(this);
    m_to = new QLabel(this);
    m_to->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_to->setContentsMargins(0, 0, 8, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(m_from);
    range->addStretch();
    range->addWidget(m_to);

    m_cursorValue = new QLabel(this);
    m_cursorTime = new QLabel(this);
    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(tr("Pozycja kursora:"), this));
    status->addWidget(m_cursorValue);
    status->addWidget(m_cursorTime);
    status->addStretch();

    auto* chartColumn = new QVBoxLayout;
    chartColumn->addWidget(m_plot, 1);
    chartColumn->addLayout(range);
    chartColumn->addWidget(m_navigator);
    chartColumn->addLayout(status);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(chartColumn, 1);
    layout->addWidget(createSidePanel());
}

ChartWindow::~ChartWindow() = default;

QWidget* ChartWindow::createSidePanel()
{
    auto* panel = new QWidget(this);
    panel->setFixedWidth(260);
    auto* layout = new QVBoxLayout(panel);
    for (int i = 0; i < ChartSelection::SlotCount; ++i) {
        QCheckBox* box = m_seriesBoxes[i] = new QCheckBox(panel);
        box->setToolTip(tr("Chwilowe wyłączenie widoku poszczególnych przebiegów."));
        // Hiding a graph leaves its data in place, so showing it again needs no new page. The
        // check state also decides which slots passesLimits tests.
        connect(box, &QCheckBox::toggled, this, [this, i](bool shown) {
            m_plot->graph(i)->setVisible(shown);
            m_plot->graph(i)->setSelectable(QCP::stNone);
            m_plot->replot();
        });
        layout->addWidget(box);
    }
    layout->addWidget(createLimitRow(*m_upper, true));
    layout->addWidget(createLimitRow(*m_lower, false));
    layout->addWidget(createDayRow());
    m_statistics = new QTableWidget(0, 4, panel);
    m_statistics->setHorizontalHeaderLabels({QString(), tr("min"), tr("max"), tr("śr.")});
    m_statistics->verticalHeader()->hide();
    m_statistics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_statistics->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_statistics->hide();
    layout->addWidget(m_statistics);
    layout->addStretch();
    layout->addWidget(createButtons());
    return panel;
}

QWidget* ChartWindow::createLimitRow(LimitRow& row, bool upper)
{
    auto* widget = new QWidget(this);
    row.on = new QCheckBox(upper ? tr("Limit górny") : tr("Limit dolny"), widget);
    row.on->setToolTip(upper ? tr("Uaktywnienie limitu górnego.")
                             : tr("Uaktywnienie limitu dolnego."));
    row.value = new QLineEdit(QStringLiteral("0"), widget);
    row.value->setToolTip(upper ? tr("Limit górny.") : tr("Limit dolny."));
    row.value->setMaximumWidth(80);
    row.pick = new QToolButton(widget);
    row.pick->setText(QStringLiteral("↕"));
    row.pick->setCheckable(true);
    // Picking with the mouse works only while the limit is on; applyLimit enables the button.
    row.pick->setEnabled(false);
    row.pick->setToolTip(upper ? tr("Wskazanie limitu górnego.") : tr("Wskazanie limitu dolnego."));
    row.swatch = new QLabel(widget);
    row.swatch->setFixedSize(16, 16);
    row.swatch->setStyleSheet(QStringLiteral("background: %1").arg(row.colour.name()));
    row.swatch->hide();
    // Both signals re-apply the whole row. The lambdas capture the row by reference, which stays
    // valid because the window owns it.
    connect(row.on, &QCheckBox::toggled, this, [this, &row] { applyLimit(row); });
    connect(row.value, &QLineEdit::editingFinished, this, [this, &row] { applyLimit(row); });
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row.on);
    layout->addWidget(row.value);
    layout->addWidget(row.pick);
    layout->addWidget(row.swatch);
    return widget;
}

QWidget* ChartWindow::createDayRow()
{
    auto* widget = new QWidget(this);
    m_dayOn = new QCheckBox(tr("Doba obliczeniowa"), widget);
    m_dayDate = new QDateEdit(widget);
    m_dayDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dayDate->setCalendarPopup(true);
    m_dayDate->setToolTip(tr("Data początku doby obliczeniowej."));
    m_dayHour = new QTimeEdit(widget);
    m_dayHour->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    m_dayHour->setToolTip(tr("Godzina początku doby obliczeniowej."));
    m_dayPrevious = new QToolButton(widget);
    m_dayPrevious->setArrowType(Qt::UpArrow);
    m_dayNext = new QToolButton(widget);
    m_dayNext->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_dayPrevious, m_dayNext})
        button->setToolTip(tr("Doba poprzednia / kolejna."));
    // Every change of the day controls goes through applyDayChange. stepDay only changes the date
    // and lets dateChanged do the rest.
    connect(m_dayOn, &QCheckBox::toggled, this, &ChartWindow::applyDayChange);
    connect(m_dayDate, &QDateEdit::dateChanged, this, &ChartWindow::applyDayChange);
    connect(m_dayHour, &QTimeEdit::timeChanged, this, &ChartWindow::applyDayChange);
    connect(m_dayPrevious, &QToolButton::clicked, this, [this] { stepDay(-1); });
    connect(m_dayNext, &QToolButton::clicked, this, [this] { stepDay(1); });
    auto* layout = new QGridLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dayOn, 0, 0, 1, 3);
    layout->addWidget(m_dayDate, 1, 0);
    layout->addWidget(m_dayHour, 1, 1);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(m_dayPrevious);
    spin->addWidget(m_dayNext);
    layout->addLayout(spin, 1, 2);
    return widget;
}

QWidget* ChartWindow::createButtons()
{
    auto* widget = new QWidget(this);
    auto* layout = new QGridLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const QString& text, const QString& hint, int row, int column) {
        auto* button = new QPushButton(text, widget);
        button->setToolTip(hint);
        layout->addWidget(button, row, column);
        return button;
    };
    connect(add(tr("Opcje"), tr("Opcje wykresu."), 0, 0), &QPushButton::clicked, this,
            &ChartWindow::showOptions);
    connect(add(tr("Drukuj wykres"), tr("Wydruk widocznej częsci wykresu."), 0, 1),
            &QPushButton::clicked, this, &ChartWindow::printChart);
    connect(add(tr("Zapisz obraz"), tr("Zapis obrazu wykresu do pliku graficznego BMP."), 1, 0),
            &QPushButton::clicked, this, &ChartWindow::saveImage);
    connect(add(tr("Drukuj tabelę"),
                tr("Wydruk wyników pomiarów wielkości widocznych na wykresie."), 1, 1),
            &QPushButton::clicked, this, &ChartWindow::printRequested);
    connect(add(tr("Eksportuj"),
                tr("Eksport danych pomiarowych do pliku tekstowego, tylko z przedziału zasu "
                   "widocznego na wykresie."),
                2, 0),
            &QPushButton::clicked, this, &ChartWindow::exportRequested);
    // The statistics table stays hidden until this checkable button shows it.
    QPushButton* statistics =
        add(tr("Statystyki"), tr("Wartości min. max. i średnie liczone z punktów wykresu."), 2, 1);
    statistics->setCheckable(true);
    connect(statistics, &QPushButton::toggled, m_statistics, &QWidget::setVisible);
    return widget;
}

void ChartWindow::showEvent(QShowEvent* event)
{
    // Only a show requested by the program resets the chart. A spontaneous one, coming from the
    // window system, keeps the current page and controls.
    if (!event->spontaneous())
        setUp();
    QDialog::showEvent(event);
}

void ChartWindow::readSettings()
{
    m_chartSettings = ChartSettings::load(m_settings);
    applySettings();
}

void ChartWindow::applySettings()
{
    const ChartSettings& look = m_chartSettings;
    auto applyAxis = [](QCPAxis* axis, const QString& title, const ChartFont& titleFont,
                        const ChartFont& labelFont, bool visible) {
        axis->setLabel(title);
        axis->setLabelFont(titleFont.font);
        axis->setLabelColor(titleFont.colour);
        axis->setTickLabelFont(labelFont.font);
        axis->setTickLabelColor(labelFont.colour);
        axis->setBasePen(QPen(labelFont.colour));
        axis->setVisible(visible);
    };
    // The stored x title is shown in the interface's language when it is the default.
    applyAxis(m_plot->xAxis, ChartSettings::shownXTitle(look.xTitle), look.xTitleFont,
              look.xLabelFont, look.xVisible);
    applyAxis(m_plot->yAxis, look.yTitle, look.yTitleFont, look.yLabelFont, look.yVisible);
    m_plot->xAxis->setTickLabelRotation(look.xLabelAngle);
    // background fills the area inside the axes; margin fills the whole plot around it.
    m_plot->axisRect()->setBackground(look.background);
    m_plot->setBackground(look.margin);
    m_plot->legend->setFont(look.legendFont.font);
    m_plot->legend->setTextColor(look.legendFont.colour);
    m_plot->legend->setBrush(look.legendColour);
    m_plot->legend->setVisible(look.legendVisible);
    showTitle();
    styleSeries();
}

// A row of its own above the legend, there only while the title has text.
void ChartWindow::showTitle()
{
    const ChartSettings& look = m_chartSettings;
    QCPLayoutGrid* layout = m_plot->plotLayout();
    if (look.title.isEmpty()) {
        if (m_title) {
            // Removing the element leaves an empty row, and simplify drops it so the legend row
            // moves back to the top.
            layout->remove(m_title);
            layout->simplify();
            m_title = nullptr;
        }
        return;
    }
    if (!m_title) {
        // A new top row above the legend row made in the constructor, given the same small stretch
        // factor.
        layout->insertRow(0);
        layout->setRowStretchFactor(0, 0.001);
        m_title = new QCPTextElement(m_plot);
        layout->addElement(0, 0, m_title);
    }
    m_title->setText(look.title);
    m_title->setFont(look.titleFont.font);
    m_title->setTextColor(look.titleFont.colour);
}

void ChartWindow::styleSeries()
{
    for (int i = 0; i < ChartSelection::SlotCount; ++i) {
        const QColor colour = m_chartSettings.seriesColours[i];
        // lineStyles values are 0..4, which load clamps and the options combo box keeps, so the
        // index stays inside LineStyles.
        m_plot->graph(i)->setPen(QPen(colour, 1, LineStyles[m_chartSettings.lineStyles[i]]));
        m_seriesBoxes[i]->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
    }
}

void ChartWindow::showOptions()
{
    // Made once and kept as a child; each edit loads it with the current settings.
    if (!m_options)
        m_options = new ChartOptionsWindow(this);
    // The page size comes from navigation, which holds the current choice, so the dialog shows
    // that choice rather than the last saved value.
    m_chartSettings.pointsPerPage = m_navigation.chosenPointsPerPage();
    const auto edited = m_options->edit(m_chartSettings);
    if (!edited)
        return;
    m_chartSettings = *edited;
    // Saved right after OK, then applied to the plot and to navigation, then the page is rebuilt
    // with the new page size.
    m_chartSettings.save(m_settings);
    applySettings();
    m_navigation.setChosenPointsPerPage(m_chartSettings.pointsPerPage);
    buildPage();
}

void ChartWindow::setUp()
{
    // Raised while the controls are reset, so the day controls' signals are ignored.
    // refreshDayControls and buildPage run after it is lowered.
    m_settingUp = true;
    readSettings();
    m_navigation.start(m_chartSettings.pointsPerPage);
    const ChartSelection& selection = m_state.chartSelection();
    const ChartPager* pager = m_navigation.pager();
    // The day picker spans the recording.
    m_dayDate->clearMinimumDate();
    m_dayDate->clearMaximumDate();
    // The old bounds are cleared first so the previous recording's range cannot clamp the new
    // dates. Without a valid start, the date and time edits keep what they showed.
    if (const QDateTime start = m_navigation.recordingStart(); start.isValid()) {
        m_dayDate->setDateRange(m_navigation.firstDay(), m_navigation.lastDay());
        m_dayDate->setDate(start.date());
        m_dayHour->setTime(start.time());
    }
    m_dayOn->setChecked(false);
    for (LimitRow* row : {m_upper.get(), m_lower.get()}) {
        row->on->setChecked(false);
        row->value->setText(QStringLiteral("0"));
    }
    for (int i = 0; i < ChartSelection::SlotCount; ++i) {
        const ChartSlot& slot = selection.slots()[i];
        QCPGraph* graph = m_plot->graph(i);
        // A filled slot with no pager gets an empty name.
        graph->setName(pager && slot.isFilled() ? pager->seriesTitle(slot) : QString());
        graph->setVisible(slot.isFilled());
        // Removing first keeps a graph from being listed twice when setUp runs again.
        graph->removeFromLegend();
        if (slot.isFilled())
            graph->addToLegend();
        m_seriesBoxes[i]->setVisible(slot.isFilled());
        m_seriesBoxes[i]->setChecked(slot.isFilled());
        m_seriesBoxes[i]->setText(graph->name());
    }
    m_settingUp = false;
    refreshDayControls();
    buildPage();
}

void ChartWindow::showPageFrom(qint64 first)
{
    m_navigation.showFrom(first);
    buildPage();
}

void ChartWindow::buildPage()
{
    // No pager means nothing to chart, and the plot keeps its previous contents.
    if (!m_navigation.pager())
        return;
    m_page = m_navigation.page();
    drawSeries();
    showStatistics();
    // With a computing day, the x axis spans exactly 24 hours from its start; otherwise it fits
    // the page's points.
    if (const auto& day = m_navigation.computingDay())
        m_plot->xAxis->setRange(wallClockKey(*day), wallClockKey(day->addDays(1)));
    else
        m_plot->xAxis->rescale();
    m_plot->yAxis->setRange(m_page.axisMinimum, m_page.axisMaximum);
    // The range labels are read back from the axis, so they show either the day's bounds or the
    // fitted page.
    const auto [from, to] = visibleRange();
    m_from->setText(rangeText(tr("Od %1 dnia %2"), from));
    m_to->setText(rangeText(tr("do %1 dnia %2"), to));
    m_settingUp = true;
    // The slider's value is the page's first point, so its last value is the first point of the
    // final full page. 5000 points at 1000 a page give 1..4001, and fewer points than a page leave
    // 1..1.
    m_navigator->setRange(
        1, static_cast<int>(
               std::max<qint64>(1, m_navigation.totalPoints() - m_navigation.pointsPerPage() + 1)));
    m_navigator->setValue(static_cast<int>(m_navigation.firstPoint()));
    m_settingUp = false;
    m_plot->replot();
}

void ChartWindow::drawSeries()
{
    for (int i = 0; i < ChartSelection::SlotCount; ++i) {
        QVector<double> keys;
        QVector<double> values;
        for (const ChartPoint& point : m_page.series[i].points) {
            // A NaN between two points breaks the line there.
            if (point.gap && !keys.isEmpty()) {
                // The NaN repeats the previous key, so the keys stay in order.
                keys << keys.last();
                values << std::nan("");
            }
            keys << point.key;
            values << point.value;
        }
        // The last argument tells QCustomPlot the keys are already sorted.
        m_plot->graph(i)->setData(keys, values, true);
    }
}

void ChartWindow::showStatistics()
{
    // Rebuilt from the page each time: one row per used series, in slot order, each figure to two
    // decimals.
    m_statistics->setRowCount(0);
    for (const ChartSeries& series : m_page.series) {
        if (!series.used)
            continue;
        const int row = m_statistics->rowCount();
        m_statistics->insertRow(row);
        const QStringList cells{series.title, common::DecimalText::shownFixed(series.minimum, 2),
                                common::DecimalText::shownFixed(series.maximum, 2),
                                common::DecimalText::shownFixed(series.mean, 2)};
        for (int column = 0; column < cells.size(); ++column)
            m_statistics->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

std::pair<QDateTime, QDateTime> ChartWindow::visibleRange() const
{
    const QCPRange range = m_plot->xAxis->range();
    // The axis holds wall-clock keys, and converting them back gives the times the range labels
    // print.
    return {fromWallClockKey(range.lower), fromWallClockKey(range.upper)};
}

QString ChartWindow::rangeText(const QString& sentence, const QDateTime& moment)
{
    // %1 takes the moment's time and %2 its date.
    return sentence.arg(moment.toString(QStringLiteral("hh:mm:ss")),
                        moment.toString(QStringLiteral("dd-MM-yyyy")));
}

void ChartWindow::keyPressEvent(QKeyEvent* event)
{
    // With Ctrl, an arrow key moves a whole page, otherwise one time point. Other keys go to
    // QDialog.
    const bool page = event->modifiers() & Qt::ControlModifier;
    const qint64 distance = page ? m_navigation.pointsPerPage() : 1;
    if (event->key() == Qt::Key_Left)
        movePage(-distance);
    else if (event->key() == Qt::Key_Right)
        movePage(distance);
    else
        QDialog::keyPressEvent(event);
}

void ChartWindow::movePage(qint64 move)
{
    m_navigation.move(move);
    buildPage();
}

void ChartWindow::applyDayChange()
{
    // Ignored while setUp resets the controls; setUp calls refreshDayControls itself.
    if (m_settingUp)
        return;
    refreshDayControls();
    // The day starts at the chosen date and time. With the box off, the computing day is cleared.
    m_navigation.setComputingDay(m_dayOn->isChecked() ? std::optional<QDateTime>(QDateTime(
                                                            m_dayDate->date(), m_dayHour->time()))
                                                      : std::nullopt);
    buildPage();
}

void ChartWindow::refreshDayControls()
{
    const bool on = m_dayOn->isChecked();
    // A computing day fixes the page, so the slider is disabled while it is on. The date edit
    // stays enabled so a day can be chosen before the box is checked.
    m_navigator->setEnabled(!on);
    m_dayHour->setEnabled(on);
    m_dayPrevious->setEnabled(on);
    m_dayNext->setEnabled(on);
    const QDate date = m_dayDate->date();
    // Highlighted only while the day is on and the date is the first or last day the range allows.
    const bool atBound = date == m_dayDate->minimumDate() || date == m_dayDate->maximumDate();
    m_dayDate->setStyleSheet(
        on && atBound ? QStringLiteral("QDateEdit { background: %1; }").arg(LightYellow.name())
                      : QString());
}

void ChartWindow::stepDay(int direction)
{
    // Navigation works out the next or previous day. A nullopt gives a beep and leaves the date as
    // it was.
    const auto stepped =
        m_navigation.steppedDay(QDateTime(m_dayDate->date(), m_dayHour->time()), direction);
    if (!stepped) {
        QApplication::beep();
        return;
    }
    // Only the date changes, and its dateChanged signal applies the new day.
    m_dayDate->setDate(stepped->date());
}

QToolButton* ChartWindow::pickButton(bool upper) const
{
    return (upper ? m_upper : m_lower)->pick;
}

ChartLimits ChartWindow::limits() const
{
    auto valueOf = [](const LimitRow& row) {
        // Text that does not parse counts as 0.
        return common::DecimalText::parse(row.value->text()).value_or(0);
    };
    return {m_upper->on->isChecked(), m_lower->on->isChecked(), valueOf(*m_upper),
            valueOf(*m_lower)};
}

bool ChartWindow::passesLimits(
    const std::function<std::optional<double>(const QString&)>& value) const
{
    std::array<bool, ChartSelection::SlotCount> shown{};
    // A series hidden with its check box is not tested against the limits.
    for (int i = 0; i < ChartSelection::SlotCount; ++i)
        shown[i] = m_seriesBoxes[i]->isChecked();
    const ChartPager* pager = m_navigation.pager();
    // Without a pager, every record passes.
    return !pager || pager->passesLimits(limits(), shown, value);
}

void ChartWindow::setLimit(bool upper, bool on, double value)
{
    LimitRow& row = upper ? *m_upper : *m_lower;
    // The text is set before the check, so the toggled signal, sent when the state changes,
    // applies the new value. The explicit applyLimit covers an unchanged state.
    row.value->setText(common::DecimalText::shownGeneral(value));
    row.on->setChecked(on);
    applyLimit(row);
}

void ChartWindow::applyLimit(LimitRow& row)
{
    const bool on = row.on->isChecked();
    const double value = common::DecimalText::parse(row.value->text()).value_or(0);
    if (on) {
        // The typed text is rewritten in the program's number format. Text that does not parse
        // becomes 0, and the line goes to 0.
        row.value->setText(common::DecimalText::shownGeneral(value));
        row.placeLine(value);
    }
    row.line->setVisible(on);
    row.swatch->setVisible(on);
    // Any change to the limit ends mouse picking.
    row.pick->setChecked(false);
    row.pick->setEnabled(on);
    m_plot->replot();
}

void ChartWindow::onMousePress(QMouseEvent* event)
{
    // A click anywhere on the plot ends picking for both limits, so a picked value stays where the
    // mouse was.
    m_upper->pick->setChecked(false);
    m_lower->pick->setChecked(false);
    if (event->button() != Qt::RightButton)
        return;
    // The right button starts a drag from here, with the axis ranges of this moment.
    m_dragStart = event->position();
    m_dragXRange = {m_plot->xAxis->range().lower, m_plot->xAxis->range().upper};
    m_dragYRange = {m_plot->yAxis->range().lower, m_plot->yAxis->range().upper};
}

void ChartWindow::dragBy(const QPointF& position)
{
    auto shift = [](QCPAxis* axis, double from, double to, const std::pair<double, double>& range) {
        // delta is the axis distance between the start pixel and the current pixel. Dragging right
        // gives a negative delta on x, so the range moves left and the curve follows the mouse.
        const double delta = axis->pixelToCoord(from) - axis->pixelToCoord(to);
        axis->setRange(range.first + delta, range.second + delta);
    };
    // The axes are read at the drag's start, so the shift is measured against the same scale.
    m_plot->xAxis->setRange(m_dragXRange.first, m_dragXRange.second);
    m_plot->yAxis->setRange(m_dragYRange.first, m_dragYRange.second);
    shift(m_plot->xAxis, m_dragStart->x(), position.x(), m_dragXRange);
    shift(m_plot->yAxis, m_dragStart->y(), position.y(), m_dragYRange);
    m_plot->replot();
}

void ChartWindow::onMouseMove(QMouseEvent* event)
{
    // Dragging needs both a started drag and the right button still held.
    if (m_dragStart && (event->buttons() & Qt::RightButton))
        dragBy(event->position());
    // The readout is shown only while some graph is visible; the coordinates come from the plot's
    // main axes.
    int shown = -1;
    for (int i = 0; i < ChartSelection::SlotCount && shown < 0; ++i)
        if (m_plot->graph(i)->visible())
            shown = i;
    if (shown < 0)
        return;
    const double x = m_plot->xAxis->pixelToCoord(event->position().x());
    const double y = m_plot->yAxis->pixelToCoord(event->position().y());
    // Keys at or below 0, at or before 1970-01-01 00:00, show no time.
    m_cursorTime->setText(x > 0 ? common::DateTimeText::dateTime(fromWallClockKey(x)) : QString());
    m_cursorValue->setText(common::DecimalText::shownFixed(y, 2));
    for (LimitRow* row : {m_upper.get(), m_lower.get()})
        if (row->pick->isChecked()) {
            // While picking, the field gets y rounded to two decimals with a comma separator, so
            // 12.345 shows as 12,35. The line follows the unrounded y.
            row->value->setText(QString::number(std::round(y * 100) / 100).replace('.', ','));
            row->placeLine(y);
            m_plot->replot();
        }
}

void ChartWindow::saveImage()
{
    // Filters name both spellings: files written by other programs often end in capitals.
    const QList<common::PlotImageType> types{
        {tr("Pliki graficzne (*.bmp *.BMP)"), common::PlotImageFormat::Bitmap},
        {tr("Obrazy PNG (*.png *.PNG)"), common::PlotImageFormat::Png},
        {tr("Dokumenty PDF (*.pdf *.PDF)"), common::PlotImageFormat::Pdf}};
    // saveImage returns an error text only on failure; otherwise nothing is shown.
    if (const auto error = m_output.saveImage(tr("Zapisz obraz wykresu"), types))
        QMessageBox::warning(this, windowTitle(), *error);
}

void ChartWindow::printChart()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        paintChart(printer);
}

void ChartWindow::paintChart(QPagedPaintDevice& device) const
{
    // The chart options' margins are percentages of the page: left, right, top, bottom.
    const QRect page(0, 0, device.width(), device.height());
    const auto& margins = m_chartSettings.printMargins;
    // Integer percentages of the device size: a 1000 by 1400 page with 15% margins gives an area
    // at (150, 210) sized 700 by 980.
    const QRect area(page.width() * margins[0] / 100, page.height() * margins[2] / 100,
                     page.width() * (100 - margins[0] - margins[1]) / 100,
                     page.height() * (100 - margins[2] - margins[3]) / 100);
    // When the margins in one direction add up to 100 or more, the area is empty and nothing is
    // painted.
    if (area.width() > 0 && area.height() > 0)
        m_output.paint(device, area, m_plot->size());
}

void ChartWindow::done(int result)
{
    // The computing day lives only while the chart is open.
    m_dayOn->setChecked(false);
    // Called after unchecking the box, whose toggled signal has already cleared the computing day
    // through applyDayChange.
    QDialog::done(result);
}

} // namespace kapstat::browse
