/*
 * Hosts one table of the open database in a grid with a frozen part and ties it to the shared
 * BrowseState. The window is built once. BrowseState's opened signal attaches that kind's model
 * and shows the window; aboutToClose detaches and hides it; closing the window closes the state.
 * Title clicks, context-menu items and the Ctrl+G jump become calls on BrowseState, or signals for
 * the current cell and exports, and a full selection is reported through the prompter. Chart and
 * print selection changes repaint the grid, so the delegate's shading and bold columns follow
 * them.
 */
#include "browse/tablewindow.h"

#include "browse/browsestate.h"
#include "browse/cellstyle.h"
#include "browse/frozentableview.h"
#include "browse/gridheader.h"
#include "browse/jumptotimedialog.h"
#include "browse/tablecelldelegate.h"
#include "common/datetimetext.h"
#include "link/prompter.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace kapstat::browse {

using download::TableKind;

TableWindow::TableWindow(TableKind kind, BrowseState& state, link::Prompter& prompter,
                         QAction* conditionFilter, QWidget* parent)
    : QWidget(parent, Qt::Window), m_kind(kind), m_state(state), m_prompter(prompter),
      m_conditionFilter(conditionFilter), m_failure(new QLabel(this)),
      m_grid(new FrozenTableView(this)), m_delegate(new TableCellDelegate(kind, state, this))
{
    setWindowTitle(titleOf(kind));
    resize(900, 460);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setColumnsResizable(kind != TableKind::Harm);
    // The lambda reads the attached model and print selection at each call, so bold titles follow
    // the current ones; with no model no title is bold.
    m_grid->titles()->setBoldSection([this](int column) {
        const PagedTableModel* model = m_grid->model();
        return model && isPrintColumn(m_kind, model->column(column).name, m_state.printSelection());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_failure->setWordWrap(true);
    m_failure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_failure->setStyleSheet(QStringLiteral("QLabel { color: #a00000; padding: 6px; }"));
    // Stays hidden until showReadFailure finds a message.
    m_failure->hide();
    layout->addWidget(m_failure);
    layout->addWidget(m_grid);

    // Records are many: a moment reaches one faster than scrolling does.
    auto* jump = new QAction(tr("Przejdź do czasu…"), this);
    jump->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // The shortcut works wherever the focus is inside this window, not only in the grid.
    jump->setShortcutContext(Qt::WindowShortcut);
    connect(jump, &QAction::triggered, this, &TableWindow::askJump);
    addAction(jump);

    connect(m_grid, &FrozenTableView::titleClicked, this, &TableWindow::onTitleClicked);
    connect(m_grid, &FrozenTableView::currentChanged, this, &TableWindow::reportCurrentCell);
    connect(&m_state, &BrowseState::opened, this, &TableWindow::attach);
    connect(&m_state, &BrowseState::aboutToClose, this, &TableWindow::detach);
    // Either selection change may alter the shading or boldness of any cell, so both repaint the
    // whole grid.
    for (auto changed : {&BrowseState::chartSelectionChanged, &BrowseState::printSelectionChanged})
        connect(&m_state, changed, m_grid, &FrozenTableView::repaint);
}

QString TableWindow::titleOf(TableKind kind)
{
    switch (kind) {
    case TableKind::Rms:
        return tr("Wyniki pomiarów");
    case TableKind::Harm:
        return tr("Wyniki pomiarów odkształceń");
    case TableKind::Events:
        break;
    }
    // Events, and any value outside the three kinds, get the events title.
    return tr("Przerwy i przepięcia");
}

void TableWindow::attach()
{
    // With no model for this kind the grid is left empty and the window is not shown.
    PagedTableModel* model = m_state.model(m_kind);
    m_grid->setModel(model);
    if (!model)
        return;
    // A filter indexed on a worker thread: the rows of the one before stay until it is done.
    auto showIndexing = [this](bool indexing) {
        if (indexing)
            m_grid->setCursor(Qt::BusyCursor);
        else
            m_grid->unsetCursor();
    };
    // The cursor follows later indexing changes; the call just after covers a model that is
    // already indexing when attached.
    connect(model, &PagedTableModel::indexingChanged, m_grid, showIndexing);
    showIndexing(model->isIndexing());
    // A table counted on a worker thread may turn out damaged after it is shown.
    connect(model, &QAbstractItemModel::modelReset, m_failure, [this] { showReadFailure(); });
    showReadFailure();
    // A current cell is set only when there are rows. It is set before show(), so
    // reportCurrentCell, which requires visibility, emits for it only if the window was already
    // shown.
    if (model->rowCount() > 0)
        m_grid->setCurrentIndex(model->index(0, 0));
    show();
}

void TableWindow::detach()
{
    // Dropping the model here leaves the grid holding no pointer to it once the state closes.
    m_grid->setModel(nullptr);
    m_failure->hide();
    hide();
}

// Text and visibility both follow readFailure; with no model the note is cleared and hidden.
void TableWindow::showReadFailure()
{
    const PagedTableModel* model = m_grid->model();
    const std::optional<QString> failure = model ? model->readFailure() : std::nullopt;
    m_failure->setText(failure.value_or(QString()));
    m_failure->setVisible(failure.has_value());
}

void TableWindow::showEvent(QShowEvent* event)
{
    // The chart is chosen afresh whenever the measurements are shown.
    if (m_kind == TableKind::Rms && !event->spontaneous())
        m_state.clearChartSelection();
    QWidget::showEvent(event);
}

void TableWindow::closeEvent(QCloseEvent* event)
{
    // Closing the state emits aboutToClose, whose detach hides this and every other connected
    // table window.
    event->accept();
    m_state.close();
}

QString TableWindow::menuColumn(const QString& title) const
{
    return title.isEmpty() ? currentColumn() : title;
}

int TableWindow::currentRow() const
{
    // -1 when there is no current cell.
    return m_grid->currentIndex().row();
}

QString TableWindow::currentColumn() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() && m_grid->model() ? m_grid->model()->column(index.column()).name
                                              : QString();
}

bool TableWindow::onSamplesColumn() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() && m_grid->model() &&
           m_grid->model()->column(index.column()).type == DisplayType::Samples;
}

