/*
 * Builds a measurement database in norm mode for tests. The constructor sets the norm defaults and
 * creates the RMS, harmonics and events tables with the columns of the measuring system. Each add
 * method appends rows numbered from that table's own counter, and the same number fixes the row's
 * timestamp. skipPeriods advances all three counters to leave a gap. write stores the header and
 * closes the tables; finish also opens the selection file in the held BrowseState, and alter edits
 * a table after it is written.
 */
#include "normdatabase.h"

#include "config/selectionentries.h"
#include "download/sqlitedatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kapstat::fixtures {

using download::TableKind;

namespace {

// Columns come in mean, minimum, maximum triples per phase: 3 for single phase, 9 for star. Delta
// has 7, because its third voltage keeps only the mean. The star case and any value outside the
// switch both reach the list after it.
QStringList voltageColumns(device::MeasuringSystem system)
{
    switch (system) {
    case device::MeasuringSystem::SinglePhase:
        return {"Usr", "Umin", "Umax"};
    case device::MeasuringSystem::Delta:
        return {"U31sr", "U31min", "U31max", "U23sr", "U23min", "U23max", "U12sr"};
    case device::MeasuringSystem::Star:
        break;
    }
    return {"UL1sr", "UL1min", "UL1max", "UL2sr", "UL2min", "UL2max", "UL3sr", "UL3min", "UL3max"};
}

// Gives 25 columns: THD, unbalance, then UH2sr to UH24sr.
QStringList harmonicColumns()
{
    QStringList columns{"THDUsr", "U1U2sr"};
    for (int order = 2; order <= 24; ++order)
        columns << QStringLiteral("UH%1sr").arg(order);
    return columns;
}

QStringList eventColumns()
{
    QStringList columns;
    // Gives four columns per phase, grouped by phase, for 12 in all.
    for (int k = 1; k <= 3; ++k)
        columns << QStringLiteral("Czas_PL%1").arg(k) << QStringLiteral("Ilosc_uPL%1").arg(k)
                << QStringLiteral("Czas_PrzepL%1").arg(k) << QStringLiteral("Max_PrzepL%1").arg(k);
    return columns;
}

QDateTime momentOf(int index)
{
    // Each index step adds 600 seconds, so index 3 lies 1800 s after index 0.
    return at(2026, 3, 1).addSecs(qint64(index) * 600);
}

QString suffixOf(TableKind kind)
{
    // Any kind other than Rms or Harm maps to the events suffix.
    return kind == TableKind::Rms    ? QStringLiteral(".db")
           : kind == TableKind::Harm ? QStringLiteral(".HARM.db")
                                     : QStringLiteral(".PRZE.db");
}

} // namespace

NormDatabase::NormDatabase(device::MeasuringSystem system, const QString& name)
    : m_system(system), m_db(name)
{
    m_configuration.measuringSystem = system;
    m_configuration.resetNormDefaults();
    m_configuration.selection[config::entries::NormMode] = true;
    // The Rms table puts fsr ahead of the voltage columns, matching the fsr field that addRms
    // fills.
    m_db.createTable(TableKind::Rms, QStringList{"fsr"} + voltageColumns(system));
    m_db.createTable(TableKind::Harm, harmonicColumns());
    m_db.createTable(TableKind::Events, eventColumns());
}

void NormDatabase::addRms(const RmsValues& values, int count)
{
    const QStringList columns = voltageColumns(m_system);
    for (int i = 0; i < count; ++i) {
        // The counter is incremented before use, so Nr starts at 1 and DiC uses the same number;
        // after skipPeriods(300) the next record is 301.
        QVariantMap row{{"Nr", ++m_rmsCount},
                        {"NrSt", values.station},
                        {"DiC", momentOf(m_rmsCount)},
                        {"War", values.conditions},
                        {"fsr", values.f}};
        // Column c*3 takes mean[c], and the next two take minimum[c] and maximum[c] only if both
        // exist. For delta's 7 columns, c=2 writes U12sr alone, since 8 is not below 7. For a
        // single phase only c=0 runs.
        for (int c = 0; c * 3 < columns.size(); ++c) {
            row[columns[c * 3]] = values.mean[c];
            if (c * 3 + 2 < columns.size()) {
                row[columns[c * 3 + 1]] = values.minimum[c];
                row[columns[c * 3 + 2]] = values.maximum[c];
            }
        }
        m_db.append(TableKind::Rms, row);
    }
}

void NormDatabase::addHarmonics(const HarmonicValues& values, int count)
{
    for (int i = 0; i < count; ++i) {
        // The station is fixed at 1 here, unlike addRms.
        QVariantMap row{{"Nr", ++m_harmonicsCount},
                        {"NrSt", 1},
                        {"DiC", momentOf(m_harmonicsCount)},
                        {"War", values.conditions},
                        {"Faza", values.phase},
                        {"THDUsr", values.thd},
                        {"U1U2sr", values.unbalance}};
        // Every order gets the same value.
        for (int order = 2; order <= 24; ++order)
            row[QStringLiteral("UH%1sr").arg(order)] = values.harmonic;
        m_db.append(TableKind::Harm, row);
    }
}

