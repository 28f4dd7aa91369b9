#include "cli/databasesession.h"

#include "cli/archivecommand.h"
#include "cli/campaigncommand.h"
#include "cli/clioptions.h"
#include "cli/clitext.h"
#include "cli/exportcommand.h"
#include "cli/printcommand.h"
#include "cli/reportcommand.h"
#include "common/decimaltext.h"

#include <map>
#include <utility>

namespace kapstat::cli {

namespace {

using download::TableKind;

QString number(double value)
{
    return common::DecimalText::shownGeneral(value);
}

QList<std::pair<QString, QString>> normRows(const browse::NormParameterSet& norm)
{
    QList<std::pair<QString, QString>> rows{
        {CliText::tr("Okres zapisu rekordu [s]:"), number(norm.recordPeriodSeconds)},
        {CliText::tr("Czas uśredniania [min]:"), number(norm.averagingMinutes)},
        {CliText::tr("Częstotliwość, pasmo 1, minus [%]:"), number(norm.freqBand1Minus)},
        {CliText::tr("Częstotliwość, pasmo 1, plus [%]:"), number(norm.freqBand1Plus)},
        {CliText::tr("Częstotliwość, pasmo 1, udział [%]:"), number(norm.freqBand1Share)},
        {CliText::tr("Częstotliwość, pasmo 2, minus [%]:"), number(norm.freqBand2Minus)},
        {CliText::tr("Częstotliwość, pasmo 2, plus [%]:"), number(norm.freqBand2Plus)},
        {CliText::tr("Częstotliwość, pasmo 2, udział [%]:"), number(norm.freqBand2Share)},
        {CliText::tr("Tolerancja napięcia, minus [% Un]:"), number(norm.voltageMinus)},
        {CliText::tr("Tolerancja napięcia, plus [% Un]:"), number(norm.voltagePlus)},
        {CliText::tr("Tolerancja napięcia, udział [%]:"), number(norm.voltageShare)},
        {CliText::tr("Asymetria, granica [% U1]:"), number(norm.unbalanceLimit)},
        {CliText::tr("Asymetria, udział [%]:"), number(norm.unbalanceShare)},
        {CliText::tr("Harmoniczne, udział [%]:"), number(norm.harmonicShare)},
    };
    for (int order = 2; order <= 24; ++order)
        rows.append({CliText::tr("Harmoniczna %1, granica [% H1]:").arg(order),
                     number(norm.harmonicLimit[order])});
    rows.append({CliText::tr("THD, granica [%]:"), number(norm.thdLimit)});
    rows.append({CliText::tr("Próg przerwy [% Un]:"), number(norm.interruptionThreshold)});
    rows.append({CliText::tr("Próg długiej przerwy [s]:"), number(norm.longInterruption)});
    rows.append({CliText::tr("Próg przepięcia [% Un]:"), number(norm.overvoltageThreshold)});
    for (int s = 0; s < config::StationCount; ++s) {
        const browse::StationRatios& station = norm.stations[s];
        const QString prefix = CliText::tr("Stacja %1, ").arg(s + 1);
        rows.append({prefix + CliText::tr("Un [V]:"), number(station.un)});
        rows.append({prefix + CliText::tr("przekładnik napięciowy, strona pierwotna [V]:"),
                     number(station.vtPrimary)});
        rows.append({prefix + CliText::tr("przekładnik napięciowy, strona wtórna [V]:"),
                     number(station.vtSecondary)});
        rows.append({prefix + CliText::tr("przekładnik prądowy, strona pierwotna [A]:"),
                     number(station.ctPrimary)});
        rows.append({prefix + CliText::tr("przekładnik prądowy, strona wtórna [V]:"),
                     number(station.ctSecondary)});
    }
    return rows;
}

QString tableCaption(TableKind kind)
{
    switch (kind) {
    case TableKind::Rms:
        return CliText::tr("Tabela RMS, rekordów:");
    case TableKind::Harm:
        return CliText::tr("Tabela HARM, rekordów:");
    case TableKind::Events:
        break;
    }
    return CliText::tr("Tabela ZANIK, rekordów:");
}

} // namespace

DatabaseSession::DatabaseSession() : m_out(stdout), m_err(stderr) {}

bool DatabaseSession::open(const QString& selectionFile)
{
    if (const auto problem = m_browse.open(selectionFile)) {
        m_err << *problem << Qt::endl;
        return false;
    }
    return true;
}

DatabaseCommand databaseCommand(const QString& name)
{
    static const std::map<QString, DatabaseCommand> table{
        {QStringLiteral("archive"), runArchiveCommand},
        {QStringLiteral("info"), runInfoCommand},
        {QStringLiteral("export"), runExportCommand},
        {QStringLiteral("print"), runPrintCommand},
        {QStringLiteral("report"), runReportCommand},
        {QStringLiteral("campaign"), runCampaignCommand},
    };
    const auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
}

bool isDatabaseCommand(const QString& command)
{
    return databaseCommand(command) != nullptr;
}

int runInfoCommand(const QStringList& arguments)
{
    DatabaseSession session;
    if (arguments.size() != 2 || arguments[0] != QLatin1String("--pom")) {
        session.err() << CliText::tr("Użycie: info --pom PLIK.pom") << Qt::endl;
        return ExitStatus::Usage;
    }
    if (!session.open(arguments[1]))
        return ExitStatus::Failed;
    const browse::BrowseState& state = session.browse();
    // What info reports has to be readable, so it reads every page once.
    if (const auto damage = state.checkTables()) {
        session.err() << *damage << Qt::endl;
        return ExitStatus::Failed;
    }
    QList<std::pair<QString, QString>> rows{
        {CliText::tr("Otwarty plik:"), state.selection().path},
        {CliText::tr("Nr seryjny rejestratora:"), state.selection().serialNumber()},
        {CliText::tr("Data odebrania danych:"), state.selection().received()},
    };
    if (const auto& note = state.selection().header.incompleteNote)
        rows.append({CliText::tr("Stan odbioru:"), *note});
    rows << QList<std::pair<QString, QString>>{
        {CliText::tr("Układ pomiarowy:"), systemName(state.system())},
        {CliText::tr("Stacja raportu:"), QString::number(state.selection().station)},
        {CliText::tr("Stacja napięcia znamionowego:"),
         QString::number(state.nominalVoltageStation())},
        {CliText::tr("Pierwszy pomiar:"), state.firstMeasurement()},
        {CliText::tr("Ostatni pomiar:"), state.lastMeasurement()},
    };
    for (TableKind kind : {TableKind::Rms, TableKind::Harm, TableKind::Events})
        if (const browse::PagedTableModel* model = state.model(kind))
            rows.append({tableCaption(kind), QString::number(model->rowCount())});
    rows.append(normRows(state.norm()));
    for (const auto& [caption, value] : rows)
        session.out() << caption << ' ' << value << '\n';
    session.out().flush();
    return ExitStatus::Done;
}

} // namespace kapstat::cli
