/*
 * Tests exporting the open database's tables to PRN and CSV files, both from the main window's
 * actions and from each table window's context menu. SetUp writes a small database, opens it
 * through the harness and replaces the save dialog with a lambda that logs each request and
 * returns `answer`. Each test sets `answer` before triggering an export, then checks the written
 * file names, line counts or bytes, the remembered export folder and any message sent to the
 * prompter.
 */
#include "app/exportactions.h"
#include "browse/tablewindow.h"
#include "browsingharness.h"
#include "databasefixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;
using download::TableKind;
using fixtures::at;
using fixtures::lineCount;
using Name = common::SettingsStore::Name;

namespace {

// The main window over a small database: three RMS records (War 0, 4, 0), their harmonics and
// an empty events table; the save dialog answers from the test.
class ExportActionsTest : public fixtures::BrowsingHarness
{
protected:
    void SetUp() override
    {
        db.writeHeader();
        db.createTable(TableKind::Rms, {"Pav"});
        // Each RMS record gets a matching harmonics record below.
        db.appendRmsRecords(3, at(2026, 1, 1), 10, {0, 4});
        db.createTable(TableKind::Harm, {"THDUsr"});
        // One harmonics row per phase for each of the three records gives nine rows; only record
        // 2's rows carry War 4.
        for (int nr = 1; nr <= 3; ++nr)
            for (const char* phase : {"L1", "L2", "L3"})
                db.append(TableKind::Harm, {{"Nr", nr},
                                            {"NrSt", 1},
                                            {"DiC", at(2026, 1, 1, 0, nr)},
                                            {"War", nr == 2 ? 4 : 0},
                                            {"Faza", phase}});
        db.createTable(TableKind::Events, {"Czas_PL1"});
        db.closeTables();
        // The chooser logs every request and returns `answer`, so the file name must be set before
        // an export is triggered.
        browsing.exportActions().setSaveChooser(
            [this](QWidget* parent, const QString& folder, app::ExportActions::FileKind kind) {
                dialogs.append({parent, folder, kind});
                return answer;
            });
        main.show();
        browsing.openSelectionFile(db.selectionFile());
        // On failure the prompter's last text shows why the file did not open.
        ASSERT_TRUE(state.isOpen()) << prompter.lastText().toStdString();
    }

    QString saved(const char* name) const { return out.filePath(QString::fromUtf8(name)); }
    // Only file names, sorted by name, so expected lists are written in alphabetical order.
    QStringList written() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }
    // Items are matched by their Polish text; when none matches, nothing is triggered and no
    // dialog is logged.
    void exportFromMenu(TableKind kind)
    {
        for (QAction* item : browsing.tableWindow(kind).buildContextMenu()->actions())
            if (item->text() == QLatin1String("Eksport do pliku PRN..."))
                item->trigger();
    }

    struct Dialog
    {
        QWidget* parent;
        QString folder;
        app::ExportActions::FileKind kind;
    };
    QList<Dialog> dialogs;
    QString answer;

    fixtures::DatabaseFixture db;
    QTemporaryDir out;
};

} // namespace

TEST_F(ExportActionsTest, MainActionExportsEveryShownTableAndRemembersTheFolder)
{
    QTemporaryDir earlier;
    settings.setString(Name::ExportPath, earlier.path());
    QAction* action = main.mainActions().exportText;
    action->trigger(); // cancelled
    EXPECT_TRUE(written().isEmpty());
    EXPECT_EQ(settings.string(Name::ExportPath), earlier.path());

    answer = saved("wynik.txt");
    // With the condition filter on, only records with War other than 0 are exported.
    main.mainActions().conditionFilter->trigger();
    action->trigger();

    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[1].folder, earlier.path());
    EXPECT_EQ(dialogs[1].parent, &main);
    // One chosen name gives each table its own file: the RMS file takes ".prn" in place of ".txt",
    // and the other two get ".HARM" or ".PRZE" before it.
    EXPECT_EQ(written(), (QStringList{"wynik.HARM.prn", "wynik.PRZE.prn", "wynik.prn"}));
    EXPECT_EQ(lineCount(saved("wynik.prn")), 1 + 1) << "only the broken conditions";
    // A header plus the three phase rows of record 2.
    EXPECT_EQ(lineCount(saved("wynik.HARM.prn")), 1 + 3);
    // The events table is empty, so only its header line is written.
    EXPECT_EQ(lineCount(saved("wynik.PRZE.prn")), 1);
    // After a successful export the new file's folder replaces the remembered one.
    EXPECT_EQ(settings.string(Name::ExportPath), out.path());
    EXPECT_TRUE(prompter.calls().isEmpty());
}

