// The files written for other programs and installations (spreadsheet macros, analysis tools,
// another installation, the recorder) are the same byte for byte whatever the interface's
// language: asked for with --lang or taken from the locale.
#include "../browse/downloadeddatabase.h"
#include "cliprocess.h"
#include "simprocess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace kapstat;

namespace {

// Every file under the folder by its path relative to it. A download's own time names its folder
// and fills the fourth line of its information texts, the one thing two downloads of one
// recording differ in: it is left out.
std::map<QString, QByteArray> filesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator found(folder, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        QFile file(found.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        QString name = QDir(folder).relativeFilePath(file.fileName());
        if (name.contains(QLatin1Char('/')))
            name = QStringLiteral("*") + name.mid(name.indexOf(QLatin1Char('/')));
        if (name.endsWith(QLatin1String(".POM")) || name.endsWith(QLatin1String(".txt"))) {
            QList<QByteArray> lines = bytes.split('\n');
            if (lines.size() > 3)
                lines[3] = "<download time>";
            bytes = lines.join('\n');
        }
        files[name] = bytes;
    }
    return files;
}

// The names of the files that are not the same in both, or only in one.
std::string differing(const std::map<QString, QByteArray>& a,
                      const std::map<QString, QByteArray>& b)
{
    QStringList names;
    for (const auto& [name, bytes] : a)
        if (!b.contains(name) || b.at(name) != bytes)
            names << name;
    for (const auto& [name, bytes] : b)
        if (!a.contains(name))
            names << name;
    return names.join(QLatin1Char(' ')).toStdString();
}

// How a run chooses its language: the option, or the locale without it.
struct Language
{
    const char* name;
    QStringList option;
    QByteArray locale; // LC_ALL
};

CliRun runIn(const Language& language, const QStringList& arguments)
{
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", language.locale);
    const CliRun run = runCli(language.option + arguments);
    qputenv("LC_ALL", saved);
    return run;
}

} // namespace

TEST(LanguageFiles, FilesForOtherProgramsAreTheSameInEveryLanguage)
{
    QTemporaryDir dir;
    const QString pom =
        fixtures::downloadRichDatabase(dir.path(), device::MeasuringSystem::Star, 12);
    ASSERT_FALSE(pom.isEmpty());
    const Language languages[] = {
        {"Polish", {"--lang", "pl"}, "C.UTF-8"},
        {"English", {"--lang", "en"}, "C.UTF-8"},
        {"an English locale", {}, "en_GB.UTF-8"},
    };
    // OUT stands for the run's own folder.
    const struct
    {
        const char* name;
        QStringList arguments;
        bool recorder;
    } cases[] = {
        {"text export", {"export", "--pom", pom, "--out", "OUT/eksport.prn"}, false},
        {"CSV", {"export", "--pom", pom, "--csv", "OUT/pomiary.csv"}, false},
        {"CSV of harmonics",
         {"export", "--pom", pom, "--csv", "OUT/harmoniczne.csv", "--table", "harm"},
         false},
        {"CSV of events",
         {"export", "--pom", pom, "--csv", "OUT/zdarzenia.csv", "--table", "events"},
         false},
        {"COMTRADE", {"export", "--pom", pom, "--comtrade", "OUT"}, false},
        {"settings file", {"config", "read", "OUT/konfiguracja.ust"}, true},
        {"calibration file", {"calibration", "read", "OUT/kalibracja.kal"}, true},
        {"download", {"download", "--db", "OUT"}, true},
    };
    for (const auto& c : cases) {
        std::map<QString, QByteArray> polish;
        for (const Language& language : languages) {
            const QString out = dir.filePath(QStringLiteral("%1/%2").arg(
                QString::fromLatin1(c.name), QString::fromLatin1(language.name)));
            ASSERT_TRUE(QDir().mkpath(out));
            QStringList arguments = c.arguments;
            arguments.replaceInStrings(QStringLiteral("OUT"), out);
            std::optional<SimProcess> sim;
            if (c.recorder)
                arguments =
                    QStringList{
                        QStringLiteral("--port"),
                        sim.emplace(QStringList{"--records", "12", "--events", "3"}).portPath()} +
                    arguments;
            const CliRun run = runIn(language, arguments);
            ASSERT_EQ(run.status, 0)
                << c.name << " in " << language.name << ": " << run.err.toStdString();
            const auto files = filesUnder(out);
            EXPECT_FALSE(files.empty()) << c.name;
            if (polish.empty())
                polish = files;
            else
                EXPECT_EQ(differing(files, polish), "") << c.name << " in " << language.name;
        }
    }
}
