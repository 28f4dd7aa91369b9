#pragma once

#include "../live/recorderonline.h"
#include "service/calibrationconversation.h"
#include "service/calibrationwindow.h"

// The calibration window with everything it talks to, against the emulated recorder in process
// over an in-memory line.
struct CalibrationWindowHarness : RecorderOnLine
{
    explicit CalibrationWindowHarness(const kapstat::sim::SimOptions& options = {})
        : RecorderOnLine(options)
    {
        QObject::connect(&conversation, &kapstat::service::CalibrationConversation::frameAnalysed,
                         [this] { ++frames; });
    }

    bool waitForFrames(int count)
    {
        return waitFor([this, count] { return frames >= count; });
    }
    kapstat::sim::RecorderState& recorder() { return server.emulator().state(); }

    kapstat::service::CalibrationConversation conversation{link, calibration, model, store};
    kapstat::common::GuardedFiles guarded;
    kapstat::service::CalibrationWindow window{conversation, calibration, store, guarded};
    int frames = 0;
};