void TableWindow::reportCurrentCell()
{
    // The events table never drives the preview, and a hidden window reports nothing.
    if (isVisible() && m_kind != TableKind::Events && m_grid->currentIndex().isValid())
        Q_EMIT currentCellChanged(m_kind, currentRow(), currentColumn());
}

bool TableWindow::jumpTo(const QDateTime& moment)
{
    const PagedTableModel* model = m_grid->model();
    if (!model)
        return false;
    // nullopt when no record is at or after the moment.
    const auto row = model->firstRowFrom(moment);
    if (!row) {
        m_prompter.ask(tr("Brak rekordów od %1.").arg(common::DateTimeText::dateTime(moment)), -1,
                       link::PromptButton::Close);
        return false;
    }
    // Keeps the current column, or column 0 when there is none (column() is -1).
    m_grid->setCurrentIndex(model->index(*row, std::max(0, m_grid->currentIndex().column())));
    return true;
}

void TableWindow::askJump()
{
    PagedTableModel* model = m_grid->model();
    if (!model)
        return;
    // First and last record times under the current filter; with none there is nothing to jump
    // between, so no dialog opens.
    const auto times = model->table().recordTimes(model->filter());
    if (!times)
        return;
    // The dialog starts at the current record's DiC time when it parses, else at the first
    // record's time.
    const QString current = model->value(currentRow(), QStringLiteral("DiC")).toString();
    const QDateTime shown = common::DateTimeText::parseDateTime(current);
    JumpToTimeDialog dialog(shown.isValid() ? shown : times->first, times->first, times->last,
                            this);
    if (dialog.exec() == QDialog::Accepted)
        jumpTo(dialog.moment());
}

void TableWindow::onTitleClicked(int column)
{
    // Only the measurements table charts by its titles.
    if (m_kind != TableKind::Rms || !m_grid->model())
        return;
    // fromTitle true passes on to the state that the click came from a column title.
    toggleChart(m_grid->model()->column(column).name, true);
}

