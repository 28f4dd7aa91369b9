#include "archive/pgconnection.h"

#include <gtest/gtest.h>

TEST(PgConnection, AShownAddressNeverCarriesThePassword)
{
    const struct
    {
        const char* url;
        const char* shown;
    } cases[] = {
        {"postgresql://zespol:tajne@db.example/archiwum?sslmode=require",
         "postgresql://zespol@db.example/archiwum?sslmode=require"},
        {"postgres://zespol@db/archiwum?password=tajne&sslmode=verify-full",
         "postgres://zespol@db/archiwum?sslmode=verify-full"},
        {"postgresql://db/archiwum?sslmode=require&password=tajne",
         "postgresql://db/archiwum?sslmode=require"},
        {"host=db dbname=archiwum password='ta jne' user=zespol",
         "host=db dbname=archiwum  user=zespol"},
        {"postgresql:///archiwum?host=/run/postgresql",
         "postgresql:///archiwum?host=/run/postgresql"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kapstat::archive::PgConnection::shownUrl(QString::fromUtf8(c.url)),
                  QString::fromUtf8(c.shown))
            << c.url;
}
