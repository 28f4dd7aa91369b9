/*
 * Tests the chart options dialog and the ChartSettings it edits. A helper queues a zero-delay
 * timer on the window that runs the test's edits and then accepts or rejects, so the blocking edit
 * call returns either the edited settings or nothing. The cases cover the injected font chooser,
 * the points-per-page range, the vertical-labels box resetting the label angle, the store's
 * first-run defaults and its round trip, and the x-axis title. That title is shown in the
 * interface language while the stored default stays untouched.
 */
#include "browse/chartoptionswindow.h"
#include "browse/chartsettings.h"
#include "common/interfacelanguage.h"
#include "common/settingsstore.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kapstat;
using browse::ChartOptionsWindow;
using browse::ChartSettings;

namespace {

// Edits the settings in the window: `act` runs once the window is open, then OK is pressed.
std::optional<ChartSettings> editWith(ChartOptionsWindow& window, const ChartSettings& settings,
                                      const std::function<void()>& act, bool confirm = true)
{
    // The single-shot timer fires only after window.edit has entered its event loop, so act and
    // the accept or reject run against the open dialog. Called directly, they would run before the
    // dialog opened.
    QTimer::singleShot(0, &window, [&] {
        act();
        confirm ? window.accept() : window.reject();
    });
    // edit returns the changed settings on accept and std::nullopt on reject, as the last check of
    // the first test relies on.
    return window.edit(settings);
}

} // namespace

TEST(ChartOptionsTest, AFontDialogCancelledKeepsTheOldFontAndOkKeepsTheChosenOne)
{
    ChartOptionsWindow window;
    const ChartSettings before;
    // A chooser returning std::nullopt acts as a cancelled font dialog. Button 0 edits the title
    // font, which must come back unchanged.
    window.setFontChooser([](QWidget*, const QFont&) { return std::nullopt; });
    auto edited = editWith(window, before, [&] { window.fontButton(0)->click(); });
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->titleFont.font, before.titleFont.font);

    const QFont chosen(QStringLiteral("DejaVu Sans"), 14);
    window.setFontChooser([&](QWidget*, const QFont&) { return chosen; });
    edited = editWith(window, before, [&] { window.fontButton(0)->click(); });
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->titleFont.font, chosen);

    // With confirm false the dialog is rejected after the click, so no settings come back even
    // though a font was chosen.
    EXPECT_FALSE(editWith(
        window, before, [&] { window.fontButton(0)->click(); }, false))
        << "Cancel changes nothing";
}

TEST(ChartOptionsTest, PointsPerPageStayWithinTheirRangeAndLabelsLieFlat)
{
    ChartOptionsWindow window;
    ChartSettings vertical;
    // Starting from 90 degrees gives unchecking the vertical-labels box something to change: every
    // case expects the angle back at 0.
    vertical.xLabelAngle = 90;
    struct Case
    {
        int typed;
        int kept;
    };
    // 5 is raised to the minimum of 10, 400001 is lowered to the maximum of 400000, and 2500 lies
    // inside the range and is kept as typed.
    for (const Case c : {Case{5, 10}, Case{400001, 400000}, Case{2500, 2500}}) {
        const auto edited = editWith(window, vertical, [&] {
            window.pointsPerPage()->setValue(c.typed);
            window.verticalLabels()->setChecked(false);
        });
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited->pointsPerPage, c.kept);
        EXPECT_EQ(edited->xLabelAngle, 0);
    }
}

TEST(ChartSettingsTest, FirstRunWritesTheDefaultsAndLaterRunsReadThemBack)
{
    QTemporaryDir folder;
    common::SettingsStore store(folder.filePath(QStringLiteral("kap640.ini")));
    // Loading from an empty store writes every default into it, so the reads below find stored
    // values.
    const ChartSettings first = ChartSettings::load(store);
    EXPECT_EQ(store.integer(QStringLiteral("TytulFontColor")), 0);
    // Colours are stored as integers with red in the low byte: pure red is 255, pure blue
    // 0xFF0000.
    EXPECT_EQ(store.integer(QStringLiteral("Przebieg0Color")), 255) << "red as 0x00BBGGRR";
    EXPECT_EQ(store.integer(QStringLiteral("Przebieg2Color")), 0xFF0000) << "blue";
    EXPECT_EQ(store.integer(QStringLiteral("IloscPktnaStr")), 1000);
    EXPECT_EQ(store.string(QStringLiteral("OsXTytul")),
              QStringLiteral("Data i czas rejestracji pomiaru"));
    EXPECT_EQ(store.integer(QStringLiteral("OsXLKat")), 0);

    ChartSettings changed = first;
    changed.pointsPerPage = 2500;
    changed.seriesColours[1] = QColor(1, 2, 3);
    changed.lineStyles[3] = 4;
    // Only three fields are changed; after save and load each of them must come back as set.
    changed.save(store);
    const ChartSettings read = ChartSettings::load(store);
    EXPECT_EQ(read.pointsPerPage, 2500);
    EXPECT_EQ(read.seriesColours[1], QColor(1, 2, 3));
    EXPECT_EQ(read.lineStyles[3], 4);
    // QColor(1, 2, 3) is stored as 0x030201: blue 3 in the high byte, green 2, red 1 in the low
    // byte.
    EXPECT_EQ(store.integer(QStringLiteral("Przebieg1Color")), 0x030201);

    // A text that cannot be read as a number makes load fall back to the default of 1000 points
    // per page.
    store.setString(QStringLiteral("IloscPktnaStr"), QStringLiteral("dużo"));
    EXPECT_EQ(ChartSettings::load(store).pointsPerPage, 1000) << "a value that cannot be read";
}

// The first-run x-axis title is shown in the interface's language but stays stored as the
// default, so switching the language later still shows it translated; a user's own title is
// kept as typed in either language.
TEST(ChartOptionsTest, TheDefaultXTitleFollowsTheLanguageAndAnOwnTitleIsKept)
{
    using common::InterfaceLanguage;
    using common::Language;
    const QString polishDefault = QStringLiteral("Data i czas rejestracji pomiaru");
    const QString own = QStringLiteral("Czas (UTC)");
    const struct
    {
        Language language;
        QString stored;
        QString shown;
    } cases[] = {
        {Language::Polish, polishDefault, polishDefault},
        {Language::English, polishDefault, QStringLiteral("Measurement date and time")},
        {Language::Polish, own, own},
        {Language::English, own, own},
    };
    // The language is applied before the settings and the window are built for each case, so the
    // title shown matches the language just set.
    for (const auto& c : cases) {
        InterfaceLanguage::apply(c.language);
        ChartSettings settings;
        settings.xTitle = c.stored;
        ChartOptionsWindow window;
        QString shown;
        // The field is read while the dialog is open. After OK the returned title must still equal
        // the stored one, so a translated default never replaces the stored text.
        const auto edited = editWith(window, settings, [&] { shown = window.xTitle()->text(); });
        ASSERT_TRUE(edited);
        EXPECT_EQ(shown, c.shown) << c.stored.toStdString();
        EXPECT_EQ(edited->xTitle, c.stored) << c.stored.toStdString();
        // shownXTitle gives the same mapping without the window: the Polish default is translated
        // for English, and an own title passes through unchanged.
        EXPECT_EQ(ChartSettings::shownXTitle(c.stored), c.shown);
    }
    // Back in Polish, a default-constructed ChartSettings carries the Polish default title.
    InterfaceLanguage::apply(Language::Polish);
    EXPECT_EQ(ChartSettings().xTitle, polishDefault);
}
