#pragma once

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
