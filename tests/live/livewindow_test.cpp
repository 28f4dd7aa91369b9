// The live window against the emulated recorder: its start, its adaptation to the measuring
// system, the waveform buttons and zoom, the harmonics tabs, the phasors and a deferred close.
#include "common/customplot.h"
#include "config/recorderconfiguration.h"
#include "config/settingslines.h"
#include "device/quantitynumbers.h"
#include "link/commandtable.h"
#include "live/harmonicspage.h"
#include "live/livevaluepages.h"
#include "live/phasorpage.h"
#include "live/valuefieldlabel.h"
#include "live/waveformpage.h"
#include "live/wiringpage.h"
#include "livewindowharness.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace kapstat;
using namespace kapstat::live;
using device::MeasuringSystem;

namespace {

double axisLimit(const LiveStore& store, const device::RangeScale& scale, int channel)
{
    return 2048 * scale.at(channel, store.ranges[channel]);
}

} // namespace

TEST(LiveWindow, OpensWithResetFieldsThenShowsFramesAtTheLinksPace)
{
    LiveWindowHarness h;
    h.window.show();
    // All six captions show side by side, without scroll arrows.
    EXPECT_EQ(h.window.height(), 517);
    EXPECT_GE(h.window.width(), 668);
    const QTabBar* captions = h.window.pages()->tabBar();
    EXPECT_GE(captions->width(), captions->sizeHint().width());
    EXPECT_EQ(h.window.valuePages()->totalsValue(0)->text(), QStringLiteral(" 0,00"));
    EXPECT_EQ(h.window.valuePages()->totalsValue(21)->text(), QStringLiteral("000000,0"));
    ASSERT_TRUE(h.waitForFrames(3));
    EXPECT_EQ(h.server.emulator().commandCount(link::Command::ReadConfiguration), 1);
    EXPECT_GE(h.server.emulator().commandCount(link::Command::InstantFrame), 3);
    // The frame's own coefficients scale the next one: the axes span its range.
    QCustomPlot* chart = h.window.waveformPage()->chart(0);
    EXPECT_EQ(chart->graph(0)->dataCount(), 300);
    EXPECT_NEAR(chart->yAxis->range().upper, axisLimit(h.store, h.scale, 0), 1e-9);
    EXPECT_NEAR(chart->yAxis2->range().upper, axisLimit(h.store, h.scale, 3), 1e-9);
    const QString u = h.window.valuePages()->totalsValue(0)->text();
    EXPECT_NE(u, QStringLiteral(" 0,00"));
    h.window.closeNow();
}

TEST(LiveWindow, AdaptsToDeltaAndKeepsThePreviousHarmonicsTab)
{
    LiveWindowHarness h(LiveWindowHarness::withSystem(MeasuringSystem::Delta));
    h.window.show();
    ASSERT_TRUE(h.waitForFrames(2));
    WaveformPage* waves = h.window.waveformPage();
    EXPECT_TRUE(waves->chart(1)->isVisible());
    EXPECT_FALSE(waves->chart(2)->isVisible());
    EXPECT_FALSE(waves->phaseButton(2)->isEnabled());
    EXPECT_TRUE(waves->allVoltagesButton()->isEnabled());
    HarmonicsPage* harmonics = h.window.harmonicsPage();
    for (const int tab : {2, 5, 8})
        EXPECT_EQ(harmonics->tabButton(tab)->text(), QStringLiteral("---"));
    h.window.pages()->setCurrentIndex(LiveWindow::Harmonics);
    harmonics->tabButton(4)->click();
    harmonics->tabButton(5)->click();
    EXPECT_EQ(harmonics->tab(), 4);
    EXPECT_TRUE(harmonics->tabButton(4)->isChecked());
    EXPECT_EQ(harmonics->title()->text(), QStringLiteral("Harmoniczne I L2 [%]"));
    EXPECT_FALSE(harmonics->normButton()->isEnabled());
    harmonics->tabButton(0)->click();
    EXPECT_EQ(harmonics->table()->item(0, 1)->text(), QStringLiteral("U31[%]"));
    // UDC to CFI of the totals page are hidden under delta.
    EXPECT_TRUE(h.window.valuePages()->totalsCaption(9)->isHidden());
    h.window.closeNow();
}

