// The configuration window driven through its widgets: indicators, lists, norm labels and their
// editor, station fields, settings files and the transfer buttons.
#include "config/norminlineeditor.h"
#include "config/normpage.h"
#include "config/normparameterlabel.h"
#include "config/settingsfile.h"
#include "link/fakechannel.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace kapstat::config {
namespace {

using link::PromptAnswer;

// Drives the window through its widgets, mouse and keys, so the tests exercise the same signal
// paths a user triggers rather than calling model setters.
class ConfigurationWindowTest : public WindowFixture<link::FakeChannel>
{
protected:
    void click(int entry, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(indicator(entry), button);
    }
    // Keys on a closed drop-down list choose as the user does, through "activated".
    void choose(const QString& list, Qt::Key key, int times = 1)
    {
        auto* combo = find<QComboBox>(list);
        for (int i = 0; i < times; ++i)
            QTest::keyClick(combo, key);
    }
    // Types over the field's text, then moves the focus to another control.
    void typeAndLeave(QLineEdit* field, const QString& text)
    {
        // Selecting all first makes the typed text replace the old value.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        // Moving the focus to the close button runs the field's leave handling; processEvents
        // delivers the focus change before the test reads the result.
        window.button(QStringLiteral("close"))->setFocus();
        QApplication::processEvents();
    }
    void chooseSystem(Qt::Key key) { QTest::keyClick(window.systemChoice(), key); }
    NormParameterLabel* label(NormField field) const { return window.normPage()->label(field); }
    // Text of the read-only display that echoes another norm field.
    QString mirror(NormPage::Mirror which) const
    {
        return window.normPage()->mirror(which)->text();
    }
    void showNormPage()
    {
        // The norm page is made current and events are processed so its labels are shown before
        // mouse events target them.
        window.tabs()->setCurrentWidget(window.normPage());
        QApplication::processEvents();
    }
};

// An instant is an entry whose row position is the instant column.
bool isInst(int entry)
{
    return entries::rowPosition(entry) == entries::InstPosition;
}
// A negative row position means the entry lies outside the rows, so it is neither a statistic nor
// an instant.
bool isStatistic(int entry)
{
    return entries::rowPosition(entry) >= 0 && !isInst(entry);
}

TEST_F(ConfigurationWindowTest, EveryEntryHasOneIndicatorAndAFreshStartGreysTheInstants)
{
    for (int entry = 0; entry < entries::Count; ++entry) {
        // Entries after FirstEventRecording up to LastEventRecording have no indicator of their
        // own; they share FirstEventRecording's indicator.
        const bool sharesTheEventIndicator =
            entry > entries::FirstEventRecording && entry <= entries::LastEventRecording;
        ASSERT_EQ(indicator(entry) == nullptr, sharesTheEventIndicator) << entry;
        if (sharesTheEventIndicator)
            continue;
        EXPECT_FALSE(indicator(entry)->isLit()) << entry;
        // On a fresh start the storage period is in minutes, so only the instant indicators are
        // disabled.
        EXPECT_EQ(indicator(entry)->isEnabled(), !isInst(entry)) << entry;
    }
    EXPECT_EQ(indicator(entries::NormMode)->colour(), IndicatorColour::Yellow);
    EXPECT_EQ(indicator(1)->colour(), IndicatorColour::Green);
    EXPECT_EQ(window.capacityDisplay()->text(), model.capacityText());
}

TEST_F(ConfigurationWindowTest, AClickTogglesAnEnabledIndicatorAndRefreshesTheCapacity)
{
    const QString before = window.capacityDisplay()->text();
    click(41); // Ep+
    EXPECT_TRUE(configuration().selection[41]);
    EXPECT_TRUE(indicator(41)->isLit());
    EXPECT_NE(window.capacityDisplay()->text(), before);
    click(41);
    EXPECT_FALSE(configuration().selection[41]);
    EXPECT_EQ(window.capacityDisplay()->text(), before);

    // A click on a disabled indicator changes nothing.
    click(4); // U inst, greyed with a storage period of minutes
    EXPECT_FALSE(configuration().selection[4]);

    // The shared indicator selects the whole event-recording range at once.
    click(entries::FirstEventRecording);
    for (int e = entries::FirstEventRecording; e <= entries::LastEventRecording; ++e)
        EXPECT_TRUE(configuration().selection[e]) << e;
}

TEST_F(ConfigurationWindowTest, PeriodZeroLeavesOnlyTheInstantsAndTheEntriesOutsideTheRows)
{
    click(41);
    click(159);
    click(1);
    // Key_Home picks the list's first entry, a period of 0.
    choose(QStringLiteral("storagePeriod"), Qt::Key_Home);
    ASSERT_EQ(configuration().storagePeriod, 0);
    // Statistics are cleared and disabled while instants become enabled; entries outside the rows,
    // such as 41 and 159, keep their selection.
    for (int entry = entries::FirstQuantity; entry < entries::Count; ++entry) {
        if (isStatistic(entry)) {
            EXPECT_FALSE(configuration().selection[entry]) << entry;
            EXPECT_FALSE(model.isEnabled(entry)) << entry;
        } else if (isInst(entry)) {
            EXPECT_TRUE(model.isEnabled(entry)) << entry;
        }
    }
    EXPECT_FALSE(indicator(1)->isEnabled());
    EXPECT_TRUE(indicator(4)->isEnabled());
    EXPECT_TRUE(indicator(41)->isLit());
    EXPECT_TRUE(indicator(159)->isLit());
    EXPECT_TRUE(window.capacityDisplay()->text().contains(QStringLiteral("sekund")));
}

TEST_F(ConfigurationWindowTest, SinglePhaseGreysWhatOnePhaseCannotMeasureUntilStarComesBack)
{
    const QList<int> unavailable{25, 37, 53, 89, 174, 198, 242};
    const QList<int> available{1, 137, 149, 210, 238};
    // Key_End picks the last system, single phase.
    chooseSystem(Qt::Key_End); // "1 faza"
    ASSERT_EQ(configuration().measuringSystem, device::MeasuringSystem::SinglePhase);
    for (int entry : unavailable)
        EXPECT_FALSE(indicator(entry)->isEnabled()) << entry;
    for (int entry : available)
        EXPECT_TRUE(indicator(entry)->isEnabled()) << entry;
    // Key_Home returns to star; the greyed entries are enabled again but stay unlit.
    chooseSystem(Qt::Key_Home); // "gwiazda"
    for (int entry : unavailable) {
        EXPECT_TRUE(indicator(entry)->isEnabled()) << entry;
        EXPECT_FALSE(indicator(entry)->isLit()) << entry;
    }
}

TEST_F(ConfigurationWindowTest, DeltaCapsTheOvervoltageThresholdShownInTheNorm)
{
    // Each pair is the threshold set in star and the text shown after Key_Down switches to delta:
    // 190 shows as 110 while 105 stays 105. Each round first returns to star.
    for (const auto& [threshold, expected] : {std::pair{"190", "110"}, std::pair{"105", "105"}}) {
        chooseSystem(Qt::Key_Home);
        model.setNormText(NormField::OvervoltageThreshold, QString::fromLatin1(threshold));
        chooseSystem(Qt::Key_Down); // "trójkąt"
        ASSERT_EQ(configuration().measuringSystem, device::MeasuringSystem::Delta);
        EXPECT_EQ(label(NormField::OvervoltageThreshold)->text(), QString::fromLatin1(expected));
    }
}

TEST_F(ConfigurationWindowTest, NormModeLocksItsSetAndTheControlsUntilSwitchedOff)
{
    click(entries::NormMode);
    // The entries norm mode marks red; every other indicator keeps a colour other than red.
    const QList<int> locked{49, 50,  51,  53,  54,  55,  57,  58,  59,  61, 62,
                            63, 139, 153, 214, 215, 216, 218, 219, 220, 244};
    for (int entry = entries::FirstQuantity; entry < entries::Count; ++entry) {
        if (indicator(entry)) {
            EXPECT_EQ(indicator(entry)->colour() == IndicatorColour::Red, locked.contains(entry))
                << entry;
        }
    }
    EXPECT_TRUE(window.capacityDisplay()->text().contains(QStringLiteral(" 3684 ")));
    // Norm mode also disables the period lists, conditions, THD base and the system choice.
    for (const QString& name : {QStringLiteral("storagePeriod"), QStringLiteral("alternatePeriod"),
                                QStringLiteral("conditionQuantity1"),
                                QStringLiteral("conditionLower3"), QStringLiteral("thdBase")})
        EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name.toStdString();
    EXPECT_FALSE(window.systemChoice()->isEnabled());

    // A red indicator stays selected when clicked, while a green one still toggles.
    click(53); // red: stays on
    EXPECT_TRUE(configuration().selection[53]);
    click(41); // green: lights
    EXPECT_TRUE(configuration().selection[41]);

    // Switching norm mode off turns the set green again and reapplies the period rules, so 56 is
    // disabled once more.
    click(entries::NormMode);
    EXPECT_EQ(indicator(53)->colour(), IndicatorColour::Green);
    EXPECT_FALSE(indicator(56)->isEnabled()) << "the period rules hold again";
    EXPECT_TRUE(window.systemChoice()->isEnabled());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("storagePeriod"))->isEnabled());
}

