// Renders every page of the live window in each measuring system to PNG files:
// live_window_shots [folder].
#include "live/harmonicspage.h"
#include "livewindowharness.h"
#include "windowshot.h"

#include <QDir>
#include <QTabWidget>

using namespace kapstat;

namespace {

// Indexed by page number, so its order must follow the window's pages from 0 up to Wiring; each
// name ends the file name of that page's shot.
const char* const PageNames[] = {"przebiegi", "sumaryczne",  "fazowe",
                                 "wskazowy",  "harmoniczne", "podlaczenie"};

// Every page, or with a miswiring only the wiring check's, named after it.
bool saveSystem(device::MeasuringSystem system, const char* systemName, const QDir& folder,
                const char* miswiring = nullptr)
{
    sim::SimOptions options = LiveWindowHarness::withSystem(system);
    if (miswiring)
        options.miswiring = *sim::Miswiring::parse(QString::fromLatin1(miswiring));
    LiveWindowHarness h(options);
    h.window.show();
    bool saved = true;
    // With a miswiring the loop starts at Wiring and so runs once, shooting only the wiring check.
    const int first = miswiring ? live::LiveWindow::Wiring : 0;
    for (int page = first; page <= live::LiveWindow::Wiring; ++page) {
        h.window.pages()->setCurrentIndex(page);
        // The tab is chosen before the wait below, so the frames drawn during it already show tab
        // 6.
        if (page == live::LiveWindow::Harmonics)
            h.window.harmonicsPage()->selectTab(6);
        // Waits for two frames beyond those counted so far, so the page just made current is drawn
        // with fresh data; a timeout ends this system's shots with failure.
        if (!h.waitForFrames(h.frames + 2))
            return false;
        const QString name = QStringLiteral("chwilowe-%1-%2").arg(systemName, PageNames[page]);
        // The miswiring named with dashes: a colon does not belong in a file name.
        const QString wiring =
            QString::fromLatin1(miswiring).replace(QLatin1Char(':'), QLatin1Char('-'));
        // For example, "gwiazda" with "swap-ct:L1:L2,reverse-ct:L3" on page "podlaczenie" gives
        // "chwilowe-gwiazda-podlaczenie-swap-ct-L1-L2,reverse-ct-L3.png"; the comma stays.
        const QString fileName =
            (miswiring ? name + QLatin1Char('-') + wiring : name) + QStringLiteral(".png");
        // The save comes before "&& saved", so a failed page does not stop the later ones from
        // being shot.
        saved = saveWindowShot(h.window, folder, fileName) && saved;
    }
    h.window.closeNow();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    const ShotProgram program(argc, argv);
    if (!program.folder())
        return 1;
    const QDir& folder = *program.folder();
    // Each system gets its own harness, and the results are chained the same way, so all six runs
    // happen and any single failure makes the exit code 1.
    bool saved = saveSystem(device::MeasuringSystem::Star, "gwiazda", folder);
    saved = saveSystem(device::MeasuringSystem::Delta, "trojkat", folder) && saved;
    saved = saveSystem(device::MeasuringSystem::SinglePhase, "1faza", folder) && saved;
    // The miswired runs reuse the system names; the miswiring added to the file name keeps their
    // pictures apart.
    saved = saveSystem(device::MeasuringSystem::Star, "gwiazda", folder,
                       "swap-ct:L1:L2,reverse-ct:L3") &&
            saved;
    saved =
        saveSystem(device::MeasuringSystem::Delta, "trojkat", folder, "reverse-sequence") && saved;
    saved = saveSystem(device::MeasuringSystem::SinglePhase, "1faza", folder, "lose-voltage:L1") &&
            saved;
    return saved ? 0 : 1;
}