TEST_F(ExportActionsTest, CsvActionWritesEveryShownTableUnderTheFilter)
{
    QTemporaryDir earlier;
    settings.setString(Name::ExportPath, earlier.path());
    answer = saved("wynik.txt");
    main.mainActions().conditionFilter->trigger();
    // A hidden table window leaves its table out of the export.
    browsing.tableWindow(TableKind::Harm).hide();

    main.mainActions().exportCsv->trigger();

    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, app::ExportActions::FileKind::Csv);
    EXPECT_EQ(dialogs[0].folder, earlier.path());
    EXPECT_EQ(written(), (QStringList{"wynik.PRZE.csv", "wynik.csv"})) << "shown tables only";
    // Header plus record 2 only, with the date written as ISO text.
    EXPECT_EQ(fixtures::fileBytes(saved("wynik.csv")),
              "Nr,NrSt,DiC,War,Pav\n2,1,2026-01-01T00:10:00,4,0.5\n");
    EXPECT_EQ(settings.string(Name::ExportPath), out.path());
    EXPECT_TRUE(prompter.calls().isEmpty());
}

TEST_F(ExportActionsTest, TableMenusExportTheirTableUnderTheirOwnNames)
{
    // The RMS file keeps the chosen name as given, while the others replace its extension; "c",
    // with no extension, becomes "c.PRZE.prn".
    const struct
    {
        TableKind kind;
        const char* chosen;
        const char* file;
    } cases[] = {{TableKind::Rms, "a.txt", "a.txt"},
                 {TableKind::Harm, "b.txt", "b.HARM.prn"},
                 {TableKind::Events, "c", "c.PRZE.prn"}};
    QTemporaryDir earlier;
    settings.setString(Name::ExportPath, earlier.path());
    QString folder = earlier.path();
    for (const auto& c : cases) {
        dialogs.clear();
        answer = saved(c.chosen);
        exportFromMenu(c.kind);
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].kind, app::ExportActions::FileKind::Text);
        EXPECT_EQ(dialogs[0].folder, folder) << "the last export's folder";
        EXPECT_EQ(dialogs[0].parent, &browsing.tableWindow(c.kind));
        EXPECT_TRUE(QFile::exists(saved(c.file))) << c.file;
        // From the second case on, the dialog must start in the folder of the previous export.
        folder = out.path();
    }
    EXPECT_EQ(written().size(), 3);
    EXPECT_EQ(settings.string(Name::ExportPath), out.path());
}

TEST_F(ExportActionsTest, MenusOfEmptyTablesExportOnlyTheEvents)
{
    // Toggling all three phases leaves the harmonics table with no rows, which the next line
    // checks.
    state.togglePhase(0);
    state.togglePhase(1);
    state.togglePhase(2);
    ASSERT_EQ(state.model(TableKind::Harm)->rowCount(), 0);
    answer = saved("pusty.prn");
    exportFromMenu(TableKind::Harm);
    EXPECT_TRUE(dialogs.isEmpty()) << "no dialog for a table without shown records";
    exportFromMenu(TableKind::Events);
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_EQ(written(), QStringList{"pusty.PRZE.prn"});
}

TEST_F(ExportActionsTest, AFileThatCannotBeCreatedIsNamedInTheMessage)
{
    // The subfolder does not exist, so the file cannot be created.
    answer = saved("brak/wynik.prn");
    main.mainActions().exportText->trigger();
    ASSERT_EQ(prompter.calls().size(), 1);
    const auto& call = prompter.calls().first();
    EXPECT_TRUE(call.text.contains(saved("brak/wynik.prn"))) << call.text.toStdString();
    EXPECT_EQ(call.seconds, -1);
    EXPECT_EQ(call.buttons, link::PromptButton::Close);
    EXPECT_TRUE(call.modal);
}