TEST_F(ConfigurationWindowTest, NormModeNeedsAStoragePeriodOfMinutes)
{
    // With a period of 0, norm mode is refused with a modal message and its indicator stays unlit.
    choose(QStringLiteral("storagePeriod"), Qt::Key_Home);
    click(entries::NormMode);
    EXPECT_FALSE(configuration().normMode());
    EXPECT_FALSE(indicator(entries::NormMode)->isLit());
    ASSERT_FALSE(prompter.calls().isEmpty());
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral("Aby wykonywać badanie zgodności z normą należy ustawić okres "
                             "zapamiętywania pomiarów, na stronie SET-UP, na >=1 min."));
    EXPECT_EQ(prompter.calls().last().seconds, -1);
    EXPECT_TRUE(prompter.calls().last().modal);
}

TEST_F(ConfigurationWindowTest, AnActiveConditionLeavesOnlyTheNumberOfRecords)
{
    EXPECT_TRUE(window.capacityDisplay()->text().contains(QStringLiteral("dni,")));
    // Key_Down on condition 2's quantity list picks quantity 1; with a condition active, the
    // capacity text ends at the number of records and no longer gives days.
    choose(QStringLiteral("conditionQuantity2"), Qt::Key_Down);
    EXPECT_EQ(configuration().conditions[1].quantity, 1);
    EXPECT_TRUE(window.capacityDisplay()->text().endsWith(QStringLiteral("rekordów przez:")));
}

