#include "archiveserver.h"

#include "archive/pgconnection.h"

#include <QDir>
#include <QJsonArray>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString urlOf(const QString& database, const QString& user)
{
    return QStringLiteral("postgresql:///%1?host=%2&user=%3")
        .arg(database, ArchiveDatabase::socketFolder(), user);
}

void runAsAdministrator(const QString& database, const QString& sql)
{
    kapstat::archive::PgConnection db;
    if (db.open(urlOf(database, QStringLiteral("kapstat_admin"))))
        db.run(sql);
}

} // namespace

ArchiveDatabase::ArchiveDatabase(const QString& name) : m_name(name.toLower().left(60))
{
    runAsAdministrator(QStringLiteral("postgres"),
                       QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
    runAsAdministrator(QStringLiteral("postgres"),
                       QStringLiteral("CREATE DATABASE %1").arg(m_name));
}

ArchiveDatabase::~ArchiveDatabase()
{
    runAsAdministrator(QStringLiteral("postgres"),
                       QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
}

QString ArchiveDatabase::urlAs(const QString& user) const
{
    return urlOf(m_name, user);
}

QStringList ArchiveDatabase::query(const QString& sql) const
{
    kapstat::archive::PgConnection db;
    QStringList values;
    if (!db.open(url()))
        return values;
    const kapstat::archive::PgResult result = db.exec(sql);
    for (int row = 0; row < result.rows(); ++row)
        values << result.text(row, 0);
    return values;
}

QList<FleetPlace> smallFleet()
{
    constexpr int Live = 3 * 1008 + 432; // up to Friday 2020-01-24 23:50
    const auto serial = [](int number) {
        return QStringLiteral("KAP-640 nr %1/2019 wer.2.1").arg(number);
    };
    return {
        {QStringLiteral("Osiedle Zachód"),
         serial(102),
         Live,
         {QStringLiteral("--events"), QStringLiteral("6"), QStringLiteral("--weak-supply"),
          QStringLiteral("1"), QStringLiteral("--seed"), QStringLiteral("7")}},
        {QStringLiteral("Szkoła Południe"),
         serial(103),
         Live,
         {QStringLiteral("--events"), QStringLiteral("12"), QStringLiteral("--interruption"),
          QStringLiteral("2,3,L1"), QStringLiteral("--interruption"), QStringLiteral("6,7,L2"),
          QStringLiteral("--interruption"), QStringLiteral("9,10,L3"), QStringLiteral("--seed"),
          QStringLiteral("3")}},
        {QStringLiteral("Rozdzielnia Północ"),
         serial(101),
         Live,
         {QStringLiteral("--seed"), QStringLiteral("1")}},
        {QStringLiteral("Pompownia Wschód"),
         serial(104),
         Live - 1008,
         {QStringLiteral("--seed"), QStringLiteral("4")}},
    };
}

CliRun downloadAndPush(const ArchiveDatabase& db, const QString& folder, const FleetPlace& place,
                       const QStringList& more)
{
    return runCli(QStringList{QStringLiteral("--sim"), QStringLiteral("--preset"),
                              QStringLiteral("norma"), QStringLiteral("--serial"), place.serial,
                              QStringLiteral("--records"), QString::number(place.records)} +
                  place.recording +
                  QStringList{QStringLiteral("download"), QStringLiteral("--db"), folder,
                              QStringLiteral("--archive"), db.url(), QStringLiteral("--place"),
                              place.name} +
                  more);
}

bool pushFleet(const ArchiveDatabase& db, const QString& folder, const QList<FleetPlace>& fleet,
               QString* error)
{
    int liveRecords = 0;
    for (const FleetPlace& place : fleet)
        liveRecords = std::max(liveRecords, place.records);
    for (qsizetype i = 0; i < fleet.size(); ++i) {
        const FleetPlace& place = fleet[i];
        const CliRun run = downloadAndPush(db, QDir(folder).filePath(QString::number(i)), place);
        if (run.status != 0) {
            *error = place.name + QStringLiteral(": ") + run.err;
            return false;
        }
        if (place.records == liveRecords)
            db.query(QStringLiteral("UPDATE kapstat.places SET silence_limit = localtimestamp - "
                                    "timestamp '2020-01-01' - interval '%1 minutes' + interval "
                                    "'2 days' WHERE name = '%2'")
                         .arg(10 * (liveRecords - 1))
                         .arg(place.name));
    }
    return true;
}

QJsonObject withoutFiles(QJsonObject campaign)
{
    QJsonArray downloads;
    for (const QJsonValue& download : campaign.value(QStringLiteral("downloads")).toArray()) {
        QJsonObject withoutFile = download.toObject();
        EXPECT_TRUE(withoutFile.contains(QStringLiteral("file")));
        withoutFile.remove(QStringLiteral("file"));
        downloads.append(withoutFile);
    }
    campaign.insert(QStringLiteral("downloads"), downloads);
    return campaign;
}
