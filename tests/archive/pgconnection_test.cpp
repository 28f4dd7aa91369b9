#include "archive/pgconnection.h"
#include "archiveserver.h"

#include <gtest/gtest.h>

using kapstat::archive::PgConnection;

TEST(PgConnection, AShownAddressIsRebuiltWithoutThePassword)
{
    const struct
    {
        const char* url;
        const char* shown;
    } cases[] = {
        {"postgresql://zespol:tajne@db.example/archiwum?sslmode=require",
         "postgresql://zespol@db.example/archiwum?sslmode=require"},
        {"postgres://zespol@db/archiwum?password=tajne&sslmode=verify-full",
         "postgresql://zespol@db/archiwum?sslmode=verify-full"},
        {"postgresql://db:5433/archiwum?sslmode=require&password=tajne",
         "postgresql://db:5433/archiwum?sslmode=require"},
        {"host=db dbname=archiwum password='ta jne' user=zespol",
         "postgresql://zespol@db/archiwum"},
        {"postgresql:///archiwum?host=/run/postgresql",
         "postgresql:///archiwum?host=/run/postgresql"},
        {"postgresql://zespol:ta%40jne@[2001:db8::1]:5432/archiwum",
         "postgresql://zespol@[2001:db8::1]:5432/archiwum"},
        {"archiwum", "postgresql:///archiwum"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PgConnection::shownUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.shown))
            << c.url;
}

TEST(PgConnection, AnAddressThatCannotBeReadIsNotShownAtAll)
{
    // Passwords that libpq would read as parts of the address, or would quote back.
    const char* const unreadable[] = {
        "postgresql://zespol:Xq7?Zw9@db/kapstat",   // '?' unencoded
        "postgresql://zespol:Xq7/Zw9@db/kapstat",   // '/'
        "postgresql://zespol:Xq7@Zw9@db/kapstat",   // '@'
        "postgresql://zespol:Xq7%zzZw9@db/kapstat", // no such escape
        "postgresql://zespol:Xq7Zw9@[::1/kapstat",  // an IPv6 host never closed
        "postgresql://zespol:Xq7Zw9@db:5x/kapstat", // a port that is no number
        "host=db password=Xq7Zw9 nieznany=1",       // a key libpq does not know
    };
    for (const char* url : unreadable) {
        const QString shown = PgConnection::shownUrl(QString::fromUtf8(url));
        EXPECT_EQ(shown, QStringLiteral("(adres, którego nie da się odczytać)")) << url;
        PgConnection db;
        EXPECT_FALSE(db.open(QString::fromUtf8(url)));
        EXPECT_FALSE(db.errorText().contains(QLatin1String("Xq7"))) << db.errorText().toStdString();
    }
}

TEST(PgConnection, EachCallSendsOneStatementOnly)
{
    const ArchiveDatabase archive(QStringLiteral("jedna_instrukcja"));
    PgConnection db;
    ASSERT_TRUE(db.open(archive.url())) << db.errorText().toStdString();
    ASSERT_TRUE(db.run(QStringLiteral("CREATE TABLE t (a integer)")));
    EXPECT_FALSE(db.run(QStringLiteral("SELECT 1; CREATE TABLE u (a integer)")));
    EXPECT_FALSE(db.beginCopyIn(QStringLiteral("COPY t FROM STDIN; CREATE TABLE u (a integer)")));
    EXPECT_FALSE(db.copyOut(QStringLiteral("COPY t TO STDOUT; CREATE TABLE u (a integer)"),
                            [](QByteArrayView) { return true; }));
    EXPECT_EQ(archive.count(QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename = 'u'")),
              0);
    EXPECT_TRUE(db.run(QStringLiteral("SELECT 1"))) << "the connection is still usable";
}