TEST_F(ConfigurationWindowTest, NormLabelsStepWithinTheirRanges)
{
    showNormPage();
    struct Case
    {
        NormField field;
        const char* start;
        Qt::MouseButton button;
        const char* shown;
    };
    // A left click steps up by the field's smallest unit (1 becomes 1,1, and 95 becomes 96) and a
    // right click steps down. The other rows start at an end of their range, so the click leaves
    // them as they are.
    const Case cases[] = {
        {NormField::FreqNarrowMinus, "1", Qt::LeftButton, "1,1"},
        {NormField::FreqNarrowShare, "95", Qt::LeftButton, "96"},
        {NormField::Harmonic5, "9,9", Qt::LeftButton, "9,9"},
        {NormField::HarmonicEven, "0", Qt::RightButton, "0"},
        {NormField::LongInterruption, "60", Qt::RightButton, "60"},
        {NormField::OvervoltageThreshold, "100", Qt::RightButton, "100"},
        {NormField::InterruptionThreshold, "10", Qt::LeftButton, "10"},
    };
    for (const Case& c : cases) {
        model.setNormText(c.field, QString::fromLatin1(c.start));
        QTest::mouseClick(label(c.field), c.button);
        EXPECT_EQ(label(c.field)->text(), QString::fromLatin1(c.shown)) << c.start;
        // The model stores exactly the text the label shows.
        EXPECT_EQ(configuration().norm[c.field], QString::fromLatin1(c.shown));
    }
}

TEST_F(ConfigurationWindowTest, AStepRefreshesTheMirrorOfItsField)
{
    showNormPage();
    QTest::mouseClick(label(NormField::VoltageMinus), Qt::LeftButton);
    // DipUpper follows 100 minus VoltageMinus: one step up from 10 gives 10,1, so the mirror shows
    // 89,9.
    EXPECT_EQ(mirror(NormPage::Mirror::DipUpper), QStringLiteral("89,9"));
    QTest::mouseClick(label(NormField::VoltagePlus), Qt::RightButton);
    EXPECT_EQ(mirror(NormPage::Mirror::OvervoltageTolerance), QStringLiteral("9,9"));
    QTest::mouseClick(label(NormField::InterruptionThreshold), Qt::LeftButton);
    EXPECT_EQ(mirror(NormPage::Mirror::DipLower), QStringLiteral("2"));
    QTest::mouseClick(label(NormField::LongInterruption), Qt::LeftButton);
    // The mirror repeats the field itself: one step from 180 shows 181.
    EXPECT_EQ(mirror(NormPage::Mirror::LongInterruption), QStringLiteral("181"));
}

