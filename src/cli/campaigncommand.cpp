#include "cli/campaigncommand.h"

#include "archive/archivepull.h"
#include "archive/pgconnection.h"
#include "cli/archivecommand.h"
#include "cli/clioptions.h"
#include "cli/clitext.h"
#include "cli/jsontext.h"
#include "cli/reportcommand.h"
#include "common/stopsignals.h"
#include "norm/campaign.h"
#include "norm/campaignreport.h"
#include "print/campaignreportpdf.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <optional>

namespace kapstat::cli {

namespace {

struct CampaignArguments
{
    QStringList selectionFiles;
    QString archive; // with place instead of selection files: the downloads archived there
    QString place;
    norm::CampaignWindow window;
    bool json = false;
    QString pdf;
};

// nullopt with the reason when the arguments are not the command's.
std::optional<CampaignArguments> parseArguments(QStringList arguments, QString* error)
{
    CampaignArguments parsed;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--json")) {
            parsed.json = true;
            continue;
        }
        if (arguments.isEmpty())
            return std::nullopt;
        const QString value = arguments.takeFirst();
        if (argument == QLatin1String("--pom"))
            parsed.selectionFiles << value;
        else if (argument == QLatin1String("--pdf"))
            parsed.pdf = value;
        else if (argument == QLatin1String("--archive"))
            parsed.archive = value;
        else if (argument == QLatin1String("--place"))
            parsed.place = value;
        else if (argument == QLatin1String("--from") || argument == QLatin1String("--to")) {
            const auto at = moment(value, error);
            if (!at)
                return std::nullopt;
            (argument == QLatin1String("--from") ? parsed.window.from : parsed.window.to) = at;
        } else
            return std::nullopt;
    }
    const bool fromArchive = !parsed.archive.isEmpty() || !parsed.place.isEmpty();
    if (fromArchive
            ? parsed.archive.isEmpty() || parsed.place.isEmpty() || !parsed.selectionFiles.isEmpty()
            : parsed.selectionFiles.isEmpty())
        return std::nullopt;
    return parsed;
}

// Writes one JSON object field after field, in the order they are added.
class JsonObject
{
public:
    JsonObject& add(const char* name, const QByteArray& value)
    {
        m_text += (m_text.isEmpty() ? "{\"" : ",\"") + QByteArray(name) + "\":" + value;
        return *this;
    }
    JsonObject& add(const char* name, double value) { return add(name, json::number(value)); }
    JsonObject& add(const char* name, const QString& value)
    {
        return add(name, json::string(value));
    }
    QByteArray text() const { return m_text.isEmpty() ? QByteArray("{}") : m_text + '}'; }

private:
    QByteArray m_text;
};

QByteArray boolean(bool value)
{
    return value ? "true" : "false";
}

template <typename Range, typename Write> QByteArray array(const Range& items, Write write)
{
    QByteArray text = "[";
    for (const auto& item : items) {
        if (text.size() > 1)
            text += ',';
        text += write(item);
    }
    return text + ']';
}

QByteArray numbers(const norm::ComplianceStatistics::Triple& values)
{
    return array(values, [](double value) { return json::number(value); });
}

QByteArray booleans(const std::vector<bool>& values)
{
    return array(values, [](bool value) { return boolean(value); });
}

// An object from each harmonic order "2".."24" to what `write` makes of it.
template <typename Write> QByteArray perOrder(Write write)
{
    JsonObject orders;
    for (int order = norm::ComplianceVerdict::FirstOrder;
         order <= norm::ComplianceVerdict::LastOrder; ++order)
        orders.add(QByteArray::number(order).constData(), write(order));
    return orders.text();
}

