#include "../fullfilesystem.h"
#include "common/guardedfiles.h"
#include "common/outputfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using kapstat::common::GuardedFiles;
using kapstat::common::OutputFile;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class OutputFileTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(OutputFileTest, AGuardedFileIsRefusedByEveryPathThatLeadsToIt)
{
    QDir(dir.path()).mkdir(QStringLiteral("stacja"));
    const QString table = path(QStringLiteral("stacja/a.db"));
    writeFile(table, "tabela");
    ASSERT_TRUE(QFile::link(table, path(QStringLiteral("dowiazanie.pdf"))));
    ASSERT_EQ(::link(QFile::encodeName(table).constData(),
                     QFile::encodeName(path(QStringLiteral("twarde.pdf"))).constData()),
              0);
    GuardedFiles guarded;
    guarded.guard({table});
    const struct
    {
        const char* what;
        QString output;
        bool refused;
    } cases[] = {
        {"the file itself", table, true},
        {"through ..", path(QStringLiteral("stacja/../stacja/a.db")), true},
        {"through a symbolic link", path(QStringLiteral("dowiazanie.pdf")), true},
        {"through a hard link", path(QStringLiteral("twarde.pdf")), true},
        {"another file", path(QStringLiteral("stacja/a.pdf")), false},
    };
    for (const auto& c : cases) {
        OutputFile file(c.output, guarded);
        EXPECT_EQ(file.create(), !c.refused) << c.what;
        if (c.refused) {
            EXPECT_EQ(file.errorText(),
                      QStringLiteral("Nie można zapisać pliku „%1”: to jeden z plików otwartego "
                                     "zbioru pomiarów.")
                          .arg(c.output))
                << c.what;
        }
    }
    EXPECT_EQ(contentOf(table), QByteArray("tabela"));
    guarded.clear();
    EXPECT_FALSE(guarded.contains(table)) << "closing the database lifts the guard";
}

TEST_F(OutputFileTest, TheTargetIsReplacedOnlyWhenTheWholeFileIsCommitted)
{
    const QString target = path(QStringLiteral("wydruk.pdf"));
    writeFile(target, "stary");
    {
        OutputFile file(target);
        ASSERT_TRUE(file.create()) << file.errorText().toStdString();
        ASSERT_EQ(file.write("nowy"), 4);
        EXPECT_EQ(contentOf(target), QByteArray("stary")) << "nothing replaced before the end";
    }
    EXPECT_EQ(contentOf(target), QByteArray("stary")) << "a file never committed is dropped";
    OutputFile file(target);
    ASSERT_TRUE(file.create());
    file.write("nowy");
    ASSERT_TRUE(file.commit()) << file.errorText().toStdString();
    EXPECT_EQ(contentOf(target), QByteArray("nowy"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("wydruk.pdf")})
        << "no temporary file is left";
}

TEST_F(OutputFileTest, AFullDiskLeavesTheEarlierFileAsItWas)
{
    FullFileSystem full;
    const QString target = full.path(QStringLiteral("wydruk.pdf"));
    if (full.mounted())
        writeFile(target, "stary");
    OutputFile file(target);
    ASSERT_TRUE(file.create()) << file.errorText().toStdString();
    file.write(QByteArray(3 * FullFileSystem::FreeBytes, 'p'));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.errorText(),
              QStringLiteral("Nie można zapisać pliku „%1”: brak miejsca na dysku.").arg(target));
    if (full.mounted()) {
        EXPECT_EQ(contentOf(target), QByteArray("stary"));
        EXPECT_EQ(full.files().size(), 2) << "the filler and the earlier file, nothing else";
    }
}

TEST_F(OutputFileTest, AFileThatCannotBeMadeNamesTheReason)
{
    const QString readOnly = path(QStringLiteral("tylko.pdf"));
    writeFile(readOnly, "x");
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner);
    struct Case
    {
        QString path;
        const char* reason;
    };
    QList<Case> cases{{path(QStringLiteral("brak/a.pdf")), "folder nie istnieje"},
                      {dir.path(), "to jest folder"},
                      {QStringLiteral("/proc/a.pdf"), "w tym folderze nie można tworzyć plików"}};
    if (geteuid() != 0) // the superuser may write anything
        cases.append({readOnly, "brak uprawnień do zapisu"});
    for (const Case& c : cases) {
        OutputFile file(c.path);
        EXPECT_FALSE(file.create()) << c.path.toStdString();
        EXPECT_EQ(file.errorText(),
                  QStringLiteral("Nie można utworzyć pliku „%1”: %2.")
                      .arg(QDir::toNativeSeparators(c.path), QString::fromUtf8(c.reason)));
    }
}