class InlineEditorTest : public ConfigurationWindowTest
{
protected:
    // A double click; its first press steps the value once.
    NormInlineEditor* openEditor(NormField field)
    {
        showNormPage();
        QTest::mouseDClick(label(field), Qt::LeftButton);
        NormInlineEditor* editor = label(field)->editor();
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    void type(NormInlineEditor* editor, const QString& text, Qt::Key finish)
    {
        // Selecting all first makes the typed text replace the value; the finish key decides
        // whether it is stored.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, finish);
    }
};

TEST_F(InlineEditorTest, OpensOverTheLabelWithItsValueHintAndRange)
{
    NormInlineEditor* editor = openEditor(NormField::VoltageMinus);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toolTip(), QStringLiteral("Podaj wartość."));
    EXPECT_EQ(editor->text(), label(NormField::VoltageMinus)->text());
    EXPECT_EQ(editor->decimals(), 1);
    // VoltageMinus is edited with one decimal up to 20, while FreqWideShare takes whole numbers
    // only.
    EXPECT_EQ(editor->maximum(), 20);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(openEditor(NormField::FreqWideShare)->decimals(), 0);
}

TEST_F(InlineEditorTest, EnterStoresInTheFieldsFormatAndRefreshesTheMirrors)
{
    // Enter stores "10" in the field's one-decimal format as "10,0", closes the editor and updates
    // DipUpper to 90,0.
    type(openEditor(NormField::VoltageMinus), QStringLiteral("10"), Qt::Key_Enter);
    EXPECT_EQ(label(NormField::VoltageMinus)->editor(), nullptr);
    EXPECT_EQ(label(NormField::VoltageMinus)->text(), QStringLiteral("10,0"));
    EXPECT_EQ(mirror(NormPage::Mirror::DipUpper), QStringLiteral("90,0"));
    EXPECT_FALSE(configuration().norm.hasDefaultTexts()) << "10,0 is not the default 10";

    // 35 is above the maximum of 20, so 20,0 is stored.
    type(openEditor(NormField::VoltagePlus), QStringLiteral("35"), Qt::Key_Return);
    EXPECT_EQ(label(NormField::VoltagePlus)->text(), QStringLiteral("20,0")) << "limited";

    // LongInterruption has no decimals; its mirror shows the stored 200.
    type(openEditor(NormField::LongInterruption), QStringLiteral("200"), Qt::Key_Return);
    EXPECT_EQ(label(NormField::LongInterruption)->text(), QStringLiteral("200"));
    EXPECT_EQ(mirror(NormPage::Mirror::LongInterruption), QStringLiteral("200"));
}

TEST_F(InlineEditorTest, EscAndLeavingCloseWithoutStoring)
{
    NormInlineEditor* editor = openEditor(NormField::ThdLimit);
    // The value after the double click's first step is what must survive the discarded edit.
    const QString stepped = label(NormField::ThdLimit)->text();
    type(editor, QStringLiteral("50"), Qt::Key_Escape);
    EXPECT_EQ(label(NormField::ThdLimit)->editor(), nullptr);
    EXPECT_EQ(configuration().norm[NormField::ThdLimit], stepped);

    editor = openEditor(NormField::ThdLimit);
    const QString again = label(NormField::ThdLimit)->text();
    QTest::keyClicks(editor, QStringLiteral("50"));
    // Losing the focus closes the editor just as Esc does, and discards the typed text.
    window.button(QStringLiteral("close"))->setFocus();
    EXPECT_EQ(label(NormField::ThdLimit)->editor(), nullptr);
    EXPECT_EQ(configuration().norm[NormField::ThdLimit], again);
}