TEST(LiveWindow, SinglePhaseLeavesOnlyTheFirstChartAndButton)
{
    LiveWindowHarness h(LiveWindowHarness::withSystem(MeasuringSystem::SinglePhase));
    h.window.show();
    ASSERT_TRUE(h.waitForFrames(2));
    WaveformPage* waves = h.window.waveformPage();
    EXPECT_FALSE(waves->chart(1)->isVisible());
    EXPECT_FALSE(waves->chart(2)->isVisible());
    EXPECT_TRUE(waves->phaseButton(0)->isEnabled());
    for (QToolButton* b : {waves->phaseButton(1), waves->phaseButton(2), waves->allVoltagesButton(),
                           waves->allCurrentsButton()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(h.window.valuePages()->totalsCaption(9)->isHidden());
    h.window.closeNow();
}

TEST(LiveWindow, AllCurrentsButtonAndZoomThatSurvivesFrames)
{
    LiveWindowHarness h;
    h.window.show();
    ASSERT_TRUE(h.waitForFrames(2));
    WaveformPage* waves = h.window.waveformPage();
    QCustomPlot* chart = waves->chart(0);
    waves->allCurrentsButton()->click();
    EXPECT_EQ(chart->height(), 456);
    EXPECT_FALSE(waves->phaseButton(0)->isEnabled());
    EXPECT_FALSE(chart->graph(0)->visible()); // UL1
    EXPECT_TRUE(chart->graph(1)->visible());  // IL1
    EXPECT_TRUE(chart->graph(5)->visible());  // IL3
    ASSERT_TRUE(h.waitForFrames(h.frames + 1));
    const double widest = std::max({axisLimit(h.store, h.scale, 3), axisLimit(h.store, h.scale, 4),
                                    axisLimit(h.store, h.scale, 5)});
    EXPECT_NEAR(chart->yAxis2->range().upper, widest, 1e-9);
    EXPECT_EQ(chart->graph(5)->dataCount(), 300);
    waves->allCurrentsButton()->click();
    EXPECT_EQ(chart->height(), 152);
    EXPECT_TRUE(waves->phaseButton(0)->isEnabled());

    // A zoom of chart 2 stays while frames arrive.
    QCustomPlot* second = waves->chart(1);
    Q_EMIT second->selectionRect()->accepted(QRect(), nullptr);
    second->yAxis->setRange(-10, 10);
    ASSERT_TRUE(h.waitForFrames(h.frames + 1));
    EXPECT_TRUE(waves->isZoomed(1));
    EXPECT_EQ(second->yAxis->range(), QCPRange(-10, 10));
    h.window.closeNow();
}

TEST(LiveWindow, NormButtonShowsTheLimitsBehindTheVoltageBars)
{
    LiveWindowHarness h;
    h.window.show();
    h.window.pages()->setCurrentIndex(LiveWindow::Harmonics);
    ASSERT_TRUE(h.waitForFrames(2));
    HarmonicsPage* page = h.window.harmonicsPage();
    EXPECT_FALSE(page->normBars()->visible());
    page->normButton()->click();
    EXPECT_TRUE(page->normBars()->visible());
    EXPECT_EQ(page->normBars()->data()->size(), 24);
    EXPECT_EQ(page->normBars()->data()->at(0)->value, 0); // none for the fundamental
    EXPECT_GT(page->normBars()->data()->at(4)->value, 0);
    page->threeDButton()->click();
    EXPECT_EQ(page->voltageBars()->brush().style(), Qt::LinearGradientPattern);
    // The current tabs have no norm: "N" is released and disabled there.
    page->tabButton(3)->click();
    EXPECT_FALSE(page->normButton()->isChecked());
    EXPECT_FALSE(page->normButton()->isEnabled());
    EXPECT_FALSE(page->normBars()->visible());
    EXPECT_EQ(page->table()->item(1, 0)->text(), QStringLiteral("H01"));
    EXPECT_EQ(page->table()->item(0, 2)->text(), QStringLiteral("IL1[%]"));
    h.window.closeNow();
}

// Twenty-four orders in a small chart: the odd ones numbered, the percentages as numbers are
// written, without leading zeros.
TEST(LiveWindow, TheSpectrumsNumbersReadPlainly)
{
    LiveWindowHarness h;
    h.window.show();
    h.window.pages()->setCurrentIndex(LiveWindow::Harmonics);
    ASSERT_TRUE(h.waitForFrames(2));
    HarmonicsPage* page = h.window.harmonicsPage();
    const auto ticker = page->normBars()->keyAxis()->ticker().dynamicCast<QCPAxisTickerText>();
    ASSERT_TRUE(ticker);
    QList<double> numbered = ticker->ticks().keys();
    EXPECT_EQ(numbered, (QList<double>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23}));
    const QRegularExpression leadingZero(QStringLiteral("^-?0\\d"));
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 3; ++column) {
            const QString text = page->table()->item(row, column)->text();
            EXPECT_FALSE(leadingZero.match(text).hasMatch()) << row << ": " << text.toStdString();
        }
    h.window.closeNow();
}

