// The program in English: switched through its menu while windows are open, and every window
// started in English showing no Polish.
#include "app/aboutbox.h"
#include "app/browsingactions.h"
#include "app/regionalformats.h"
#include "app/translationpairs.h"
#include "browse/browsestate.h"
#include "browse/chartwindow.h"
#include "browse/frozentableview.h"
#include "browse/gridheader.h"
#include "browse/pagedtablemodel.h"
#include "browse/tablewindow.h"
#include "common/customplot.h"
#include "config/configurationwindow.h"
#include "demonstrationtest.h"
#include "link/clockwindow.h"
#include "link/statuswindow.h"
#include "live/livewindow.h"
#include "live/wiringpage.h"
#include "print/printoptionswindow.h"
#include "print/quickpreviewwindow.h"
#include "service/calibrationwindow.h"
#include "service/counterswindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <algorithm>

using namespace kapstat;
using common::InterfaceLanguage;
using common::Language;
using download::TableKind;
using tests::throughModal;
using tests::waitUntil;

namespace {

// Column titles the program sets; a measurement table's titles are its field names, which
// never follow the language.
void addHeaderTexts(const QTableWidget& table, QStringList& texts)
{
    // Columns with no header item are skipped, so a table whose titles were never set adds
    // nothing.
    for (int column = 0; column < table.columnCount(); ++column)
        if (const QTableWidgetItem* title = table.horizontalHeaderItem(column))
            texts << title->text();
}

// Every text the window itself shows: its title, captions, buttons, frames, tabs, lists,
// column titles, menus and tooltips (the windows it owns are looked at on their own).
QStringList shownTexts(QWidget& window)
{
    // The title comes first; empty strings gathered anywhere below are dropped before returning.
    QStringList texts{window.windowTitle()};
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Widgets of other top-level windows are skipped, but menus are kept even though each is a
        // window of its own, so their items are read here.
        if (widget->window() != &window && !qobject_cast<QMenu*>(widget))
            continue;
        // Every widget's tooltip is taken whatever its type; the chain below then adds the one
        // kind of text each class shows, and the first matching cast wins.
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            // Every tab caption counts, not only the current tab's.
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // All items of a combo box count, not only the selected one.
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            addHeaderTexts(*table, texts);
        }
        // QAction::toolTip falls back to the action's text when none is set, so the same text may
        // appear twice; duplicates do no harm to the Polish check.
        for (QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    // Widgets with no tooltip or caption add empty strings, which would otherwise fill the list.
    texts.removeAll(QString());
    return texts;
}

// A text the English interface must not show: a Polish text of the program that its
// translation changes, or any Polish letter. The language menu names itself in both languages.
bool looksPolish(const QString& text)
{
    // The Polish diacritic letters in lower and upper case.
    static const QString letters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    // This title contains a Polish letter, so it has to be let through before the letter check.
    if (text == QStringLiteral("Język / Language"))
        return false;
    // A single such letter anywhere marks the whole text.
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return letters.contains(c); }))
        return true;
    // A text with no Polish letter still counts when the program's translation pairs give a
    // non-empty English result for it.
    return !app::TranslationPairs::ofProgram().in(Language::English, text, {}).isEmpty();
}

// Only the texts that looksPolish flags are kept; an empty list means the window passed.
QStringList polishTexts(QWidget& window)
{
    QStringList polish;
    for (const QString& text : shownTexts(window))
        if (looksPolish(text))
            polish << text;
    return polish;
}

// Each test starts from fresh settings and database folders, so no question about them stops
// the start.
class EnglishTest : public tests::DemonstrationTest
{
};

// Menu items are found by object name, so "en" looks up "language_en"; a missing item gives null.
QAction* languageItem(app::MainWindow& main, const char* code)
{
    return main.findChild<QAction*>(QStringLiteral("language_") + QLatin1String(code));
}

} // namespace

