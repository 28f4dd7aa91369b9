#pragma once

#include "web/webarchive.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace kapstat::norm {
class Campaign;
struct CampaignReport;
} // namespace kapstat::norm

namespace kapstat::web {

// The campaign of a place's window, made as `campaign --archive` makes it: the place's archived
// downloads pulled into a folder of its own (taken away with the report), assessed by the
// campaign code. Gives its JSON, its events and its PDF, and the window's records as CSV.
class WindowReport
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::web::WindowReport)

public:
    // The most events listed on a page.
    static constexpr int ListedEvents = 500;

    ~WindowReport();

    // nullptr with *error: the archive fails, or the window holds no records.
    static std::unique_ptr<WindowReport> make(archive::PgConnection& db, const QString& place,
                                              const TimeWindow& window, QString* error);

    // The object `campaign --json` writes.
    QByteArray campaignJson() const;
    // What the place page shows of it: that object, the events and how many there were.
    std::optional<QByteArray> windowJson(QString* error) const;
    // The file `campaign --pdf` writes; nullopt with *error.
    std::optional<QByteArray> pdf(QString* error) const;

    // The window's RMS records as the CSV export writes them; nullopt with *error.
    static std::optional<QByteArray> recordsCsv(archive::PgConnection& db, const QString& place,
                                                const TimeWindow& window, QString* error);

private:
    WindowReport() = default;

    QTemporaryDir m_folder;
    std::unique_ptr<norm::Campaign> m_campaign;
    std::unique_ptr<norm::CampaignReport> m_report;
};

} // namespace kapstat::web
