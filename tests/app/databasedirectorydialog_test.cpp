/*
 * Tests the dialog that lists a catalogue folder of downloaded databases by place. From it the
 * user opens one, opens from a file, renames a place, or chooses several downloads for a campaign
 * report. The fixture builds a catalogue of three databases in two downloads, and answers the
 * place question with a value the tests can set. It runs the dialog with a callback that acts
 * while the dialog is shown, then closes the dialog if it is still open. Tests check the result
 * code, the chosen selection files, the prompter's messages and the catalogue's files.
 */
#include "app/databasedirectorydialog.h"
#include "catalogfolder.h"
#include "common/windows1250text.h"
#include "link/scriptedprompter.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kapstat;
using app::DatabaseDirectoryDialog;

namespace {

const QString Download1 = QStringLiteral("081208-153012_0641234");
const QString Download2 = QStringLiteral("081209-080000_0641234");

class DatabaseDirectoryDialogTest : public ::testing::Test
{
protected:
    DatabaseDirectoryDialogTest()
    {
        // answer starts as nullopt, which the dialog takes as a cancelled question; tests set it
        // before clicking the place change.
        dialog.setPlaceAsker([this](QWidget*, const QString& place) {
            askedPlaces << place;
            return answer;
        });
    }

    // Shows the dialog; inside runs while it is shown. A dialog still open afterwards is
    // cancelled, so that a test never hangs.
    int run(const QString& folder, const std::function<void()>& inside,
            const QString& openFile = QString())
    {
        // A zero-delay timer fires once dialog.run has entered its event loop, so inside sees the
        // dialog shown. stillShown tells afterwards whether inside ended it.
        QTimer::singleShot(0, &dialog, [this, inside] {
            inside();
            stillShown = dialog.isVisible();
            if (stillShown)
                dialog.reject();
        });
        return dialog.run(folder, openFile);
    }

    QStringList places() const
    {
        QStringList texts;
        // The texts come in the list's own order, so comparing them also checks the sorting.
        for (int row = 0; row < dialog.placeList()->count(); ++row)
            texts << dialog.placeList()->item(row)->text();
        return texts;
    }
    void choosePlace(const QString& place) const
    {
        const QList<QListWidgetItem*> items =
            dialog.placeList()->findItems(place, Qt::MatchExactly);
        // A real mouse click on the item's centre selects it as a user would, so the dialog's own
        // reaction to the selection runs. A failing ASSERT here ends only this helper.
        ASSERT_EQ(items.size(), 1);
        QListWidget* list = dialog.placeList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(items.first()).center());
    }
    QStringList row(int index) const
    {
        QStringList cells;
        // Every column is read, the hidden path column too, so a row ends with its database's
        // path.
        for (int column = 0; column < dialog.databaseGrid()->columnCount(); ++column)
            cells << dialog.databaseGrid()->item(index, column)->text();
        return cells;
    }
    bool actionsEnabled() const
    {
        // The three actions that need a chosen database must be enabled together; the result is
        // that shared state.
        EXPECT_EQ(dialog.openFromDatabaseButton()->isEnabled(),
                  dialog.changePlaceButton()->isEnabled());
        EXPECT_EQ(dialog.openFromDatabaseButton()->isEnabled(),
                  dialog.campaignReportButton()->isEnabled());
        return dialog.openFromDatabaseButton()->isEnabled();
    }

    CatalogFolder db;
    // The two Hala databases differ in the case of the place name yet list as one place. Biuro
    // shares the later download.
    const QString hallEarlier = db.addDatabase(Download1, QStringLiteral("081208-153012_1_Hala 2"));
    const QString hallLater = db.addDatabase(Download2, QStringLiteral("081209-070000_1_hala 2"));
    const QString office = db.addDatabase(Download2, QStringLiteral("081209-070000_2_Biuro"));
    link::ScriptedPrompter prompter;
    DatabaseDirectoryDialog dialog{prompter};
    std::optional<QString> answer;
    QStringList askedPlaces;
    bool stillShown = false;
};

} // namespace

