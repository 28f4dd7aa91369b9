// Time the live window takes to draw one frame on each page, offscreen (a frame arrives every
// 2.4 s; the budget is 20 ms).
#include "config/configurationmodel.h"
#include "link/commandtable.h"
#include "link/fakechannel.h"
#include "link/framecodec.h"
#include "link/manualclock.h"
#include "link/recorderlink.h"
#include "link/recorderstatus.h"
#include "link/scriptedprompter.h"
#include "live/instantframe.h"
#include "live/liveloop.h"
#include "live/livewindow.h"
#include "live/sampleanalysis.h"
#include "sim/liveframe.h"
#include "sim/mainsmodel.h"
#include "sim/recorderstate.h"

#include <QApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>

using namespace kapstat;

namespace {

// The whole live stack runs over a fake channel and a manually driven clock, so no line or real
// timer takes part, only the window's drawing.
void RedrawFrame(benchmark::State& state)
{
    link::FakeChannel channel;
    link::ManualClock clock;
    link::ManualTimer timer(clock);
    link::ScriptedPrompter prompter;
    link::RecorderLink link(channel, timer, prompter);
    config::ConfigurationModel model;
    live::LiveStore store;
    device::RangeScale scale;
    live::LiveLoop loop(link, model, store);
    const link::RecorderStatus status;
    live::LiveWindow window(loop, store, scale, model, status);

    const sim::RecorderState recorder;
    const sim::MainsModel mains(recorder.scenario, sim::ImageSettings());
    const auto frame = link::framecodec::response(
        link::Command::InstantFrame,
        sim::liveframe::frameData(
            sim::LiveSignal::of(mains.at(1, 0), device::MeasuringSystem::Star, 1000),
            recorder.calibration.coefficients(), 0));
    // Two decodes and one analysis fill the store with computed values before any redraw, and the
    // timed loop never changes them.
    for (int i = 0; i < 2; ++i)
        live::decodeInstantFrame(frame, device::MeasuringSystem::Star, scale, store);
    live::analyseSamples(store, device::MeasuringSystem::Star, store.periodTicks, store.imax);

    // The loop's signals are emitted by hand; systemRead announces Star, the system the frame was
    // made for, before any frame signal.
    Q_EMIT loop.systemRead(device::MeasuringSystem::Star);
    // The page argument, 0 to 5 from DenseRange, selects the tab the window shows while it
    // redraws.
    window.pages()->setCurrentIndex(static_cast<int>(state.range(0)));
    // Each round emits only frameAnalysed, so the time per round is the window's handling of one
    // frame on the chosen page.
    for (auto _ : state)
        Q_EMIT loop.frameAnalysed();
}

} // namespace

BENCHMARK(RedrawFrame)->ArgName("page")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Its own main instead of BENCHMARK_MAIN, so that the offscreen platform and the QApplication
// exist before any benchmark creates the window's widgets.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