TEST(LiveWindow, PhasorPageDrawsUL1StraightUp)
{
    LiveWindowHarness h;
    h.window.show();
    h.window.pages()->setCurrentIndex(LiveWindow::Phasors);
    ASSERT_TRUE(h.waitForFrames(2));
    QCustomPlot* chart = h.window.phasorPage()->chart();
    ASSERT_EQ(chart->itemCount(), 6);
    auto* ul1 = qobject_cast<QCPItemLine*>(chart->item(0));
    ASSERT_NE(ul1, nullptr);
    EXPECT_NEAR(ul1->end->coords().x(), 0, 1e-6);
    EXPECT_GT(ul1->end->coords().y(), 0);
    EXPECT_TRUE(h.window.phasorPage()->legendLine(0)->text().startsWith(QStringLiteral("UL1 = ")));
    h.window.closeNow();
}

namespace {

// Where a phase's colour lies on screen, from the picture's centre (x right, y down): the mean
// position of the pixels clearly of that colour, arrows and their labels alike.
QPointF colourCentre(const QImage& image, int phase, QPointF centre)
{
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool red = c.red() > 150 && c.green() < 90 && c.blue() < 90;
            const bool green = c.green() > 90 && c.red() < 80 && c.blue() < 80;
            const bool blue = c.blue() > 150 && c.red() < 90 && c.green() < 90;
            if ((phase == 1 && red) || (phase == 2 && green) || (phase == 3 && blue)) {
                sum += QPointF(x, y);
                ++count;
            }
        }
    return count ? sum / count - centre : QPointF();
}

// L1 up, L2 lower right, L3 lower left: a right network drawn clockwise L1-L2-L3.
void expectRightNetworkOnScreen(const QImage& image, QPointF centre)
{
    const QPointF l1 = colourCentre(image, 1, centre);
    const QPointF l2 = colourCentre(image, 2, centre);
    const QPointF l3 = colourCentre(image, 3, centre);
    EXPECT_LT(l1.y(), -10);
    EXPECT_LT(std::fabs(l1.x()), -l1.y());
    EXPECT_GT(l2.x(), 10);
    EXPECT_GT(l2.y(), 5);
    EXPECT_LT(l3.x(), -10);
    EXPECT_GT(l3.y(), 5);
}

} // namespace

// The emulator's healthy network as the phasor page and the wiring page put it on screen.
TEST(LiveWindow, PhasorAndWiringPagesDrawARightNetworkClockwise)
{
    LiveWindowHarness h;
    h.window.resize(900, 700);
    h.window.show();
    h.window.pages()->setCurrentIndex(LiveWindow::Phasors);
    ASSERT_TRUE(h.waitForFrames(2));
    QCustomPlot* chart = h.window.phasorPage()->chart();
    chart->replot();
    {
        SCOPED_TRACE("phasor page");
        expectRightNetworkOnScreen(chart->grab().toImage(),
                                   QRectF(chart->axisRect()->rect()).center());
    }
    h.window.pages()->setCurrentIndex(LiveWindow::Wiring);
    ASSERT_TRUE(h.waitForFrames(h.frames + 1));
    WiringPhasorView* view = h.window.wiringPage()->phasors();
    {
        SCOPED_TRACE("wiring page");
        expectRightNetworkOnScreen(view->grab().toImage(), QRectF(view->rect()).center());
    }
    h.window.closeNow();
}

