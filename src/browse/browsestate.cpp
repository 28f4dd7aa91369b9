/*
 * Holds the open measurement database for the browsing windows and replaces it as a whole. open()
 * reads the selection file, settings and norm into locals and opens each existing table into a
 * fresh Tables before calling close(), so a failure returns its message and leaves the old
 * database in place; only then are the configuration, phase items, filter and models set and
 * opened() emitted. Filter changes go through applyFilter, which pushes filter(), that is m_filter
 * together with the phase checks, into the RMS and harmonics models. Chart and print toggles check
 * the column and the records, switch the selection to the toggled table, and for harmonics disable
 * the phase item of a charted phase.
 */
#include "browse/browsestate.h"

#include "common/datetimetext.h"
#include "config/configurationmodel.h"
#include "config/settingsfile.h"
#include "download/downloadlayout.h"

#include <QCoreApplication>
#include <QFile>

namespace kapstat::browse {

namespace {

using download::DownloadLayout;
using download::TableKind;

// slotOf uses the enum value as an index into the three-slot arrays, so each kind listed here must
// have a value from 0 to 2.
constexpr std::array<TableKind, 3> Kinds{TableKind::Rms, TableKind::Harm, TableKind::Events};

// "yyyy-MM-dd hh:mm:ss" as stored → "dd-MM-yy hh:mm:ss".
// The phase menu item (0..2) of a harmonics record's phase text "L1".."L3"; -1 for any other.
int phaseItemOf(const QString& phase)
{
    // E.g. "L2" gives digit 2 and item 1; a non-digit after "L" gives digitValue -1 and so -2, and
    // "L4" gives 3, both of which the range check turns into -1.
    const int item =
        phase.size() == 2 && phase.startsWith(QLatin1Char('L')) ? phase.at(1).digitValue() - 1 : -1;
    return item >= 0 && item < 3 ? item : -1;
}

int slotOf(TableKind kind)
{
    return static_cast<int>(kind);
}

} // namespace

struct BrowseState::Tables
{
    std::array<std::unique_ptr<BrowseTable>, 3> tables;
    // Declared after the tables, so they go first: each reads its table.
    std::array<std::unique_ptr<PagedTableModel>, 3> models;
};

// m_tables starts as an empty Tables, so table() and model() return null until a database is
// opened.
BrowseState::BrowseState(config::ConfigurationModel& configuration, QObject* parent)
    : QObject(parent), m_configuration(configuration), m_tables(std::make_unique<Tables>())
{
}

BrowseState::~BrowseState() = default;

QString BrowseState::chartFullMessage()
{
    return tr("Można wybrać maksymalnie 4 wielkosci!");
}

QString BrowseState::printFullMessage()
{
    return tr("Można wybrać maksymalnie 6 wielkosci!");
}

std::optional<QString> BrowseState::open(const QString& selectionFile)
{
    // Both selections are cleared before anything is read, so they are empty whatever the outcome.
    clearChartSelection();
    clearPrintSelection();
    QString error;
    const auto selection = SelectionFile::read(selectionFile, &error);
    if (!selection)
        return error;
    const QString base = selection->databaseBase();
    // Everything is read and checked before the open database is touched: a damaged file leaves
    // it, and the configuration, as they were.
    config::ConfigurationModel loaded;
    // The settings are loaded into a local model first; a problem is returned as the message.
    if (auto problem = config::SettingsFile::load(loaded, base + DownloadLayout::settingsSuffix()))
        return problem;
    const auto norm = NormParameterSet::from(loaded.configuration(), &error,
                                             base + DownloadLayout::settingsSuffix());
    if (!norm)
        return error;
    auto tables = std::make_unique<Tables>();
    QStringList files{selectionFile, base + DownloadLayout::settingsSuffix()};
    // A table file that does not exist is skipped, but one that exists and fails to open ends the
    // open with its error.
    for (TableKind kind : Kinds) {
        const QString path = base + DownloadLayout::tableSuffix(kind);
        if (!QFile::exists(path))
            continue;
        auto& table = tables->tables[slotOf(kind)];
        // A table the windows index on a worker thread is counted there too.
        table = BrowseTable::open(kind, path, &error, m_backgroundRows);
        if (!table)
            return error;
        files << path;
    }
    // files starts with the selection and settings files, so a size of 2 means no table file
    // existed.
    if (files.size() == 2)
        return tr("Zbiór pomiarów %1 nie zawiera żadnej tabeli pomiarów.").arg(selectionFile);

    close();
    // Loads the same settings again into the shared configuration; they already loaded into
    // `loaded`, so the result is not checked.
    config::SettingsFile::load(m_configuration, base + DownloadLayout::settingsSuffix());
    m_selection = *selection;
    m_databaseFiles.guard(files);
    m_system = loaded.configuration().measuringSystem;
    m_normTest = loaded.configuration().normMode();
    m_defaultNorm = loaded.configuration().isDefaultNorm();
    m_norm = *norm;
    m_chart.setSystem(m_system);
    // The phase items must be set before the models are made, because filter() reads m_phases.
    setUpPhaseItems();
    m_filter = RecordFilter{};
    m_tables = std::move(tables);
    // Models are made only for the tables that were opened, each starting from the current filter.
    for (TableKind kind : Kinds)
        if (BrowseTable* table = this->table(kind))
            m_tables->models[slotOf(kind)] =
                std::make_unique<PagedTableModel>(*table, filter(), nullptr, m_backgroundRows);
    // Needs m_tables to be in place, because it reads the RMS table through table().
    readRmsBounds();
    m_open = true;
    Q_EMIT opened();
    return std::nullopt;
}

void BrowseState::close()
{
    // Closing when nothing is open does nothing and emits no signals.
    if (!m_open)
        return;
    Q_EMIT aboutToClose();
    // Replacing Tables destroys the old models before the old tables.
    m_tables = std::make_unique<Tables>();
    m_databaseFiles.clear();
    // Only the computing day is dropped here; the condition filter is reset by the next open().
    m_filter.dayStart.reset();
    m_open = false;
    Q_EMIT closed();
}

QString BrowseState::settingsFile() const
{
    return m_selection.databaseBase() + DownloadLayout::settingsSuffix();
}

std::optional<QString> BrowseState::checkTables() const
{
    for (TableKind kind : Kinds)
        if (BrowseTable* table = this->table(kind))
            if (auto damage = table->damage())
                return damage;
    return std::nullopt;
}

double BrowseState::nominalVoltage() const
{
    // m_unStation is 1-based, so station 2 reads stations[1].un; any station outside
    // 1..StationCount gives 0.
    return m_unStation >= 1 && m_unStation <= config::StationCount
               ? m_norm.stations[m_unStation - 1].un
               : 0;
}

BrowseTable* BrowseState::table(TableKind kind) const
{
    // Null for a kind whose file was missing, or when nothing is open.
    return m_tables->tables[slotOf(kind)].get();
}

void BrowseState::indexInBackgroundFrom(qint64 rows)
{
    // Kept for tables opened later and passed on to the current models.
    m_backgroundRows = rows;
    for (TableKind kind : Kinds)
        if (PagedTableModel* model = this->model(kind))
            model->setBackgroundRows(rows);
}

PagedTableModel* BrowseState::model(TableKind kind) const
{
    return m_tables->models[slotOf(kind)].get();
}

RecordFilter BrowseState::filter() const
{
    // phaseShown is derived from the phase items on each call, so m_filter never stores it.
    RecordFilter filter = m_filter;
    for (int phase = 0; phase < 3; ++phase)
        filter.phaseShown[phase] = m_phases[phase].checked;
    return filter;
}

void BrowseState::setConditionFilter(bool on)
{
    m_filter.conditionOnly = on;
    applyFilter();
}

void BrowseState::togglePhase(int phase)
{
    // A disabled item, such as the phase of a charted harmonic, cannot be toggled.
    if (phase < 0 || phase > 2 || !m_phases[phase].enabled)
        return;
    m_phases[phase].checked = !m_phases[phase].checked;
    Q_EMIT phaseItemsChanged();
    applyFilter();
}

void BrowseState::checkEnabledPhaseItems()
{
    for (PhaseItem& item : m_phases)
        if (item.enabled)
            item.checked = true;
    Q_EMIT phaseItemsChanged();
    applyFilter();
}

void BrowseState::setComputingDay(std::optional<QDateTime> dayStart)
{
    m_filter.dayStart = dayStart;
    applyFilter();
}

void BrowseState::applyFilter()
{
    // The events model is never refiltered.
    for (TableKind kind : {TableKind::Rms, TableKind::Harm})
        if (PagedTableModel* model = this->model(kind))
            model->setFilter(filter());
    Q_EMIT filterChanged();
}

void BrowseState::setUpPhaseItems()
{
    // Phases up to the system's phase count are enabled and checked and the rest are neither, e.g.
    // a count of 1 leaves only L1.
    const int phases = device::phaseCount(m_system);
    for (int phase = 0; phase < 3; ++phase)
        m_phases[phase] = {phase < phases, phase < phases};
    Q_EMIT phaseItemsChanged();
}

void BrowseState::readRmsBounds()
{
    BrowseTable* rms = table(TableKind::Rms);
    if (!rms)
        return;
    const auto last = rms->lastRow({});
    const auto first = rms->firstRow({});
    const int timeColumn = rms->columnIndex(QStringLiteral("DiC"));
    m_lastMeasurement =
        last ? shownMeasurementTime(last->values[timeColumn].toString()) : QString();
    m_firstMeasurement =
        first ? shownMeasurementTime(first->values[timeColumn].toString()) : QString();
    // The nominal voltage's station is taken from the first RMS row.
    if (first)
        m_unStation = static_cast<int>(first->key.station);
}

QString BrowseState::shownMeasurementTime(const QString& stored)
{
    const QDateTime moment = common::DateTimeText::parseDateTime(stored);
    // Stored text that does not parse gives an empty string.
    return moment.isValid() ? moment.toString(QStringLiteral("dd-MM-yy hh:mm:ss")) : QString();
}

bool BrowseState::isLeading(TableKind kind, const QString& column) const
{
    return leadingFields(kind).contains(column);
}

bool BrowseState::hasRecords(TableKind kind) const
{
    const PagedTableModel* model = this->model(kind);
    return model && model->rowCount() > 0;
}

ToggleOutcome BrowseState::toggleChart(TableKind kind, int row, const QString& column,
                                       bool fromTitle)
{
    ToggleOutcome outcome = ToggleOutcome::Ignored;
    if (kind == TableKind::Rms)
        outcome = toggleRmsChart(row, column, fromTitle);
    else if (kind == TableKind::Harm)
        outcome = toggleHarmonicsChart(row, column);
    if (outcome == ToggleOutcome::Added || outcome == ToggleOutcome::Removed)
        Q_EMIT chartSelectionChanged();
    return outcome;
}

ToggleOutcome BrowseState::toggleRmsChart(int /*row*/, const QString& column, bool fromTitle)
{
    if (isLeading(TableKind::Rms, column))
        return ToggleOutcome::Ignored;
    // A toggle from a cell needs records and skips the Probki columns; a toggle from a column
    // title is accepted even without records.
    if (!fromTitle && (!hasRecords(TableKind::Rms) || column.startsWith(QLatin1String("Probki"))))
        return ToggleOutcome::Ignored;
    // RMS entries all use the RmsPhase marker, so each column appears at most once.
    if (m_chart.contains(column, ChartSelection::RmsPhase)) {
        m_chart.remove(column, ChartSelection::RmsPhase);
        return ToggleOutcome::Removed;
    }
    return addToChart(TableKind::Rms, column, ChartSelection::RmsPhase);
}

ToggleOutcome BrowseState::toggleHarmonicsChart(int row, const QString& column)
{
    if (!hasRecords(TableKind::Harm) || isLeading(TableKind::Harm, column) ||
        column == QLatin1String("BUL1"))
        return ToggleOutcome::Ignored;
    // The phase comes from the current row, so the same column in two phases makes two separate
    // entries.
    const QString phase = model(TableKind::Harm)->value(row, QStringLiteral("Faza")).toString();
    const int item = phaseItemOf(phase);
    if (m_chart.contains(column, phase)) {
        m_chart.remove(column, phase);
        if (item >= 0)
            m_phases[item].enabled = true;
        Q_EMIT phaseItemsChanged();
        return ToggleOutcome::Removed;
    }
    const ToggleOutcome outcome = addToChart(TableKind::Harm, column, phase);
    // A Full outcome leaves the phase item as it was.
    if (outcome == ToggleOutcome::Added && item >= 0) {
        // A charted phase cannot be hidden.
        m_phases[item].enabled = false;
        Q_EMIT phaseItemsChanged();
    }
    return outcome;
}

ToggleOutcome BrowseState::addToChart(TableKind kind, const QString& column, const QString& phase)
{
    // Charting a column from the other table first clears the chart, which also re-enables the
    // phase items.
    if (m_chart.table() != kind) {
        clearChartSelection();
        m_chart.setTable(kind);
    }
    return m_chart.add(column, phase) ? ToggleOutcome::Added : ToggleOutcome::Full;
}

ToggleOutcome BrowseState::togglePrint(TableKind kind, int /*row*/, const QString& column)
{
    // Event columns can be printed without records.
    const bool needsRecords = kind != TableKind::Events;
    const bool excluded = kind == TableKind::Rms    ? column.startsWith(QLatin1String("Probki"))
                          : kind == TableKind::Harm ? column == QLatin1String("BUL1")
                                                    : false;
    if (isLeading(kind, column) || excluded || (needsRecords && !hasRecords(kind)))
        return ToggleOutcome::Ignored;
    // Starts as Removed because the first branch only removes.
    ToggleOutcome outcome = ToggleOutcome::Removed;
    if (m_print.contains(column))
        m_print.remove(column);
    else {
        if (m_print.source() != kind) {
            m_print.clear();
            m_print.setSource(kind);
        }
        outcome = m_print.add(column) ? ToggleOutcome::Added : ToggleOutcome::Full;
    }
    // Emitted even when the selection was full and nothing changed.
    Q_EMIT printSelectionChanged();
    return outcome;
}

void BrowseState::clearChartSelection()
{
    // clear() returns the phases of the removed entries; any phase that is not L1..L3, such as the
    // RMS marker, leaves the items untouched.
    for (const QString& phase : m_chart.clear()) {
        if (const int item = phaseItemOf(phase); item >= 0)
            m_phases[item].enabled = true;
    }
    Q_EMIT phaseItemsChanged();
    Q_EMIT chartSelectionChanged();
}

void BrowseState::clearPrintSelection()
{
    m_print.clear();
    Q_EMIT printSelectionChanged();
}

} // namespace kapstat::browse