TEST_F(DatabaseDirectoryDialogTest, ShowsTheCatalogueWithItsControls)
{
    EXPECT_EQ(run(db.path(),
                  [this] {
                      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Otwarcie zbioru pomiarów"));
                      EXPECT_EQ(dialog.directoryField()->text(), db.path());
                      EXPECT_EQ(places(),
                                QStringList({QStringLiteral("Biuro"), QStringLiteral("Hala 2")}));
                      EXPECT_FALSE(actionsEnabled());
                      EXPECT_TRUE(dialog.openFromDatabaseButton()->isDefault());
                      EXPECT_EQ(dialog.changePlaceButton()->toolTip(),
                                QStringLiteral("Zmienia nazwę miejsca pod jaką jest "
                                               "skatalogowany wskazany zbiór pomiarów."));

                      choosePlace(QStringLiteral("Hala 2"));
                      QTableWidget* grid = dialog.databaseGrid();
                      ASSERT_EQ(grid->rowCount(), 2);
                      EXPECT_TRUE(grid->isColumnHidden(DatabaseDirectoryDialog::PathColumn));
                      EXPECT_EQ(grid->horizontalHeaderItem(2)->text(),
                                QStringLiteral("Nr seryjny rejestratora"));
                      // The first column takes its time from the download folder. In the
                      // incomplete-download test, Download2's 080000 shows as 08:00:00, while its
                      // database is named 070000.
                      EXPECT_EQ(row(0), QStringList({QStringLiteral("08-12-08 15:30:12"),
                                                     QStringLiteral("08-12-08 15:30:12"),
                                                     QStringLiteral("064\\1234"), hallEarlier}));
                      EXPECT_EQ(row(1).last(), hallLater);
                      // Choosing a place makes its first row current, and that is what enables the
                      // actions.
                      EXPECT_EQ(grid->currentRow(), 0);
                      EXPECT_TRUE(actionsEnabled());
                  }),
              QDialog::Rejected);
}

TEST_F(DatabaseDirectoryDialogTest, ShowingAgainReselectsTheLastChoiceUntilTheFolderChanges)
{
    EXPECT_EQ(run(db.path(),
                  [this] {
                      choosePlace(QStringLiteral("Hala 2"));
                      dialog.databaseGrid()->setCurrentCell(1, 0);
                      // Return presses the default button, opening the current row 1.
                      QTest::keyClick(&dialog, Qt::Key_Return);
                  }),
              QDialog::Accepted);
    EXPECT_FALSE(stillShown);
    EXPECT_EQ(dialog.chosenSelectionFile(), hallLater);

    // A new download meanwhile: the lists are rebuilt, the last choice found again.
    db.addDatabase(Download1, QStringLiteral("081208-153012_2_Alfa"));
    run(db.path(), [this] {
        // Alfa sorts first, yet the current place and row are those chosen in the last accepted
        // run.
        EXPECT_EQ(places().first(), QStringLiteral("Alfa"));
        ASSERT_NE(dialog.placeList()->currentItem(), nullptr);
        EXPECT_EQ(dialog.placeList()->currentItem()->text(), QStringLiteral("Hala 2"));
        EXPECT_EQ(dialog.databaseGrid()->currentRow(), 1);
        EXPECT_TRUE(actionsEnabled());
    });

    CatalogFolder other;
    other.addDatabase(Download1, QStringLiteral("081208-153012_1_Hala 2"));
    run(other.path(), [this, &other] {
        EXPECT_EQ(dialog.directoryField()->text(), other.path());
        // In another folder the last choice is not looked for: nothing is current and the grid is
        // empty.
        EXPECT_EQ(dialog.placeList()->currentItem(), nullptr);
        EXPECT_EQ(dialog.databaseGrid()->rowCount(), 0);
        EXPECT_FALSE(actionsEnabled());
    });
    // Runs that the helper ends with its reject leave the last accepted choice as it was.
    EXPECT_EQ(dialog.chosenSelectionFile(), hallLater);
}

TEST_F(DatabaseDirectoryDialogTest, EachButtonEndsTheDialogItsOwnWay)
{
    CatalogFolder empty;
    EXPECT_EQ(run(empty.path(),
                  [this] {
                      EXPECT_TRUE(places().isEmpty());
                      EXPECT_FALSE(actionsEnabled());
                      // Neither Enter nor a double-click in the empty grid opens anything.
                      QTest::keyClick(&dialog, Qt::Key_Return);
                      QTest::mouseDClick(dialog.databaseGrid()->viewport(), Qt::LeftButton);
                      EXPECT_TRUE(dialog.isVisible());
                      // Opening from a file ends the dialog with its own result code rather than
                      // Accepted.
                      dialog.openFromFileButton()->click();
                  }),
              DatabaseDirectoryDialog::FromFile);
    EXPECT_EQ(run(db.path(), [this] { dialog.cancelButton()->click(); }), QDialog::Rejected);
    EXPECT_EQ(run(db.path(),
                  [this] {
                      // Biuro has one database, so its row 0 is the one the double-click opens.
                      choosePlace(QStringLiteral("Biuro"));
                      QTableWidget* grid = dialog.databaseGrid();
                      const QPoint cell = grid->visualItemRect(grid->item(0, 0)).center();
                      // An item view takes a double-click only on the item last pressed.
                      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
                      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
                  }),
              QDialog::Accepted);
    EXPECT_EQ(dialog.chosenSelectionFile(), office);
}