TEST_F(EnglishTest, TheMenuSwitchesTheOpenWindowsAndTheChoiceIsKept)
{
    // Starts in Polish, and the program gets no arguments, so no emulated recorder is involved.
    InterfaceLanguage::apply(Language::Polish);
    program = std::make_unique<app::Program>(QStringList());
    app::MainWindow& main = program->mainWindow();
    // An empty handler discards warnings instead of showing them.
    main.setWarningHandler([](const QString&) {});
    main.show();
    config::ConfigurationWindow& configuration = program->configurationWindow();
    configuration.show();
    // Polish snapshots taken before the switch are compared after switching back.
    const QStringList polishMain = shownTexts(main);
    const QStringList polishConfiguration = shownTexts(configuration);
    const QString polishCapacity = configuration.findChild<QLabel*>("capacity")->text();

    // Both windows are already open, so their texts must change in place.
    languageItem(main, "en")->trigger();
    // Pending events are processed before any text is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(InterfaceLanguage::current(), Language::English);
    // The choice is stored as "en", which keeps it for the next start.
    EXPECT_EQ(common::SettingsStore().string(common::SettingsStore::Name::Language),
              QStringLiteral("en"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kapstat version 2.20"));
    QStringList menus;
    for (QAction* menu : main.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"File", "Show", "Recorder", "About"}));
    // The expected texts are the translations of the Polish sources, so these checks hold whatever
    // the English wording is.
    EXPECT_EQ(main.mainActions().download->statusTip(),
              QCoreApplication::translate(
                  "kapstat::app::MainWindow",
                  "Odbiór pomiarów i umieszczenie ich w bazie danych o wybranej nazwie."));
    EXPECT_EQ(configuration.windowTitle(),
              QCoreApplication::translate("kapstat::config::ConfigurationWindow",
                                          "Konfiguracja Pomiarów"));
    EXPECT_EQ(configuration.tabs()->tabText(0),
              QCoreApplication::translate("kapstat::config::ConfigurationWindow", "Sumaryczne"));
    // Only the label's opening words are fixed; the rest is not compared.
    EXPECT_TRUE(configuration.findChild<QLabel*>("capacity")->text().startsWith("Memory for"));
    EXPECT_TRUE(languageItem(main, "en")->isChecked());
    EXPECT_EQ(polishTexts(main), QStringList());
    EXPECT_EQ(polishTexts(configuration), QStringList());

    // Switching back must restore every text exactly as in the snapshots.
    languageItem(main, "pl")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(common::SettingsStore().string(common::SettingsStore::Name::Language),
              QStringLiteral("pl"));
    EXPECT_EQ(shownTexts(main), polishMain);
    EXPECT_EQ(shownTexts(configuration), polishConfiguration);
    EXPECT_EQ(configuration.findChild<QLabel*>("capacity")->text(), polishCapacity);
}