QByteArray statisticsJson(const norm::ComplianceStatistics& s)
{
    JsonObject o;
    o.add("recordCount", s.recordCount)
        .add("harmonicRecordCount", s.harmonicRecordCount)
        .add("recordsWithoutMeasurement", s.recordsWithoutMeasurement)
        .add("harmonicRecordsWithoutMeasurement", s.harmonicRecordsWithoutMeasurement)
        .add("repeatedRecords", s.repeatedRecords)
        .add("freqNarrowCount", s.freqNarrowCount)
        .add("freqNarrowPct", s.freqNarrowPct)
        .add("freqWideCount", s.freqWideCount)
        .add("freqWidePct", s.freqWidePct)
        .add("voltageInTolCount", numbers(s.voltageInTolCount))
        .add("voltageInTolPct", numbers(s.voltageInTolPct))
        .add("usrInterruptions", numbers(s.usrInterruptions))
        .add("uminInterruptions", numbers(s.uminInterruptions))
        .add("usrDips", numbers(s.usrDips))
        .add("uminDips", numbers(s.uminDips))
        .add("usrDeepestDip", numbers(s.usrDeepestDip))
        .add("uminDeepestDip", numbers(s.uminDeepestDip))
        .add("usrOvervoltages", numbers(s.usrOvervoltages))
        .add("umaxOvervoltages", numbers(s.umaxOvervoltages))
        .add("usrHighestOvervoltage", numbers(s.usrHighestOvervoltage))
        .add("umaxHighestOvervoltage", numbers(s.umaxHighestOvervoltage))
        .add("unbalanceCount", s.unbalanceCount)
        .add("unbalancePct", s.unbalancePct)
        .add("harmonicCount", perOrder([&](int h) { return numbers(s.harmonicCount[h]); }))
        .add("harmonicPct", perOrder([&](int h) { return numbers(s.harmonicPct[h]); }))
        .add("thdCount", numbers(s.thdCount))
        .add("thdPct", numbers(s.thdPct))
        .add("microInterruptions", numbers(s.microInterruptions))
        .add("shortInterruptions", numbers(s.shortInterruptions))
        .add("longInterruptions", numbers(s.longInterruptions))
        .add("transientSeconds", numbers(s.transientSeconds))
        .add("transientLongestTime", numbers(s.transientLongestTime))
        .add("transientMaxAmplitude", numbers(s.transientMaxAmplitude));
    return o.text();
}

QByteArray compliantJson(const norm::ComplianceVerdict& v)
{
    JsonObject o;
    o.add("freqNarrow", boolean(v.freqNarrow))
        .add("freqWide", boolean(v.freqWide))
        .add("voltage", booleans(v.voltage));
    if (v.unbalance)
        o.add("unbalance", boolean(*v.unbalance));
    o.add("thd", booleans(v.thd)).add("harmonics", perOrder([&](int h) {
                                          return booleans(v.harmonics[h]);
                                      }));
    return o.text();
}

QByteArray downloadsJson(const std::vector<norm::CampaignDownload>& downloads)
{
    return array(downloads, [](const norm::CampaignDownload& d) {
        return JsonObject()
            .add("file", d.file)
            .add("first", d.first)
            .add("last", d.last)
            .add("records", static_cast<double>(d.records))
            .add("harmonicRecords", static_cast<double>(d.harmonicRecords))
            .add("events", static_cast<double>(d.events))
            .add("duplicates", static_cast<double>(d.duplicates))
            .text();
    });
}

QByteArray gapsJson(const QList<norm::CampaignGap>& gaps)
{
    return array(gaps, [](const norm::CampaignGap& gap) {
        return JsonObject().add("from", gap.from).add("to", gap.to).text();
    });
}

QByteArray assessmentName(norm::CampaignReport::Assessment assessment)
{
    switch (assessment) {
    case norm::CampaignReport::Assessment::Pass:
        return "pass";
    case norm::CampaignReport::Assessment::Fail:
        return "fail";
    case norm::CampaignReport::Assessment::Incomplete:
        break;
    }
    return "incomplete";
}

