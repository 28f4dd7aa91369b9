/*
 * Builds a place's campaign over a time window from the archive and gives it as JSON, as a PDF, or
 * as the window's RMS records in CSV. make pulls the downloads into the report's own temporary
 * folder, builds the campaign from them and assesses it. The later calls read that campaign and
 * its report; the PDF is written into the same folder and then read back. recordsCsv stands apart:
 * it pulls into a folder of its own, which goes away when it returns.
 */
#include "web/windowreport.h"

#include "archive/archivepull.h"
#include "browse/browsestate.h"
#include "browse/csvexport.h"
#include "config/configurationmodel.h"
#include "norm/campaign.h"
#include "norm/campaignevents.h"
#include "norm/campaignjson.h"
#include "norm/campaignreport.h"
#include "norm/jsontext.h"
#include "print/campaignreportpdf.h"

#include <QFile>

namespace kapstat::web {

namespace {

// The archive's windows are inclusive at both ends; ours ends before its `to`.
archive::ArchivePull::Window pullWindow(const TimeWindow& window)
{
    // Example: a window from 00:00 to the next day's 00:00 is pulled through 23:59:59, so a record
    // at the closing instant belongs to the next window.
    return {window.from, window.to.addSecs(-1)};
}

std::optional<QByteArray> contentsOf(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

QByteArray eventJson(const norm::CampaignEvent& event)
{
    // The phase is written one greater, so phase 0 appears as 1. Any kind other than Interruption
    // is written as an overvoltage.
    return "{\"time\":" + norm::json::string(event.time) +
           ",\"phase\":" + QByteArray::number(event.phase + 1) + ",\"kind\":" +
           (event.kind == norm::CampaignEvent::Kind::Interruption ? "\"interruption\""
                                                                  : "\"overvoltage\"") +
           ",\"duration\":" + norm::json::number(event.duration) +
           ",\"peak\":" + norm::json::number(event.peak) + '}';
}

} // namespace

WindowReport::~WindowReport() = default;

std::unique_ptr<WindowReport> WindowReport::make(archive::PgConnection& db, const QString& place,
                                                 const TimeWindow& window, QString* error)
{
    std::unique_ptr<WindowReport> made(new WindowReport);
    // Each step stops at its first failure, with *error set by that step, and nothing is returned
    // half built.
    if (!made->m_folder.isValid()) {
        *error = made->m_folder.errorString();
        return nullptr;
    }
    const auto downloads = archive::ArchivePull::pullDownloads(db, place, pullWindow(window),
                                                               made->m_folder.path(), error);
    if (!downloads)
        return nullptr;
    // The campaign gets the same window as the pull, shortened by one second.
    made->m_campaign = archive::ArchivePull::campaignOf(
        place, *downloads, {window.from, window.to.addSecs(-1)}, error);
    if (!made->m_campaign)
        return nullptr;
    auto report = norm::CampaignReport::make(*made->m_campaign, error);
    if (!report)
        return nullptr;
    made->m_report = std::make_unique<norm::CampaignReport>(std::move(*report));
    return made;
}

QByteArray WindowReport::campaignJson() const
{
    return norm::CampaignJson::of(*m_campaign, *m_report);
}

std::optional<QByteArray> WindowReport::windowJson(QString* error) const
{
    const auto events = norm::CampaignEvents::of(*m_campaign, ListedEvents, error);
    if (!events)
        return std::nullopt;
    QByteArray listed;
    for (const norm::CampaignEvent& event : events->listed)
        listed += (listed.isEmpty() ? "" : ",") + eventJson(event);
    // eventsTotal is the count CampaignEvents reports. The array holds only the events it listed,
    // with ListedEvents passed as the limit.
    return "{\"campaign\":" + campaignJson() + ",\"events\":[" + listed +
           "],\"eventsTotal\":" + QByteArray::number(events->total) + '}';
}

std::optional<QByteArray> WindowReport::pdf(QString* error) const
{
    // Each call writes kampania.pdf into the report's folder again, replacing the earlier file,
    // and returns its bytes.
    const QString path = m_folder.filePath(QStringLiteral("kampania.pdf"));
    if (print::CampaignReportPdf(*m_campaign, *m_report).write(path, error) !=
        print::CampaignReportPdf::Outcome::Written)
        return std::nullopt;
    return contentsOf(path, error);
}

std::optional<QByteArray> WindowReport::recordsCsv(archive::PgConnection& db, const QString& place,
                                                   const TimeWindow& window, QString* error)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *error = folder.errorString();
        return std::nullopt;
    }
    const auto files =
        archive::ArchivePull::pull(db, place, pullWindow(window), folder.path(), error);
    if (!files)
        return std::nullopt;
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    // An empty pull and a missing RMS table both give the same no-records message.
    if (files->isEmpty()) {
        *error = tr("Brak rekordów w tym oknie.");
        return std::nullopt;
    }
    // Only the first file the pull returns is opened; a problem in opening it becomes *error.
    if (const auto problem = state.open(files->front())) {
        *error = *problem;
        return std::nullopt;
    }
    browse::BrowseTable* table = state.table(download::TableKind::Rms);
    if (!table) {
        *error = tr("Brak rekordów w tym oknie.");
        return std::nullopt;
    }
    const QString path = folder.filePath(QStringLiteral("rekordy.csv"));
    const auto written = browse::CsvExport::exportTable(*table, {.filter = state.filter()}, path,
                                                        state.databaseFiles());
    if (written.error) {
        *error = *written.error;
        return std::nullopt;
    }
    return contentsOf(path, error);
}

} // namespace kapstat::web