void TableWindow::toggleChart(const QString& column, bool fromTitle)
{
    // Only a full selection needs a message; any other outcome is shown by the repaint.
    if (m_state.toggleChart(m_kind, currentRow(), column, fromTitle) == ToggleOutcome::Full)
        m_prompter.ask(BrowseState::chartFullMessage(), -1, link::PromptButton::Close);
}

void TableWindow::togglePrint(const QString& column)
{
    if (m_state.togglePrint(m_kind, currentRow(), column) == ToggleOutcome::Full)
        m_prompter.ask(BrowseState::printFullMessage(), -1, link::PromptButton::Close);
}

void TableWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_grid->model())
        return;
    QMenu* menu = buildContextMenu(event->globalPos());
    // exec blocks until the menu closes; deleteLater then frees it, since otherwise each menu,
    // parented to the window, would live as long as the window.
    menu->exec(event->globalPos());
    menu->deleteLater();
}

QMenu* TableWindow::buildContextMenu(std::optional<QPoint> globalPosition)
{
    // A position on a title gives that column. Without a position, or off the titles, titleColumn
    // is empty, and menuColumn falls back to the current cell.
    const int title = globalPosition ? m_grid->titleAt(*globalPosition) : -1;
    const QString titleColumn = title >= 0 ? m_grid->model()->column(title).name : QString();
    auto* menu = new QMenu(this);
    // Sections: phases only for harmonics, chart items for all but events, print items and PRN
    // export always, COMTRADE only for RMS on a samples column.
    if (m_kind == TableKind::Harm) {
        addPhaseMenu(menu);
        menu->addSeparator();
    }
    if (m_kind != TableKind::Events) {
        addChartItems(menu, titleColumn);
        menu->addSeparator();
    }
    addPrintItems(menu, titleColumn);
    menu->addSeparator();
    QAction* exportItem = menu->addAction(tr("Eksport do pliku PRN..."));
    connect(exportItem, &QAction::triggered, this, [this] { Q_EMIT exportRequested(m_kind); });
    if (m_kind == TableKind::Rms && onSamplesColumn())
        connect(menu->addAction(tr("Eksportuj przebiegi do COMTRADE…")), &QAction::triggered, this,
                [this] { Q_EMIT waveformExportRequested(currentRow()); });
    // The main window's own action is added, so its checked state and handler are shared, not
    // copied.
    if (m_kind != TableKind::Events && m_conditionFilter)
        menu->addAction(m_conditionFilter);
    return menu;
}

void TableWindow::addPhaseMenu(QMenu* menu)
{
    QMenu* phases = menu->addMenu(tr("Pokaz fazy"));
    // Phases 0..2 are labelled L1..L3; their checked and enabled states are read when the menu is
    // built.
    for (int phase = 0; phase < 3; ++phase) {
        QAction* item = phases->addAction(QStringLiteral("L%1").arg(phase + 1));
        item->setCheckable(true);
        item->setChecked(m_state.phaseItem(phase).checked);
        item->setEnabled(m_state.phaseItem(phase).enabled);
        connect(item, &QAction::triggered, this, [this, phase] { m_state.togglePhase(phase); });
    }
}

void TableWindow::addChartItems(QMenu* menu, const QString& title)
{
    // title is captured by value, so the item marks the column the menu was opened on even after
    // the current cell moves.
    connect(menu->addAction(tr("Zaznaczenie do wykresu")), &QAction::triggered, this,
            [this, title] { toggleChart(menuColumn(title)); });
    connect(menu->addAction(tr("Usuń wszystkie zaznaczenia do wykresu")), &QAction::triggered, this,
            [this] { m_state.clearChartSelection(); });
}

void TableWindow::addPrintItems(QMenu* menu, const QString& title)
{
    connect(menu->addAction(tr("Zaznaczenie do wydruku")), &QAction::triggered, this,
            [this, title] { togglePrint(menuColumn(title)); });
    connect(menu->addAction(tr("Usuń wszystkie zaznaczenia do wydruku")), &QAction::triggered, this,
            [this] { m_state.clearPrintSelection(); });
}

} // namespace kapstat::browse
