#pragma once

#include "cliprocess.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// The test server the archive_server fixture started: a database of its own per test, created
// empty and dropped afterwards.
class ArchiveDatabase
{
public:
    explicit ArchiveDatabase(const QString& name);
    ~ArchiveDatabase();

    // The administrator's URL of this database (no password: the socket trusts it).
    QString url() const { return urlAs(QStringLiteral("kapstat_admin")); }
    QString urlAs(const QString& user) const;
    // Runs statements as the administrator; the first column of the last one's rows.
    QStringList query(const QString& sql) const;
    qint64 count(const QString& sql) const { return query(sql).value(0).toLongLong(); }

    static QString socketFolder() { return QStringLiteral(KAPSTAT_TEST_PG_DIR); }

private:
    QString m_name;
};

// A place of a small fleet and the emulator's recording of it: ten-minute records from Wednesday
// 2020-01-01 00:00 (the emulator's memory) on, pushed under the place's name.
struct FleetPlace
{
    QString name;
    QString serial; // its recorder's, as the emulator's --serial takes it
    int records = 0;
    QStringList recording; // more of the emulator's options
};

// Three weeks and a half of four places, each by a recorder of its own: "Osiedle Zachód" fails
// the voltage every evening (a weak supply, with interruptions and over-voltages), "Szkoła
// Południe" has three interruptions, "Rozdzielnia Północ" complies, and "Pompownia Wschód" fell
// silent a week before the others' last record (2020-01-24 23:50).
QList<FleetPlace> smallFleet();

// The place's recording downloaded from the emulator into the database folder and pushed by
// `download --archive URL --place NAME`, as a named recorder's run does; `more` goes to download.
CliRun downloadAndPush(const ArchiveDatabase& db, const QString& folder, const FleetPlace& place,
                       const QStringList& more = {});

// Every place of the fleet downloaded (into a folder of its own in `folder`) and pushed; false with
// the failing run's message in *error. The records are years old: every place but the silent one
// gets a silence limit reaching from the fleet's last record to now and two days more, so that the
// archive holds one silent place.
bool pushFleet(const ArchiveDatabase& db, const QString& folder, const QList<FleetPlace>& fleet,
               QString* error);

// A campaign's JSON without its downloads' "file", which names where each pull put them.
QJsonObject withoutFiles(QJsonObject campaign);

// An archive address whose server takes connections and never answers.
class SilentServer
{
public:
    SilentServer() { m_listener.listen(QHostAddress::LocalHost); }

    QString url(const QString& parameters = {}) const
    {
        return QStringLiteral("postgresql://kapstat_admin@127.0.0.1:%1/kapstat%2")
            .arg(m_listener.serverPort())
            .arg(parameters);
    }

private:
    QTcpServer m_listener;
};
