// Renders both pages of the counters window to PNG files: counters_window_shots [folder].
#include "counterswindowharness.h"
#include "windowshot.h"

#include <QTabWidget>

using namespace kapstat;

int main(int argc, char** argv)
{
    const ShotProgram program(argc, argv);
    const auto& folder = program.folder();
    if (!folder)
        return 1;
    CountersWindowHarness h;
    service::CountersWindow& window = *h.countersWindow;
    window.openForCounters();
    // The counters picture waits until the counter at least twice reports them shown; a timeout
    // ends the program with 1.
    if (!h.waitUntil([&] { return h.countersShown >= 2; }))
        return 1;
    bool saved = saveWindowShot(window, *folder, QStringLiteral("liczniki-liczniki.png"));
    window.reject();
    // The window must be hidden before the comparison page opens and h.loop starts feeding frames.
    h.waitUntil([&] { return !window.isVisible(); });
    h.loop.start();
    window.openForComparison();
    // Three frames must arrive before the results are pictured; h.loop is stopped only after the
    // picture.
    if (!h.waitForFrames(3))
        return 1;
    saved = saveWindowShot(window, *folder, QStringLiteral("liczniki-wyniki.png")) && saved;
    window.reject();
    h.loop.stop();
    return saved ? 0 : 1;
}
