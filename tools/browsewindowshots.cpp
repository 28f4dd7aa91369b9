// Pictures of the three table windows over a database downloaded from kapstat-sim, with chart
// and print selections, for scripts/screenshots.sh.
#include "browse/browsestate.h"
#include "browse/chartwindow.h"
#include "browse/comtradeexportdialog.h"
#include "browse/frozentableview.h"
#include "browse/gridheader.h"
#include "browse/tablewindow.h"
#include "common/settingsstore.h"
#include "config/configurationmodel.h"
#include "downloadeddatabase.h"
#include "link/scriptedprompter.h"
#include "windowshot.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace kapstat;
using download::TableKind;

namespace {

// The fixed 1000×420 size keeps pictures alike between runs, and processEvents lets the show and
// resize paint before grab(); a failed save is reported on stdout with "nie zapisano: " before the
// path.
void save(QWidget& window, const QString& folder, const QString& name)
{
    window.resize(1000, 420);
    window.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    QTextStream(stdout) << (window.grab().save(path) ? "" : "nie zapisano: ") << path << Qt::endl;
}

// The window with the menu of a column's title open over it, as the user sees the two together.
void saveTitleMenu(browse::TableWindow& window, const QString& column, const QString& folder)
{
    browse::FrozenTableView& grid = *window.grid();
    const int index = grid.model()->columnOf(column);
    // The column is scrolled into view first, so that its title's position in the viewport, used
    // below, lies on screen.
    grid.scrollingView()->scrollTo(grid.model()->index(0, index));
    QHeaderView* titles = grid.titles();
    // The middle of the column's title, in the header viewport's coordinates.
    const QPoint point(titles->sectionViewportPosition(index) + titles->sectionSize(index) / 2,
                       titles->height() / 2);
    // Queued before the event is sent and run once the event loop turns; it pictures the popup
    // only if one is then active, and closing the menu ends that popup.
    QTimer::singleShot(0, &window, [&window, folder] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QPixmap picture = window.grab();
        QPainter painter(&picture);
        // The menu is its own top-level window and is missing from the window's grab, so it is
        // painted in at its offset from the window's top-left corner.
        painter.drawPixmap(menu->pos() - window.mapToGlobal(QPoint(0, 0)), menu->grab());
        painter.end();
        const QString path = QDir(folder).filePath(QStringLiteral("rms-title-menu.png"));
        QTextStream(stdout) << (picture.save(path) ? "" : "nie zapisano: ") << path << Qt::endl;
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                            titles->viewport()->mapToGlobal(point));
    QApplication::sendEvent(titles->viewport(), &event);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    speakTheChosenLanguage();
    // The output folder is the first argument, else the current directory; it is created if
    // missing.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    QTemporaryDir work;
    const QString pom = fixtures::downloadRichDatabase(work.path(), device::MeasuringSystem::Star);
    if (pom.isEmpty()) {
        QTextStream(stderr) << "nie udało się pobrać bazy z kapstat-sim" << Qt::endl;
        return 1;
    }
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    link::ScriptedPrompter prompter;
    browse::TableWindow rms(TableKind::Rms, state, prompter, nullptr);
    browse::TableWindow harm(TableKind::Harm, state, prompter, nullptr);
    browse::TableWindow events(TableKind::Events, state, prompter, nullptr);
    // An engaged result holds the reason the database could not be opened.
    if (const auto problem = state.open(pom)) {
        QTextStream(stderr) << *problem << Qt::endl;
        return 1;
    }
    const browse::BrowseTable& rmsTable = *state.table(TableKind::Rms);
    // Row 0 gets the first two "U" columns charted and the first two "I" columns marked for print.
    for (const QString& column : fixtures::columnsStarting(rmsTable, QStringLiteral("U"), 2))
        state.toggleChart(TableKind::Rms, 0, column);
    for (const QString& column : fixtures::columnsStarting(rmsTable, QStringLiteral("I"), 2))
        state.togglePrint(TableKind::Rms, 0, column);
    // Scroll to records stored under a broken condition, so their triangles show.
    state.setConditionFilter(true);
    save(rms, folder, QStringLiteral("rms-table"));
    // The filter is switched off again before the title-menu picture.
    state.setConditionFilter(false);
    saveTitleMenu(rms, fixtures::columnsStarting(rmsTable, QStringLiteral("U"), 3).last(), folder);

    const browse::BrowseTable& harmTable = *state.table(TableKind::Harm);
    const QStringList harmonics = fixtures::columnsStarting(harmTable, QStringLiteral("UH"), 2);
    // The guard keeps first() off an empty list when no "UH" column exists.
    for (int row = 0; row < 3 && !harmonics.isEmpty(); ++row)
        state.toggleChart(TableKind::Harm, row, harmonics.first());
    harm.grid()->scrollingView()->scrollTo(state.model(TableKind::Harm)->index(0, 6));
    save(harm, folder, QStringLiteral("harmonics-table"));

    state.togglePrint(TableKind::Events, 0, QStringLiteral("Czas_PL1"));
    save(events, folder, QStringLiteral("events-table"));

    common::SettingsStore settings(work.filePath(QStringLiteral("kap640.ini")));
    // Cleared so that the chart holds only the three "U" columns of row 0 toggled next.
    state.clearChartSelection();
    for (const QString& column : fixtures::columnsStarting(rmsTable, QStringLiteral("U"), 3))
        state.toggleChart(TableKind::Rms, 0, column);
    browse::ChartWindow chart(state, settings);
    chart.show();
    chart.setLimit(true, true, 236);
    save(chart, folder, QStringLiteral("chart-window"));
    chart.hide();

    // The COMTRADE dialog as the samples column's menu opens it, shown without waiting.
    browse::ComtradeExportDialog comtrade(&rms);
    // Queued before ask() so it runs only if ask turns the event loop; reject() then closes the
    // dialog.
    QTimer::singleShot(0, &comtrade, [&] {
        comtrade.adjustSize();
        const QString path = QDir(folder).filePath(QStringLiteral("comtrade-dialog.png"));
        QTextStream(stdout) << (comtrade.grab().save(path) ? "" : "nie zapisano: ") << path
                            << Qt::endl;
        comtrade.reject();
    });
    comtrade.ask(QStringLiteral("nr 12 z 2020-01-01 01:50:00"),
                 state.model(TableKind::Rms)->rowCount(),
                 {false, false, QDir::homePath() + QStringLiteral("/comtrade")});
    // Exits with 0 whether or not each picture saved; failures show only in the printed lines.
    return 0;
}