// A download the link cut short is marked in its row, says in a tool tip how much arrived, and
// opens like any other.
TEST_F(DatabaseDirectoryDialogTest, AnIncompleteDownloadIsMarkedAndOpens)
{
    // Rewrites the later Hala database's selection file with a seventh line noting an incomplete
    // download; the dialog's mark and tool tips follow from that line.
    ASSERT_TRUE(common::Windows1250Text::writeLines(
        hallLater,
        {QStringLiteral("081209-070000"), QStringLiteral("1"),
         QStringLiteral("KAP-640 nr 064/1234 wer.2.1"), QString(), QString(), QString(),
         QStringLiteral("Odbiór niekompletny (połączenie z rejestratorem przerwane): odebrano 120 "
                        "z 3000 rekordów pomiarowych i 0 z 14 rekordów przerw i przepięć")}));
    EXPECT_EQ(run(db.path(),
                  [this] {
                      choosePlace(QStringLiteral("Hala 2"));
                      QTableWidget* grid = dialog.databaseGrid();
                      ASSERT_EQ(grid->rowCount(), 2);
                      EXPECT_EQ(row(0).first(), QStringLiteral("08-12-08 15:30:12"));
                      EXPECT_TRUE(grid->item(0, 0)->toolTip().isEmpty());
                      EXPECT_EQ(row(1).first(), QStringLiteral("08-12-09 08:00:00 niekompletny"));
                      // The mark is read whole, not cut to "…".
                      EXPECT_GT(grid->columnWidth(0),
                                grid->fontMetrics().horizontalAdvance(row(1).first()));
                      // Every visible column carries the same tool tip, rebuilt from the note. The
                      // cause in parentheses becomes a sentence of its own, and a hint to download
                      // the rest is added.
                      for (int column = 0; column < DatabaseDirectoryDialog::PathColumn; ++column)
                          EXPECT_EQ(grid->item(1, column)->toolTip(),
                                    QStringLiteral("Odbiór niekompletny: połączenie z "
                                                   "rejestratorem przerwane. Odebrano 120 z 3000 "
                                                   "rekordów pomiarowych i 0 z 14 rekordów przerw "
                                                   "i przepięć. Resztę odbierze \"Odbierz nowe "
                                                   "dane pomiarowe\"."));
                      grid->setCurrentCell(1, 0);
                      dialog.openFromDatabaseButton()->click();
                  }),
              QDialog::Accepted);
    EXPECT_EQ(dialog.chosenSelectionFile(), hallLater);
}

TEST_F(DatabaseDirectoryDialogTest, ShiftClickChoosesSeveralDownloadsForACampaignReport)
{
    EXPECT_EQ(run(db.path(),
                  [this] {
                      choosePlace(QStringLiteral("Hala 2"));
                      QTableWidget* grid = dialog.databaseGrid();
                      ASSERT_EQ(grid->rowCount(), 2);
                      auto cell = [grid](int row) {
                          return grid->visualItemRect(grid->item(row, 0)).center();
                      };
                      // A plain click sets the anchor on row 0 and a Shift-click extends the
                      // selection to row 1, so both rows are chosen.
                      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(0));
                      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                                        cell(1));
                      dialog.campaignReportButton()->click();
                  }),
              DatabaseDirectoryDialog::CampaignReport);
    // The files come in row order, earlier download first.
    EXPECT_EQ(dialog.chosenSelectionFiles(), QStringList({hallEarlier, hallLater}));
}

TEST_F(DatabaseDirectoryDialogTest, BrowsingListsTheChosenFolder)
{
    CatalogFolder other;
    other.addDatabase(Download1, QStringLiteral("081208-153012_1_Magazyn"));
    // The folder chooser is replaced, so Browse picks other without a real file dialog.
    dialog.setFolderChooser([&other](QWidget*, const QString&) { return other.path(); });
    run(db.path(), [this, &other] {
        choosePlace(QStringLiteral("Biuro"));
        // Browsing after a place was chosen drops that choice along with the old listing.
        dialog.browseButton()->click();
        EXPECT_EQ(dialog.directoryField()->text(), other.path());
        EXPECT_EQ(places(), QStringList({QStringLiteral("Magazyn")}));
        EXPECT_FALSE(actionsEnabled());
    });
}

