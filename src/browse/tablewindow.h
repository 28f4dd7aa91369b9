#pragma once

#include "download/measurementtables.h"

#include <QDateTime>
#include <QPoint>
#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QMenu;

namespace kapstat::link {
class Prompter;
}

namespace kapstat::browse {

class BrowseState;
class FrozenTableView;
class TableCellDelegate;

// One table of the open database in a read-only grid: "Wyniki pomiarów" (RMS), "Wyniki pomiarów
// odkształceń" (harmonics) or "Przerwy i przepięcia" (events). Created once; shown while its
// table is open. Closing it closes the whole database.
class TableWindow : public QWidget
{
    Q_OBJECT

public:
    // conditionFilter: the main window's "Pokaż tylko przekroczenia warunków", offered in the
    // context menus of the RMS and harmonics tables; prompter: says when a selection is full.
    TableWindow(download::TableKind kind, BrowseState& state, link::Prompter& prompter,
                QAction* conditionFilter, QWidget* parent = nullptr);

    download::TableKind kind() const { return m_kind; }
    FrozenTableView* grid() const { return m_grid; }
    // Why the table cannot be read, above its empty grid; hidden while it can.
    QLabel* failureNote() const { return m_failure; }
    // The context menu as it stands now (built anew each time it opens). Opened on a column's
    // title (globalPosition, on the screen) it marks that column; elsewhere the current cell's.
    QMenu* buildContextMenu(std::optional<QPoint> globalPosition = std::nullopt);

    static QString titleOf(download::TableKind kind);

    // Moves to the first record at or after the moment, in the order shown; says so when every
    // record is earlier. Returns whether it moved.
    bool jumpTo(const QDateTime& moment);

Q_SIGNALS:
    // The current cell moved while the window is shown: the preview follows it.
    void currentCellChanged(download::TableKind kind, int row, const QString& column);
    void exportRequested(download::TableKind kind);
    // "Eksportuj przebiegi do COMTRADE…" on a samples column of the measurements; row: the
    // current record.
    void waveformExportRequested(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void attach();
    void detach();
    void showReadFailure();
    QString currentColumn() const;
    // The column a menu item marks: the one whose title the menu was opened on, else the
    // current cell's.
    QString menuColumn(const QString& title) const;
    bool onSamplesColumn() const;
    int currentRow() const;
    void addChartItems(QMenu* menu, const QString& title);
    void addPrintItems(QMenu* menu, const QString& title);
    void addPhaseMenu(QMenu* menu);
    void onTitleClicked(int column);
    // A selection already full says so and stays as it is.
    void toggleChart(const QString& column, bool fromTitle = false);
    void togglePrint(const QString& column);
    void reportCurrentCell();
    // Asks for a moment and jumps to it.
    void askJump();

    download::TableKind m_kind;
    BrowseState& m_state;
    link::Prompter& m_prompter;
    QAction* m_conditionFilter;
    QLabel* m_failure;
    FrozenTableView* m_grid;
    TableCellDelegate* m_delegate;
};

} // namespace kapstat::browse