TEST(LiveWindow, ClosingDuringATransferWaitsForItAndThenCloses)
{
    LiveWindowHarness h;
    h.window.show();
    ASSERT_TRUE(h.waitForFrames(1));
    ASSERT_TRUE(h.link.isBusy());
    h.window.reject();
    EXPECT_TRUE(h.window.isVisible());
    EXPECT_EQ(h.prompter.lastText(), QStringLiteral("Proszę czekać na zakończenie transmisji..."));
    QDeadlineTimer deadline(10000);
    while (h.window.isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(h.window.isVisible());
    EXPECT_FALSE(h.prompter.isShown());
    const int requested = h.server.emulator().commandCount(link::Command::InstantFrame);
    QCoreApplication::processEvents();
    EXPECT_EQ(h.server.emulator().commandCount(link::Command::InstantFrame), requested);
}

// The wiring page judges each frame while it shows, and only then.
TEST(LiveWindow, WiringPageTellsAMiswiredClampAndWaitsWhileHidden)
{
    sim::SimOptions options = LiveWindowHarness::withSystem(MeasuringSystem::Star);
    options.miswiring = *sim::Miswiring::parse(QStringLiteral("reverse-ct:L2"));
    LiveWindowHarness h(options);
    h.window.show();
    ASSERT_TRUE(h.waitForFrames(1));
    WiringPage* page = h.window.wiringPage();
    EXPECT_EQ(page->verdict()->text(), QStringLiteral("-----"));
    EXPECT_EQ(page->channels()->rowCount(), 0);
    h.window.pages()->setCurrentIndex(LiveWindow::Wiring);
    EXPECT_EQ(h.window.pages()->tabText(LiveWindow::Wiring),
              QStringLiteral("Kontrola podłączenia"));
    ASSERT_TRUE(h.waitForFrames(h.frames + 1));
    EXPECT_EQ(page->verdict()->text(), QStringLiteral("Sprawdź podłączenie"));
    ASSERT_EQ(page->findings()->count(), 1);
    EXPECT_TRUE(page->findings()->item(0)->text().startsWith(QStringLiteral("Cęgi IL2")));
    EXPECT_EQ(page->channels()->rowCount(), 6);
    EXPECT_EQ(page->phasors()->diagram().measured.size(), 6);
    EXPECT_EQ(page->phasors()->diagram().ideal.size(), 6);
    h.window.closeNow();
}

// The wiring page judges by the station of the status read last (the status window's or a
// download's), station 1 before any: a recorder moved to station 3 is not judged by station 1.
TEST(LiveWindow, WiringPageJudgesByTheStationOfTheStatusReadLast)
{
    sim::SimOptions options;
    options.scenario.stations = {0, 2}; // it records at station 3 now
    config::RecorderConfiguration configuration;
    configuration.stations[0].un = 400; // station 1 was another network
    for (const config::SettingsLine& line : config::settingsLines())
        options.settingsLines << line.write(configuration);
    LiveWindowHarness h(options);
    WiringPage* page = h.window.wiringPage();
    auto judgeTwoFrames = [&h] {
        h.window.show();
        h.window.pages()->setCurrentIndex(LiveWindow::Wiring);
        ASSERT_TRUE(h.waitForFrames(h.frames + 2));
        h.window.reject();
        ASSERT_TRUE(h.waitFor([&h] { return !h.window.isVisible() && !h.link.isBusy(); }));
    };

    judgeTwoFrames();
    EXPECT_EQ(page->verdict()->text(), QStringLiteral("Sprawdź podłączenie"));
    EXPECT_EQ(page->basis()->text(),
              QStringLiteral("Odniesienie: stacja 1, Un = 400 V, prąd pierwotny przekładnika "
                             "1000 A"));

    h.status.start();
    ASSERT_TRUE(h.waitFor(
        [&h] { return !h.status.status().values[link::RecorderStatus::Station].isEmpty(); }));
    h.status.stop();
    ASSERT_TRUE(h.waitFor([&h] { return !h.link.isBusy(); }));
    EXPECT_EQ(h.status.status().stationIndex, 2);

    judgeTwoFrames();
    EXPECT_EQ(page->verdict()->text(), QStringLiteral("Podłączenie poprawne"));
    EXPECT_TRUE(
        page->basis()->text().startsWith(QStringLiteral("Odniesienie: stacja 3, Un = 230 V")));
}
