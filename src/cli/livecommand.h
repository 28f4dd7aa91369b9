#pragma once

#include "live/livestore.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace kapstat::config {
struct RecorderConfiguration;
}

namespace kapstat::cli {

class CliSession;

// live [--frames N] [--json]: the configuration, then N instantaneous frames (default 1), each
// printed as the live window's two value pages, or as one JSON object per line.
int runLiveCommand(CliSession& session, const QStringList& arguments);

// The arguments of the commands that read instantaneous frames: --frames N (default 1), --json.
struct LiveArguments
{
    int frames = 1;
    bool json = false;
};
std::optional<LiveArguments> parseLiveArguments(const QStringList& arguments);

// Called for every frame with the store holding it and the configuration read before; the
// status it returns for the last frame ends the run.
using FrameHandler = std::function<int(
    const live::LiveStore& store, const config::RecorderConfiguration& configuration, bool last)>;

// Reads the configuration, then the given number of frames, as the live window does.
int runLiveFrames(CliSession& session, int frames, const FrameHandler& handle);

} // namespace kapstat::cli