TEST_F(ConfigurationWindowTest, ResetAsksAndRestoresTheNorm)
{
    model.setNormText(NormField::Harmonic3, QStringLiteral("7"));
    window.tabs()->setCurrentWidget(window.normPage());
    window.normPage()->setCurrentIndex(4);
    auto buttons = window.normPage()->widget(4)->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The page's first button asks the reset question, and the default No keeps Harmonic3 at 7.
    buttons[0]->click(); // default answer "Nie"
    EXPECT_EQ(configuration().norm[NormField::Harmonic3], QStringLiteral("7"));
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral("Na pewno przywrócić domyślne ustawienia parametrów normy?"));
    prompter.queueAnswers({PromptAnswer::Yes});
    // The second button also asks; with Yes, the defaults return and Harmonic3 shows 5.
    buttons[1]->click();
    EXPECT_TRUE(configuration().isDefaultNorm());
    EXPECT_EQ(label(NormField::Harmonic3)->text(), QStringLiteral("5"));
}

// In norm mode the period list is locked, but it still shows the 10 minutes the reset set.
TEST_F(ConfigurationWindowTest, TheNormResetShowsItsStoragePeriodAlsoInNormMode)
{
    click(entries::NormMode);
    ASSERT_TRUE(configuration().normMode());
    auto* period = find<QComboBox>(QStringLiteral("storagePeriod"));
    // Before the reset, the storage period list shows 5.
    ASSERT_EQ(period->currentText(), QStringLiteral("5"));
    window.tabs()->setCurrentWidget(window.normPage());
    window.normPage()->setCurrentIndex(4);
    prompter.queueAnswers({PromptAnswer::Yes});
    // Confirming the reset sets the period to 10 even though the locked list cannot be changed by
    // the user.
    window.normPage()->widget(4)->findChildren<QPushButton*>().first()->click();
    EXPECT_EQ(configuration().storagePeriod, 10);
    EXPECT_EQ(period->currentText(), QStringLiteral("10"));
}

TEST_F(ConfigurationWindowTest, ACtSecondaryOutsideItsRangeKeepsTheFocusAndTheOldValue)
{
    // Tab 6 holds the station fields.
    window.tabs()->setCurrentIndex(6);
    auto* field = find<QLineEdit>(QStringLiteral("ctSecondary2"));
    // Typing 010 is rejected: one modal range message appears and the stored 1,00 stays. Typing
    // 050 is accepted and stored as 0,50.
    for (const auto& [typed, stored] : {std::pair{"010", "1,00"}, std::pair{"050", "0,50"}}) {
        typeAndLeave(field, QString::fromLatin1(typed));
        EXPECT_EQ(configuration().stations[1].ctSecondary, QString::fromLatin1(stored));
    }
    ASSERT_EQ(prompter.calls().size(), 1);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Proszę wpisać liczbę od 0,20 do 1,00"));
    EXPECT_TRUE(prompter.calls().last().modal);
}