TEST_F(EnglishTest, EveryWindowStartedInEnglishShowsNoPolish)
{
    // The language is set before the program starts, so every window is built in English.
    app::applyLanguage(Language::English);
    startDemonstration();
    app::MainWindow& main = program->mainWindow();
    main.setWarningHandler([](const QString&) {});
    QStringList found;
    // Each hit is recorded as "window: text", so the single check at the end names every offending
    // window and text at once.
    const auto look = [&found](const char* name, QWidget& window) {
        for (const QString& text : polishTexts(window))
            found << QStringLiteral("%1: %2").arg(QLatin1String(name), text);
    };
    // Each window as its action opens it; recorder windows get a moment to show the answers.
    const auto walk = [&](const char* name, const std::function<void()>& open) {
        const bool opened = throughModal(open, [&](QWidget* shown) {
            // A condition that never holds turns waitUntil into a 300 ms pause that keeps
            // processing events, giving the recorder time to answer.
            waitUntil([] { return false; }, 300);
            look(name, *shown);
            // Rejecting the dialog ends its exec, so the open call returns.
            static_cast<QDialog*>(shown)->reject();
        });
        // EXPECT rather than ASSERT, so one window that fails to open does not stop the walk.
        EXPECT_TRUE(opened) << name;
    };
    look("main", main);
    walk("status", [&] { program->statusWindow().exec(); });
    walk("clock", [&] { program->clockWindow().exec(); });
    walk("configuration", [&] { program->configurationWindow().exec(); });
    walk("about", [&] { program->aboutBox().exec(); });
    walk("live", [&] { program->liveWindow().exec(); });
    // The counters window is not modal: it polls the recorder beside the main window.
    program->countersWindow().openForCounters();
    // This window's text is filled from the recorder's answer rather than set at construction.
    QPlainTextEdit& counters = *program->countersWindow().countersText();
    // Waiting for the English opening word shows the answer has arrived; on failure its first 40
    // characters are printed.
    EXPECT_TRUE(waitUntil([&] { return counters.toPlainText().startsWith("Frequencies"); }))
        << counters.toPlainText().left(40).toStdString();
    look("counters", program->countersWindow());
    program->countersWindow().reject();
    // The window must be hidden before the next modal window opens.
    EXPECT_TRUE(waitUntil([&] { return !program->countersWindow().isVisible(); }));
    walk("calibration", [&] { program->calibrationWindow().exec(); });

    // ASSERT, because every later window needs the downloaded data.
    ASSERT_EQ(downloadThrough(actions().download),
              download::DownloadConversation::Outcome::Completed);
    look("message", *program->messageWindow().widget());
    program->messageWindow().close();
    // The database dialog is looked at inside openNewestDownload, before it opens the newest
    // download.
    ASSERT_TRUE(openNewestDownload(
        [&](app::DatabaseDirectoryDialog& dialog) { look("database", dialog); }));
    app::BrowsingActions& browsing = program->browsing();
    browse::BrowseState& state = program->browseState();
    for (const auto& [kind, name] :
         {std::pair{TableKind::Rms, "rms table"}, std::pair{TableKind::Harm, "harmonics table"},
          std::pair{TableKind::Events, "events table"}}) {
        // A table window needs its model, so a missing one ends the test here.
        ASSERT_TRUE(state.model(kind)) << name;
        browsing.tableWindow(kind).show();
        look(name, browsing.tableWindow(kind));
    }
    // Emitting sectionClicked for the three named columns acts like clicks on their headers before
    // the chart opens.
    for (const char* column : {"UL1min", "UL1max", "UL1sr"})
        Q_EMIT browsing.tableWindow(TableKind::Rms)
            .grid()
            ->titles()
            ->sectionClicked(state.model(TableKind::Rms)->columnOf(QString::fromLatin1(column)));
    walk("chart", [&] { actions().rmsChart->trigger(); });
    // The chart's axis label is compared to the English text itself.
    EXPECT_EQ(browsing.chartWindow().plot()->xAxis->label(),
              QStringLiteral("Measurement date and time"));
    // A voltage harmonic's cell: the preview draws the record's spectrum.
    const QStringList fields = state.model(TableKind::Harm)->recordValues(0).keys();
    // The first harmonics field whose name starts with "UH" is picked.
    const auto spectrum = std::find_if(fields.cbegin(), fields.cend(), [](const QString& field) {
        return field.startsWith(QStringLiteral("UH"));
    });
    ASSERT_NE(spectrum, fields.cend());
    // Emitting the cell change for record 0 on that field brings the preview up, which the next
    // line checks.
    Q_EMIT browsing.tableWindow(TableKind::Harm).currentCellChanged(TableKind::Harm, 0, *spectrum);
    ASSERT_TRUE(browsing.previewWindow().isVisible());
    look("preview", browsing.previewWindow());
    walk("report print options", [&] { actions().complianceReport->trigger(); });
    // The three cells of RMS record 0 are marked for printing before the printout options are
    // opened.
    for (const char* column : {"UL1min", "UL1max", "UL1sr"})
        state.togglePrint(TableKind::Rms, 0, QString::fromLatin1(column));
    walk("printout options", [&] { actions().printQuantities->trigger(); });

    EXPECT_EQ(found, QStringList());
}

TEST_F(EnglishTest, TheWiringTableShowsDecimalPoints)
{
    app::applyLanguage(Language::English);
    live::WiringResult result;
    live::WiringChannel voltage;
    voltage.name = QStringLiteral("UL1");
    // 230 must show as "230.0 V" and -0.5 as "-0.5", with a point rather than a comma in English.
    voltage.rms = 230;
    voltage.angle = -0.5;
    result.channels = {voltage};
    live::WiringPage page;
    page.show(result, 0);
    EXPECT_EQ(page.channels()->item(0, 1)->text(), QStringLiteral("230.0 V"));
    EXPECT_EQ(page.channels()->item(0, 2)->text(), QStringLiteral("-0.5"));
}