QByteArray campaignJson(norm::Campaign& campaign, const norm::CampaignReport& report)
{
    return JsonObject()
        .add("place", report.header.place)
        .add("system", json::measuringSystem(report.header.system))
        .add("un", report.header.nominalVoltage)
        .add("from", campaign.firstRecord())
        .add("to", campaign.lastRecord())
        .add("days", std::round(report.days() * 1000) / 1000)
        .add("weekCovered", boolean(report.weekCovered()))
        .add("downloads", downloadsJson(campaign.downloads()))
        .add("gaps", gapsJson(campaign.gaps()))
        .add("statistics", statisticsJson(report.statistics))
        .add("compliant", compliantJson(report.verdict))
        .add("verdict", json::string(QString::fromLatin1(assessmentName(report.assessment()))))
        .text();
}

// The place's archived downloads, each pulled into the folder as a database of its own, as the
// downloads that were pushed, and named as the archive lists them; nullptr after telling err why
// not.
std::unique_ptr<norm::Campaign> archivedCampaign(const CampaignArguments& arguments,
                                                 const QTemporaryDir& folder,
                                                 common::StopSignals& stopSignals, QTextStream& err)
{
    if (!folder.isValid()) {
        err << CliText::tr("Nie można utworzyć folderu tymczasowego: %1").arg(folder.errorString())
            << Qt::endl;
        return nullptr;
    }
    archive::PgConnection db;
    if (!openArchive(db, arguments.archive, err))
        return nullptr;
    QString error;
    const auto pulled = archive::ArchivePull::pullDownloads(
        db, arguments.place, {arguments.window.from, arguments.window.to}, folder.path(), &error,
        [&stopSignals](qint64, qint64) { return !stopSignals.arrived(); });
    auto campaign = pulled ? archive::ArchivePull::campaignOf(arguments.place, *pulled,
                                                              arguments.window, &error)
                           : nullptr;
    if (!campaign)
        err << error << Qt::endl;
    return campaign;
}

} // namespace

int runCampaignCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    const auto parsed = parseArguments(arguments, &error);
    if (!parsed) {
        if (!error.isEmpty())
            err << error << '\n';
        err << CliText::tr("Użycie: campaign --pom PLIK.pom [--pom PLIK.pom ...] [--from "
                           "\"rrrr-MM-dd gg:mm:ss\"] [--to \"rrrr-MM-dd gg:mm:ss\"] [--json] "
                           "[--pdf PLIK.pdf]\n"
                           "       campaign --archive URL --place MIEJSCE [--from \"rrrr-MM-dd "
                           "gg:mm:ss\"] [--to \"rrrr-MM-dd gg:mm:ss\"] [--json] [--pdf PLIK.pdf]")
            << Qt::endl;
        return ExitStatus::Usage;
    }
    // Kept until the command ends: the campaign reads the pulled databases to the last page.
    std::optional<QTemporaryDir> pulled;
    std::unique_ptr<norm::Campaign> campaign;
    // Ctrl-C or a SIGTERM while the archive's downloads come in: the temporary folder goes.
    common::StopSignals stopSignals;
    if (parsed->archive.isEmpty())
        campaign = norm::Campaign::open(parsed->selectionFiles, parsed->window, &error);
    else {
        stopSignals.watch();
        campaign = archivedCampaign(*parsed, pulled.emplace(), stopSignals, err);
        if (!campaign)
            return stopSignals.arrived() ? ExitStatus::Stopped : ExitStatus::Failed;
    }
    const auto report = campaign ? norm::CampaignReport::make(*campaign, &error) : std::nullopt;
    if (!report) {
        err << error << Qt::endl;
        return ExitStatus::Failed;
    }
    if (!parsed->pdf.isEmpty() &&
        print::CampaignReportPdf(*campaign, *report).write(parsed->pdf, &error) !=
            print::CampaignReportPdf::Outcome::Written) {
        err << error << Qt::endl;
        return ExitStatus::Failed;
    }
    if (parsed->json) {
        out << QString::fromUtf8(campaignJson(*campaign, *report)) << '\n';
        out.flush();
    } else
        printReportText(out, report->text);
    return ExitStatus::Done;
}

} // namespace kapstat::cli
