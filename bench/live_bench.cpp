// Program time per instantaneous frame: decoding the 4558 bytes and analysing the samples, on
// frames the emulated recorder sends (one arrives every 2.4 s at 19200 baud).
#include "device/responsebytes.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "live/instantframe.h"
#include "live/sampleanalysis.h"
#include "sim/liveframe.h"
#include "sim/mainsmodel.h"
#include "sim/recorderstate.h"

#include <benchmark/benchmark.h>

using namespace kapstat;

namespace {

// Built once per benchmark, outside the timed loop: the default recorder state's scenario and
// calibration give a signal for the given system, which is encoded and wrapped as an InstantFrame
// response.
device::ResponseBytes emulatedFrame(device::MeasuringSystem system)
{
    const sim::RecorderState state;
    const sim::MainsModel mains(state.scenario, sim::ImageSettings());
    const sim::LiveSignal signal = sim::LiveSignal::of(mains.at(1, 0), system, 1000);
    return link::framecodec::response(
        link::Command::InstantFrame,
        sim::liveframe::frameData(signal, state.calibration.coefficients(), 0));
}

void DecodeFrame(benchmark::State& state)
{
    // The frame is decoded again and again into the same store; DoNotOptimize on the first scaled
    // value stops the compiler from discarding the decode.
    const auto frame = emulatedFrame(device::MeasuringSystem::Star);
    live::LiveStore store;
    device::RangeScale scale;
    for (auto _ : state) {
        live::decodeInstantFrame(frame, device::MeasuringSystem::Star, scale, store);
        benchmark::DoNotOptimize(store.scaled[0][0]);
    }
}

void AnalyseSamples(benchmark::State& state)
{
    const auto frame = emulatedFrame(device::MeasuringSystem::Star);
    live::LiveStore store;
    device::RangeScale scale;
    live::decodeInstantFrame(frame, device::MeasuringSystem::Star, scale, store);
    live::decodeInstantFrame(frame, device::MeasuringSystem::Star, scale, store);
    // The sample count comes from the benchmark argument, 250 or 300, and is passed to
    // analyseSamples each round.
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        live::analyseSamples(store, device::MeasuringSystem::Star, store.periodTicks, count);
        benchmark::DoNotOptimize(store.computedValues[0]);
    }
}

// What the live loop does with each frame before the window draws it.
void DecodeAndAnalyseFrame(benchmark::State& state)
{
    // The argument carries the measuring system as an int, as the BENCHMARK registration casts it,
    // and is cast back here; the frame is built for that same system.
    const auto system = static_cast<device::MeasuringSystem>(state.range(0));
    const auto frame = emulatedFrame(system);
    live::LiveStore store;
    device::RangeScale scale;
    // One decode before the loop fills the store, so every timed round starts from a store already
    // holding a frame and analyses store.imax samples.
    live::decodeInstantFrame(frame, system, scale, store);
    for (auto _ : state) {
        live::decodeInstantFrame(frame, system, scale, store);
        live::analyseSamples(store, system, store.periodTicks, store.imax);
        benchmark::DoNotOptimize(store.computedValues[0]);
    }
}

} // namespace

BENCHMARK(DecodeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnalyseSamples)->Arg(250)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeAndAnalyseFrame)
    ->Arg(static_cast<int>(device::MeasuringSystem::Star))
    ->Arg(static_cast<int>(device::MeasuringSystem::Delta))
    ->Arg(static_cast<int>(device::MeasuringSystem::SinglePhase))
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
