#include "archiveserver.h"

#include "archive/pgconnection.h"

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