TEST_F(ConfigurationWindowTest, AWrongCtSecondaryTakesTheFocusBack)
{
    window.tabs()->setCurrentIndex(6);
    auto* field = find<QLineEdit>(QStringLiteral("ctSecondary1"));
    // After a rejected value the focus returns to the field instead of staying on the close
    // button.
    typeAndLeave(field, QStringLiteral("150"));
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(ConfigurationWindowTest, CopyButtonsAndStationFlagsChangeTheStations)
{
    window.tabs()->setCurrentIndex(6);
    auto* un = find<QAbstractSpinBox>(QStringLiteral("un1"));
    un->setFocus();
    un->selectAll();
    // Typing into the Un spin box updates the model without leaving the field.
    QTest::keyClicks(un, QStringLiteral("400"));
    EXPECT_EQ(configuration().stations[0].un, 400);
    // copyColumn0 copies Un to every station but leaves the VT primary untouched.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("copyColumn0")), Qt::LeftButton);
    for (const StationSettings& station : configuration().stations)
        EXPECT_EQ(station.un, 400);
    EXPECT_EQ(configuration().stations[1].vtPrimary, 230) << "only the column copied";

    // Widget names count stations from 1: changeStation3 sets stations[2] and start8 sets
    // stations[7].
    QTest::mouseClick(find<SelectionIndicator>(QStringLiteral("changeStation3")), Qt::LeftButton);
    EXPECT_TRUE(configuration().stations[2].changeStation);
    QTest::mouseClick(find<SelectionIndicator>(QStringLiteral("start8")), Qt::LeftButton);
    EXPECT_TRUE(configuration().stations[7].startEnabled);
    EXPECT_TRUE(find<SelectionIndicator>(QStringLiteral("start8"))->isLit());
}

class SettingsFileButtonsTest : public ConfigurationWindowTest
{
protected:
    void answerDialog(const QString& path)
    {
        // Replaces the file dialog with a function that records the folder it would open in and
        // returns the given path; an empty path acts as a cancelled dialog.
        window.fileChooser().setDialog(
            [this, path](SettingsFileChooser::Purpose, const QString& folder) {
                dialogFolders.append(folder);
                return path;
            });
    }
    QStringList dialogFolders;
};

TEST_F(SettingsFileButtonsTest, SaveAndOpenGoThroughTheDialogAndRememberTheFolder)
{
    const QString path = dir.filePath(QStringLiteral("pomiar.ust"));
    // Before any settings file was chosen the dialog starts in the database folder.
    QTemporaryDir database;
    settings.setString(common::SettingsStore::Name::DatabaseFolder, database.path());
    click(41);
    answerDialog(path);
    window.button(QStringLiteral("save"))->click();
    ASSERT_TRUE(QFile::exists(path));
    // The folder of the chosen file is remembered with a trailing slash, and the next dialog opens
    // there.
    EXPECT_EQ(settings.string(common::SettingsStore::Name::SettingsFilePath), dir.path() + '/');

    // Deselecting 41 after the save lets the open show that the file restored it.
    click(41);
    EXPECT_FALSE(configuration().selection[41]);
    window.button(QStringLiteral("open"))->click();
    EXPECT_TRUE(configuration().selection[41]);
    EXPECT_TRUE(indicator(41)->isLit());
    EXPECT_EQ(dialogFolders, (QStringList{database.path(), dir.path() + '/'}));
    EXPECT_TRUE(messageBoxes.isEmpty());
}

TEST_F(SettingsFileButtonsTest, ACancelledDialogChangesNothingAndABadFileIsReported)
{
    answerDialog({});
    window.button(QStringLiteral("open"))->click();
    window.button(QStringLiteral("save"))->click();
    EXPECT_FALSE(settings.contains(common::SettingsStore::Name::SettingsFilePath));
    EXPECT_TRUE(messageBoxes.isEmpty());

    const QString broken = dir.filePath(QStringLiteral("krotki.ust"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file holding only two lines cannot be read as settings; the failure is shown in one
    // message box and the capacity display still matches the model.
    file.write("1\r\n0\r\n");
    file.close();
    answerDialog(broken);
    window.button(QStringLiteral("open"))->click();
    EXPECT_EQ(messageBoxes.size(), 1);
    EXPECT_EQ(window.capacityDisplay()->text(), model.capacityText());
}

TEST_F(SettingsFileButtonsTest, ASettingsFileOfTheOpenDatabaseIsNotSavedOver)
{
    const QString open = dir.filePath(QStringLiteral("200101-000000_1_Hala.CONF.ust"));
    QFile file(open);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("baza");
    file.close();
    // The file is registered as part of the open set of measurements, so saving over it is refused
    // and its content is left as it was.
    guarded.guard({open});
    answerDialog(open);
    window.button(QStringLiteral("save"))->click();
    EXPECT_EQ(messageBoxes, QStringList{QStringLiteral("Nie można zapisać pliku „%1”: to jeden z "
                                                       "plików otwartego zbioru pomiarów.")
                                            .arg(open)});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("baza"));
}

TEST_F(ConfigurationWindowTest, SendAnsweredNoWritesNothing)
{
    // With no queued answer the confirmation is declined and nothing reaches the line.
    window.button(QStringLiteral("send"))->click();
    EXPECT_EQ(prompter.lastText(),
              QStringLiteral("Czy na pewno wysłać ustawienia do rejestratora?"));
    EXPECT_TRUE(line.written().isEmpty());
}

TEST_F(ConfigurationWindowTest, CloseIsRefusedDuringAReadAndFollowsWhenTheLinkGivesUp)
{
    window.button(QStringLiteral("receive"))->click();
    ASSERT_TRUE(link.isBusy());
    // While the link is busy, close is refused with the wait message and the window stays visible.
    window.button(QStringLiteral("close"))->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Proszę czekać na zakończenie transmisji..."));
    // After the timer expires, the window closes by itself.
    clock.fireNext();
    EXPECT_FALSE(window.isVisible());

    window.show();
    // With the link idle, close takes effect at once.
    window.button(QStringLiteral("close"))->click();
    EXPECT_FALSE(window.isVisible()) << "an idle link lets it close at once";
}

} // namespace
} // namespace kapstat::config
