// A look at the measurements window over a year-sized database (default 3 500 000 records, three
// harmonics rows each), as the desktop program browses it: opened, scrolled to the middle, jumped
// to a time, the condition filter on while its index is made and once it is. Each step's time on
// the window thread, painting included, is printed beside its picture.
//   large_browse_shots [FOLDER] [RECORDS]
#include "benchdatabase.h"
#include "browse/browsestate.h"
#include "browse/frozentableview.h"
#include "browse/tablewindow.h"
#include "config/configurationmodel.h"
#include "link/scriptedprompter.h"
#include "windowshot.h"

#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

using namespace kapstat;
using download::TableKind;

namespace {

// The step and the paint that follows it, on the window thread; then the picture.
void step(browse::TableWindow& window, const QDir& folder, const char* name,
          const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    window.grid()->scrollingView()->viewport()->repaint();
    const double milliseconds = timer.nsecsElapsed() / 1e6;
    std::printf("%-34s %8.1f ms  ", name, milliseconds);
    saveWindowShot(window, folder, QStringLiteral("large-%1.png").arg(QLatin1String(name)));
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
    rms.resize(1000, 420);
    std::optional<QString> problem;
    step(rms, folder, "open", [&] { problem = state.open(pom); });
    if (problem) {
        std::fprintf(stderr, "%s\n", qPrintable(*problem));
        return 1;
    }
    browse::PagedTableModel& model = *state.model(TableKind::Rms);
    step(rms, folder, "middle",
         [&] { rms.grid()->setCurrentIndex(model.index(model.rowCount() / 2, 0)); });
    const auto times = state.table(TableKind::Rms)->recordTimes({});
    step(rms, folder, "jump",
         [&] { rms.jumpTo(times->first.addSecs(times->first.secsTo(times->last) * 3 / 5)); });
    step(rms, folder, "filter-on", [&] { state.setConditionFilter(true); });
    QElapsedTimer indexing;
    indexing.start();
    while (model.isIndexing())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::printf("(the filter's index came from a worker after %.1f ms)\n",
                indexing.nsecsElapsed() / 1e6);
    step(rms, folder, "filter-done", [] {});
    step(rms, folder, "filter-middle",
         [&] { rms.grid()->setCurrentIndex(model.index(model.rowCount() / 2, 0)); });
    step(rms, folder, "filter-off", [&] { state.setConditionFilter(false); });
    return 0;
}