void NormDatabase::addHarmonicsOfAllPhases(int count)
{
    // Each of the count rounds adds L1..Ln in turn, and each record takes its own number, so the
    // phases of one round lie 10 minutes apart.
    for (int i = 0; i < count; ++i)
        for (int p = 1; p <= device::phaseCount(m_system); ++p)
            addHarmonics({QStringLiteral("L%1").arg(p)});
}

void NormDatabase::addEvent(const EventValues& values)
{
    QVariantMap row{{"Nr", ++m_eventCount}, {"NrSt", 1}, {"DiC", momentOf(m_eventCount)}};
    for (int k = 0; k < 3; ++k) {
        const QString phase = QString::number(k + 1);
        // A nullopt duration leaves Czas_PL unset, so the field stays empty.
        if (values.duration[k])
            row[QStringLiteral("Czas_PL") + phase] = *values.duration[k];
        row[QStringLiteral("Ilosc_uPL") + phase] = values.micro[k];
        row[QStringLiteral("Czas_PrzepL") + phase] = values.transientTime[k];
        row[QStringLiteral("Max_PrzepL") + phase] = values.amplitude[k];
    }
    m_db.append(TableKind::Events, row);
}

void NormDatabase::skipPeriods(int count)
{
    m_rmsCount += count;
    m_harmonicsCount += count;
    m_eventCount += count;
}

void NormDatabase::dropTable(TableKind kind)
{
    // Closes the tables before the file is removed.
    m_db.closeTables();
    QFile::remove(m_db.base() + suffixOf(kind));
}

void NormDatabase::write()
{
    // The header is written while the tables are still open.
    m_db.writeHeader(m_configuration);
    m_db.closeTables();
}

void NormDatabase::alter(TableKind kind, const QString& sql)
{
    download::SqliteDatabase table;
    ASSERT_TRUE(table.open(tablePath(kind), false));
    ASSERT_TRUE(table.exec(sql)) << table.errorText().toStdString();
}

QString NormDatabase::tablePath(TableKind kind) const
{
    return m_db.base() + suffixOf(kind);
}

// finish depends on write having produced the selection file. An empty problem means the open
// succeeded, and the returned reference lives as long as this object.
browse::BrowseState& NormDatabase::finish()
{
    write();
    const auto problem = m_state.open(m_db.selectionFile());
    EXPECT_FALSE(problem) << problem.value_or(QString()).toStdString();
    return m_state;
}

// Records of every kind the report counts: frequencies off either band, dips, interruptions and
// over-voltages in different columns, harmonics and THD over their limits, and events.
void fillVaried(NormDatabase& db, int phases, int goodRecords)
{
    // Gives goodRecords plus 20 RMS records: 5 at 49 Hz, 1 at 46.5 Hz, 6 dips, 3 interruptions, 4
    // over-voltages and 1 low third mean.
    db.addRms({}, goodRecords);
    RmsValues narrowOff;
    narrowOff.f = 49;
    db.addRms(narrowOff, 5);
    RmsValues bothOff;
    bothOff.f = 46.5;
    db.addRms(bothOff, 1);
    RmsValues dip;
    dip.mean[0] = 200;
    dip.minimum[0] = 180;
    db.addRms(dip, 6);
    RmsValues interruption;
    interruption.mean[0] = 1;
    interruption.minimum[0] = 0;
    db.addRms(interruption, 3);
    RmsValues over;
    over.mean[1] = 260;
    over.maximum[1] = 270;
    over.maximum[2] = 300;
    db.addRms(over, 4);
    RmsValues third;
    third.mean[2] = 200;
    db.addRms(third, 1);
    for (int p = 1; p <= phases; ++p) {
        const QString phase = QStringLiteral("L%1").arg(p);
        db.addHarmonics({phase}, 110);
        // The fields are phase, THD, harmonic and unbalance: L1 gets THD 9, L2 gets harmonics of
        // 7, and every phase gets unbalance 3.
        db.addHarmonics({phase, p == 1 ? 9.0 : 1.0, p == 2 ? 7.0 : 0.1, 3}, 10);
    }
    // The fields are duration, micro, transient time and amplitude per phase; phase 3 has no
    // duration here and phase 2 has none in the next event.
    db.addEvent({{200, 5, std::nullopt}, {59000, 3, 1}, {2.5, 0, 4}, {650, 999, 10}});
    db.addEvent({{179, std::nullopt, 7}, {2000, 4, 1}, {0, 1.5, 4}, {1234, 20, 10}});
}

} // namespace kapstat::fixtures