// A folder typed into the field is listed as a browsed one; Enter there opens nothing.
TEST_F(DatabaseDirectoryDialogTest, ATypedFolderIsListedAndEnterThereOpensNothing)
{
    EXPECT_EQ(run(db.path(),
                  [this] {
                      // No row is picked by hand. Choosing Biuro makes its row 0 current, and
                      // Return opens it, so office becomes the last choice.
                      choosePlace(QStringLiteral("Biuro"));
                      QTest::keyClick(&dialog, Qt::Key_Return);
                  }),
              QDialog::Accepted);
    CatalogFolder other;
    other.addDatabase(Download1, QStringLiteral("081208-153012_1_Magazyn"));
    const QString missing = other.filePath(QStringLiteral("brak"));
    run(db.path(), [&] {
        ASSERT_TRUE(actionsEnabled()) << "the last database chosen again";
        QLineEdit* field = dialog.directoryField();
        // Each typing clears the field, types the path key by key and presses Return inside the
        // field, as a user would.
        const auto type = [field](const QString& text) {
            field->selectAll();
            field->del();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        };
        type(other.path());
        EXPECT_EQ(places(), QStringList({QStringLiteral("Magazyn")}));
        EXPECT_FALSE(actionsEnabled());
        EXPECT_TRUE(prompter.calls().isEmpty());

        // A folder that does not exist gives one message and an empty list, rather than keeping
        // the previous listing.
        type(missing);
        EXPECT_TRUE(places().isEmpty());
        EXPECT_EQ(prompter.lastText(), QStringLiteral("Nie ma katalogu „%1”.").arg(missing));
        EXPECT_EQ(field->text(), missing) << "kept to be mended";
    });
    EXPECT_TRUE(stillShown) << "Enter in the folder field ends nothing";
    // stillShown being true means the helper had to cancel this run, so office from the first run
    // stays the chosen file.
    EXPECT_EQ(dialog.chosenSelectionFile(), office);
}

TEST_F(DatabaseDirectoryDialogTest, ChangingThePlaceRenamesAndListsAgain)
{
    answer = QStringLiteral("Hala 3");
    run(db.path(), [this] {
        choosePlace(QStringLiteral("Hala 2"));
        // Only the current database is renamed: row 0, the earlier download. The later one stays
        // as "hala 2" and now lists as a place of its own, the list sorting without regard to
        // case.
        dialog.changePlaceButton()->click();
        EXPECT_EQ(askedPlaces, QStringList({QStringLiteral("Hala 2")}));
        EXPECT_EQ(places(), QStringList({QStringLiteral("Biuro"), QStringLiteral("hala 2"),
                                         QStringLiteral("Hala 3")}));
        // After the relisting no place is current, so the actions are off.
        EXPECT_FALSE(actionsEnabled());
    });
    EXPECT_TRUE(prompter.calls().isEmpty());
    // The rename changes the database file and its folder, which carries the _SP suffix, inside
    // the earlier download's folder.
    EXPECT_TRUE(QFileInfo::exists(db.filePath(
        Download1 + QStringLiteral("/081208-153012_1_Hala 3_SP/081208-153012_1_Hala 3.db"))));
}

TEST_F(DatabaseDirectoryDialogTest, ChangingThePlaceOfTheOpenDatabaseIsRefused)
{
    const QMap<QString, QByteArray> before = db.snapshot();
    answer = QStringLiteral("Hala 3");
    // Passing hallEarlier as the open file makes the rename of that database refused before the
    // place asker is consulted.
    run(
        db.path(),
        [this] {
            choosePlace(QStringLiteral("Hala 2"));
            dialog.changePlaceButton()->click();
        },
        hallEarlier);
    ASSERT_EQ(prompter.calls().size(), 1);
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral("Nie można zmienić nazwy aktualnie otwartego pliku!"));
    EXPECT_EQ(prompter.calls().first().seconds, -1);
    EXPECT_EQ(prompter.calls().first().buttons, link::PromptButton::Close);
    EXPECT_TRUE(prompter.calls().first().modal);
    EXPECT_TRUE(askedPlaces.isEmpty());
    // The snapshot covers the whole catalogue's files, so nothing was renamed or written.
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(DatabaseDirectoryDialogTest, ACancelledOrFailedRenameKeepsTheDatabase)
{
    // The name is taken in that download folder already.
    db.addDatabase(Download1, QStringLiteral("081208-153012_1_Biuro"));
    // The snapshot is taken after the colliding database exists, so it measures only what the
    // rename attempts do.
    const QMap<QString, QByteArray> before = db.snapshot();
    run(db.path(), [this] {
        choosePlace(QStringLiteral("Hala 2"));
        dialog.changePlaceButton()->click(); // cancelled: nothing at all happens
        EXPECT_TRUE(actionsEnabled());
        answer = QStringLiteral("Biuro");
        // This answer collides with the Biuro database already in Download1, so the rename fails
        // with one message closed by a button.
        dialog.changePlaceButton()->click();
        // A failed rename leaves no row current, unlike the cancelled question before it.
        EXPECT_FALSE(actionsEnabled());
    });
    EXPECT_EQ(askedPlaces.size(), 2);
    ASSERT_EQ(prompter.calls().size(), 1);
    EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("już istnieje")));
    EXPECT_EQ(prompter.calls().first().buttons, link::PromptButton::Close);
    EXPECT_EQ(db.snapshot(), before);
}
