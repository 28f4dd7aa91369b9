// The README's commands, run as written against the programs of this build.
#include "readmecommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int BlockTimeoutMs = 240000;

QString readmeText()
{
    QFile file(QStringLiteral(KAPSTAT_README));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The work folder as the README's commands expect it: build/ leads to this build, and the
// installed names of the programs lead to the built ones.
QProcessEnvironment workEnvironment(const QTemporaryDir& work)
{
    const QString build = QStringLiteral(KAPSTAT_BUILD_DIR);
    QFile::link(build, work.filePath(QStringLiteral("build")));
    const QString bin = work.filePath(QStringLiteral(".bin"));
    QDir().mkpath(bin);
    QFile::link(build + QStringLiteral("/src/cli/kapstat-cli"),
                bin + QStringLiteral("/kapstat-cli"));
    QFile::link(build + QStringLiteral("/sim/kapstat-sim"), bin + QStringLiteral("/kapstat-sim"));
    QFile::link(QStringLiteral(KAPSTAT_APP_PATH), bin + QStringLiteral("/kapstat"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("README_WORK"), work.path());
    // Temporary folders the commands make (mktemp) go with the work folder.
    environment.insert(QStringLiteral("TMPDIR"), work.path());
    environment.insert(QStringLiteral("PATH"),
                       bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    return environment;
}

bool needsMissingBenchmarks(const ReadmeBlock& block)
{
    return block.commands.first().startsWith(QLatin1String("build/bench/")) &&
           !QFileInfo::exists(QStringLiteral(KAPSTAT_BUILD_DIR "/bench"));
}

} // namespace

TEST(ReadmeBlocks, AreFoundJoinedAndClassified)
{
    const QString markdown =
        QStringLiteral("Prose `build/src/cli/kapstat-cli export --csv` is a mention.\n"
                       "\n"
                       "    scripts/run.sh\n"
                       "\n"
                       "```sh\n"
                       "# first the database\n"
                       "build/src/cli/kapstat-cli info --pom <FILE.pom>\n"
                       "baza=$(mktemp -d)\n"
                       "build/bench/norm_bench 20 \\\n"
                       "    --flag\n"
                       "```\n"
                       "\n"
                       "```\n"
                       "Nr,NrSt\n"
                       "```\n"
                       "- a list item\n"
                       "    still the item's paragraph, no block\n"
                       "\n"
                       "    kapstat --version\n"
                       "\n"
                       "    kapstat --sim\n"
                       "text\n"
                       "\n"
                       "    kapstat-sim --help\n");
    const QList<ReadmeBlock> blocks = readmeBlocks(markdown);
    ASSERT_EQ(blocks.size(), 5);
    EXPECT_EQ(blocks[0].kind, ReadmeBlock::Kind::Skip);
    EXPECT_EQ(blocks[1].kind, ReadmeBlock::Kind::Run);
    EXPECT_EQ(blocks[1].line, 7);
    EXPECT_EQ(blocks[1].commands,
              (QStringList{"build/src/cli/kapstat-cli info --pom <FILE.pom>", "baza=$(mktemp -d)",
                           "build/bench/norm_bench 20 --flag"}));
    EXPECT_EQ(blocks[2].kind, ReadmeBlock::Kind::Skip) << "an output sample";
    EXPECT_EQ(blocks[3].kind, ReadmeBlock::Kind::Mixed) << "the window cannot run here";
    EXPECT_EQ(blocks[4].commands, QStringList{"kapstat-sim --help"});
    const QString script = readmeScript(blocks[1]);
    EXPECT_TRUE(script.contains(QStringLiteral(
        "readme_run 'build/src/cli/kapstat-cli info --pom \"$(readme_pom)\"' || exit 1")));
    EXPECT_TRUE(script.contains(QStringLiteral("\nbaza=$(mktemp -d)\n")));
    EXPECT_TRUE(
        readmeScript({1, {"kapstat-cli --sim download --db <FOLDER>"}, ReadmeBlock::Kind::Run})
            .contains(QStringLiteral("--db \"$README_WORK/folder\"")));
}

TEST(Readme, EveryCommandRunsAsWrittenAndPrintsSomething)
{
    const QList<ReadmeBlock> blocks = readmeBlocks(readmeText());
    QTemporaryDir work;
    const QProcessEnvironment environment = workEnvironment(work);
    int ran = 0;
    for (const ReadmeBlock& block : blocks) {
        if (block.kind == ReadmeBlock::Kind::Mixed)
            ADD_FAILURE() << "README.md:" << block.line
                          << ": a block mixes our commands with others; the test cannot run it";
        if (block.kind != ReadmeBlock::Kind::Run || needsMissingBenchmarks(block))
            continue;
        QProcess bash;
        bash.setProcessEnvironment(environment);
        bash.setWorkingDirectory(work.path());
        bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), readmeScript(block)});
        const bool finished = bash.waitForFinished(BlockTimeoutMs);
        if (!finished)
            bash.kill();
        const QString output =
            QString::fromLocal8Bit(bash.readAllStandardOutput() + bash.readAllStandardError())
                .right(3000);
        EXPECT_TRUE(finished && bash.exitStatus() == QProcess::NormalExit && bash.exitCode() == 0)
            << "README.md:" << block.line << ": " << block.commands.join('\n').toStdString() << "\n"
            << output.toStdString();
        ++ran;
    }
    EXPECT_GT(ran, 0) << "no command of ours found in " << KAPSTAT_README;
}
