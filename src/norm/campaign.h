#pragma once

#include "browse/browsestate.h"
#include "norm/campaignoverlap.h"
#include "norm/compliancestatistics.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kapstat::config {
class ConfigurationModel;
}

namespace kapstat::norm {

// The part of a campaign a recording's time window keeps; either end may stay open.
struct CampaignWindow
{
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
};

// What one download adds to a campaign, under its time window.
struct CampaignDownload
{
    QString file; // the selection file as given, or the name the download was given
    // Where another download of the campaign has the same file name: as many of the last folders
    // of its path as tell it apart from them ("1300/baza"); empty otherwise.
    QString folder;
    QString first; // "yyyy-MM-dd hh:mm:ss" of its first and last RMS record; empty when none
    QString last;
    qint64 records = 0;
    qint64 harmonicRecords = 0;
    qint64 events = 0;
    qint64 duplicates = 0; // rows of its tables a later download holds too
};

// A stretch of time no download covers, longer than two storage periods.
struct CampaignGap
{
    QString from; // the last record before it and the first after it
    QString to;
};

// Several downloads of one place assessed as one recording: records that more than one download
// holds count once, from the latest download that holds them (by the time it was downloaded).
class Campaign
{
public:
    ~Campaign();

    // nullptr with the reason when a database cannot be opened or does not belong with the first.
    // Names, when given, say what each download is where its selection file is only a copy (one
    // pulled from the archive): the lists and reports show them in place of the files.
    static std::unique_ptr<Campaign> open(const QStringList& selectionFiles,
                                          const CampaignWindow& window, QString* error,
                                          const QStringList& names = {});

    // In the order they were downloaded.
    const std::vector<CampaignDownload>& downloads() const { return m_downloads; }
    const QList<CampaignGap>& gaps() const { return m_gaps; }
    // The first download's database: its place, system, norm and station describe the campaign.
    browse::BrowseState& first() { return *m_parts.front().state; }
    const browse::BrowseState& first() const { return *m_parts.front().state; }
    // The serial numbers of the recorders the downloads come from, each once, in their order:
    // a recorder replaced during a campaign is named beside the first.
    QStringList serialNumbers() const;
    // The first and last RMS record counted, "yyyy-MM-dd hh:mm:ss".
    QString firstRecord() const;
    QString lastRecord() const;

    // What each download adds: its tables under the window, less the rows a later one holds.
    std::vector<ComplianceSource> sources() const;
    // The files of every download's database, which no output may replace.
    common::GuardedFiles databaseFiles() const;
    // For each file whose name another of the files shares, as many of its last folders as tell
    // it apart from them; empty for the others. Downloads are named after their first record, so
    // two downloads of one recording often share a name: where they are tells them apart.
    static QStringList distinguishingFolders(const QStringList& files);
    // The measuring system's name in the campaign's messages and reports.
    static QString systemName(device::MeasuringSystem system);

    // The compliance statistics over every download, by the report's counting rules.
    std::optional<ComplianceStatistics> statistics(QString* error) const;

    Q_DECLARE_TR_FUNCTIONS(kapstat::norm::Campaign)

private:
    struct Part
    {
        QString file; // the selection file as given
        QString name; // what the lists call it
        std::unique_ptr<config::ConfigurationModel> configuration;
        std::unique_ptr<browse::BrowseState> state;
        Repeats countedLater;
        ContinuedInterruptions continuedLater;
        std::array<TableTimes, 3> times; // of each table, the span under the window
    };

    Campaign() = default;
    std::optional<QString> add(const QString& selectionFile, const QString& name);
    std::vector<CampaignTable> tables() const; // of every part, three each
    std::optional<QString> findTimes();
    void orderByDownloadTime();
    std::optional<QString> findOverlaps();
    std::optional<QString> findContinuedInterruptions();
    void describeDownloads();
    void findGaps();
    browse::RecordFilter filter(const Part& part) const;

    CampaignWindow m_window;
    std::vector<Part> m_parts;
    std::vector<CampaignDownload> m_downloads;
    QList<CampaignGap> m_gaps;
};

} // namespace kapstat::norm
