#pragma once

#include "link/statusconversation.h"
#include "live/liveloop.h"
#include "live/livewindow.h"
#include "recorderonline.h"

// The live window with everything it talks to, against the emulated recorder in process over
// an in-memory line.
struct LiveWindowHarness : RecorderOnLine
{
    explicit LiveWindowHarness(const kapstat::sim::SimOptions& options = {})
        : RecorderOnLine(options)
    {
        QObject::connect(&loop, &kapstat::live::LiveLoop::frameAnalysed, [this] { ++frames; });
    }

    static kapstat::sim::SimOptions withSystem(kapstat::device::MeasuringSystem system)
    {
        kapstat::sim::SimOptions options;
        options.system = system;
        return options;
    }

    // Runs the event loop until `count` frames have been shown since the window opened.
    bool waitForFrames(int count)
    {
        return waitFor([this, count] { return frames >= count; });
    }

    kapstat::live::LiveLoop loop{link, model, store};
    kapstat::link::ManualTimer batteryTimer{clock};
    kapstat::link::StatusConversation status{link, batteryTimer};
    kapstat::live::LiveWindow window{loop, store, scale, model, status.status()};
    int frames = 0;
};
