// A look at the measurements and harmonics windows over a year-sized database (default 3 500 000
// records, three harmonics rows each), as the desktop program browses it: opened, paged down and
// to the end by keys, scrolled to the middle, jumped to a time, the condition filter on while
// its index is made and once it is, and off. Each step's time on the window thread, painting
// included, is printed beside its picture.
//   large_browse_shots [FOLDER] [RECORDS]
#include "benchdatabase.h"
#include "browse/browsestate.h"
#include "browse/frozentableview.h"
#include "browse/tablewindow.h"
#include "config/configurationmodel.h"
#include "link/scriptedprompter.h"
#include "windowshot.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

using namespace kapstat;
using download::TableKind;

namespace {

// The step and the paint of both windows that follows it, on the window thread; then the
// picture of the measurements.
void step(browse::TableWindow& rms, browse::TableWindow& harm, const QDir& folder, const char* name,
          const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    for (browse::TableWindow* window : {&rms, &harm}) {
        window->grid()->frozenView()->viewport()->repaint();
        window->grid()->scrollingView()->viewport()->repaint();
    }
    const double milliseconds = timer.nsecsElapsed() / 1e6;
    std::printf("%-34s %8.1f ms  ", name, milliseconds);
    saveWindowShot(rms, folder, QStringLiteral("large-%1.png").arg(QLatin1String(name)));
}

// A key pressed in the grid, through the window system's path.
void press(browse::TableWindow& window, int key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* grid = window.grid()->scrollingView();
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(grid, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(grid, &up);
}

// The events of the window thread until the model's worker is done, and the longest of them:
// the window's pause when the rows arrive.
void waitForIndex(const browse::PagedTableModel& model, const char* what)
{
    QElapsedTimer indexing;
    indexing.start();
    double longest = 0;
    while (model.isIndexing()) {
        QElapsedTimer slice;
        slice.start();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        longest = std::max(longest, slice.nsecsElapsed() / 1e6);
    }
    std::printf("(%s came from a worker after %.1f ms; the longest pause meanwhile %.1f ms)\n",
                what, indexing.nsecsElapsed() / 1e6, longest);
}

} // namespace

int main(int argc, char** argv)
{
    ShotProgram program(argc, argv);
    if (!program.folder())
        return 1;
    const QDir& folder = *program.folder();
    const int records = argc > 2 ? std::atoi(argv[2]) : 3500000;
    QTemporaryDir work;
    const QString pom = bench::makeDatabase(work.path(), records, {"Pav", "Umin", "Umax", "Usr"},
                                            {"THDUsr", "UH5sr"});
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    state.indexInBackgroundFrom(browse::PagedTableModel::BackgroundRows);
    link::ScriptedPrompter prompter;
    browse::TableWindow rms(TableKind::Rms, state, prompter, nullptr);
    browse::TableWindow harm(TableKind::Harm, state, prompter, nullptr);
    rms.resize(1000, 420);
    harm.resize(1000, 420);
    std::optional<QString> problem;
    step(rms, harm, folder, "open", [&] { problem = state.open(pom); });
    if (problem) {
        std::fprintf(stderr, "%s\n", qPrintable(*problem));
        return 1;
    }
    browse::PagedTableModel& model = *state.model(TableKind::Rms);
    waitForIndex(model, "the table counted");
    waitForIndex(*state.model(TableKind::Harm), "the harmonics counted");
    step(rms, harm, folder, "page-down", [&] { press(rms, Qt::Key_PageDown); });
    step(rms, harm, folder, "end", [&] { press(rms, Qt::Key_End, Qt::ControlModifier); });
    step(rms, harm, folder, "middle",
         [&] { rms.grid()->setCurrentIndex(model.index(model.rowCount() / 2, 0)); });
    step(rms, harm, folder, "down", [&] { press(rms, Qt::Key_Down); });
    const auto times = state.table(TableKind::Rms)->recordTimes({});
    step(rms, harm, folder, "jump",
         [&] { rms.jumpTo(times->first.addSecs(times->first.secsTo(times->last) * 3 / 5)); });
    step(rms, harm, folder, "filter-on", [&] { state.setConditionFilter(true); });
    waitForIndex(model, "the filter's index");
    waitForIndex(*state.model(TableKind::Harm), "the harmonics filter's index");
    step(rms, harm, folder, "filter-done", [] {});
    step(rms, harm, folder, "filter-middle",
         [&] { rms.grid()->setCurrentIndex(model.index(model.rowCount() / 2, 0)); });
    step(rms, harm, folder, "filter-off", [&] { state.setConditionFilter(false); });
    return 0;
}
