/*
 * Tests the campaign PDF action over two star databases of one place. Its file dialog, open
 * question and viewer are replaced by lambdas that record what they were given. One test follows a
 * run through to the PDF and the viewer, then runs again with the question answered no. The other
 * goes through cases where the action must stop: a cancelled file dialog, a cancelled progress
 * window, and databases of different measuring systems. It checks that no file is left and which
 * message, if any, appeared.
 */
#include "app/campaignreportaction.h"
#include "browsingharness.h"
#include "normdatabase.h"

#include <QFile>
#include <QProgressDialog>
#include <gtest/gtest.h>

using namespace kapstat;
using device::MeasuringSystem;

namespace {

// "Raport kampanii (PDF)…" over two downloads of one place, with the dialogs answered here.
class CampaignReportActionTest : public fixtures::BrowsingHarness
{
protected:
    CampaignReportActionTest()
    {
        for (auto* db : {&earlier, &later}) {
            fixtures::fillVaried(*db, 3);
            db->write();
        }
        // Returning chosen lets a case clear it to act as a cancelled file dialog.
        action.setFileChooser([this](QWidget*, const QString&) { return chosen; });
        action.setOpenQuestion([this](QWidget*, const QString& path) {
            asked << path;
            return true;
        });
        action.setViewer([this](const QString& path) { viewed << path; });
    }

    bool written() const
    {
        QFile file(chosen);
        // A written PDF is recognised by its first five bytes alone.
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    }

    fixtures::NormDatabase earlier{MeasuringSystem::Star, QStringLiteral("260301-000000_1_Hala")};
    fixtures::NormDatabase later{MeasuringSystem::Star, QStringLiteral("260302-000000_1_Hala")};
    QString chosen = folder.filePath(QStringLiteral("kampania.pdf"));
    QStringList asked;
    QStringList viewed;
    app::CampaignReportAction& action = browsing.campaignReport();
};

} // namespace

TEST_F(CampaignReportActionTest, WritesThePdfAndOpensItWhenTheUserWants)
{
    EXPECT_TRUE(action.run({earlier.selectionFile(), later.selectionFile()}));
    EXPECT_TRUE(written());
    EXPECT_EQ(asked, QStringList{chosen});
    EXPECT_EQ(viewed, QStringList{chosen});
    EXPECT_TRUE(prompter.calls().isEmpty()) << prompter.lastText().toStdString();

    // From here the question is refused, so the second run writes the file but must not open it.
    action.setOpenQuestion([](QWidget*, const QString&) { return false; });
    EXPECT_TRUE(action.run({later.selectionFile()}));
    EXPECT_EQ(viewed.size(), 1);
}

TEST_F(CampaignReportActionTest, CancelledStoppedOrRefusedWritesNothing)
{
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        const char* message; // shown through the message window; nullptr for none
    };
    fixtures::NormDatabase delta(MeasuringSystem::Delta, QStringLiteral("260303-000000_1_Hala"));
    fixtures::fillVaried(delta, 2);
    delta.write();
    QStringList files{earlier.selectionFile(), later.selectionFile()};
    QMetaObject::Connection stopping;
    // files only grows, so the case that adds the delta database has to stay last.
    const Case cases[] = {
        {"file dialog cancelled", [&] { chosen.clear(); }, nullptr},
        {"stopped in the progress window",
         [&] {
             stopping = QObject::connect(
                 &action, &app::CampaignReportAction::progressShown,
                 [](QWidget* progress) { static_cast<QProgressDialog*>(progress)->cancel(); });
         },
         nullptr},
        {"databases that do not belong together", [&] { files << delta.selectionFile(); },
         "inny układ pomiarowy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // chosen is saved before prepare may clear it, and restored at the end so that later cases
        // write to the same path.
        const QString path = chosen;
        c.prepare();
        const qsizetype messages = prompter.calls().size();
        EXPECT_FALSE(action.run(files));
        // Disconnecting after each run limits the cancelling hook to its own case. In the other
        // cases the connection is a default one and disconnects nothing.
        QObject::disconnect(stopping);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(viewed.isEmpty());
        if (c.message) {
            // The message count is taken just before the run, so only messages from this run are
            // counted.
            ASSERT_EQ(prompter.calls().size(), messages + 1);
            EXPECT_TRUE(prompter.lastText().contains(QString::fromUtf8(c.message)))
                << prompter.lastText().toStdString();
        } else
            EXPECT_EQ(prompter.calls().size(), messages);
        chosen = path;
    }
}
