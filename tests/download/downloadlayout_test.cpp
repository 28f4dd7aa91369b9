/*
 * Tests DownloadLayout, which derives every path of one download from the download folder. It can
 * be built from that folder, with or without a trailing slash, or from the path of a station's
 * .POM selection file, and all three must agree. Station data sits in a <station>_SP folder, with
 * one file per table kind and a settings copy, and a fixed _tymczasowy_SP folder holds temporary
 * files. The second test covers listing stations from the selection files and the static checks
 * that sort file and folder names into kinds.
 */
#include "download/downloadlayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kapstat::download::DownloadLayout;
using kapstat::download::TableKind;

TEST(DownloadLayoutTest, BuildsEveryPathOfADownloadFromItsFolderOrASelectionFile)
{
    // The description contains a dot, so stationOf must strip only the trailing .POM and keep 1.2.
    const QString station = QStringLiteral("200101-000000_1_Stacja 1.2");
    const QString selection = QStringLiteral("/db/250314-093005_0642005/") + station + ".POM";
    for (const DownloadLayout& layout :
         {DownloadLayout(QStringLiteral("/db/250314-093005_0642005/")),
          DownloadLayout(QStringLiteral("/db/250314-093005_0642005")),
          DownloadLayout::ofSelectionFile(selection)}) {
        // The trailing slash is dropped in every case, so joined paths never get a double
        // separator.
        EXPECT_EQ(layout.folder(), QStringLiteral("/db/250314-093005_0642005"));
        EXPECT_EQ(layout.selectionFile(station), selection);
        const QString base = "/db/250314-093005_0642005/" + station + "_SP/" + station;
        EXPECT_EQ(layout.stationFolder(station), "/db/250314-093005_0642005/" + station + "_SP");
        EXPECT_EQ(layout.stationBase(station), base);
        EXPECT_EQ(layout.table(station, TableKind::Rms), base + ".db");
        EXPECT_EQ(layout.table(station, TableKind::Harm), base + ".HARM.db");
        EXPECT_EQ(layout.table(station, TableKind::Events), base + ".PRZE.db");
        EXPECT_EQ(layout.settingsCopy(station), base + ".CONF.ust");
        EXPECT_EQ(layout.temporaryFolder(),
                  QStringLiteral("/db/250314-093005_0642005/_tymczasowy_SP"));
        EXPECT_EQ(layout.temporaryFile(QStringLiteral(".txt")),
                  QStringLiteral("/db/250314-093005_0642005/_tymczasowy_SP/_tymczasowy.txt"));
    }
    // A description with a dot keeps it: only the selection file's extension goes.
    EXPECT_EQ(DownloadLayout::stationOf(selection), station);
}

TEST(DownloadLayoutTest, ListsTheStationsOfTheSelectionFilesAndTellsItsFilesApart)
{
    QTemporaryDir dir;
    const DownloadLayout layout(dir.path());
    for (const char* name : {"200101-000000_2_B.POM", "200101-000000_1_A.POM", "notatka.txt"})
        QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    // A station folder with no .POM beside it is not listed. Only selection files define stations,
    // and they come back sorted even though B was created first.
    QDir(dir.path()).mkpath(layout.stationFolder(QStringLiteral("200101-000000_3_C")));
    EXPECT_EQ(layout.stations(), (QStringList{QStringLiteral("200101-000000_1_A"),
                                              QStringLiteral("200101-000000_2_B")}));

    EXPECT_TRUE(DownloadLayout::isStationFolder(QStringLiteral("200101-000000_1_A_SP")));
    // The _SP suffix is matched without regard to case.
    EXPECT_TRUE(DownloadLayout::isStationFolder(QStringLiteral("200101-000000_1_A_sp")));
    EXPECT_FALSE(DownloadLayout::isStationFolder(QStringLiteral("200101-000000_1_A")));
    EXPECT_TRUE(DownloadLayout::isTemporaryFile(QStringLiteral("_tymczasowy.HARM.db")));
    for (const char* name : {"A.db", "A.HARM.db-journal", "A.CONF.ust"})
        EXPECT_TRUE(DownloadLayout::isStationFile(QString::fromLatin1(name))) << name;
    // A .POM file lives in the download folder, not the station folder, so it is not a station
    // file. Journal files of a table are.
    EXPECT_FALSE(DownloadLayout::isStationFile(QStringLiteral("A.POM")));
}
