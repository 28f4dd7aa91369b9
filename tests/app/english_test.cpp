// The program in English: switched through its menu while windows are open, and every window
// started in English showing no Polish.
#include "app/mainwindow.h"
#include "app/program.h"
#include "common/interfacelanguage.h"
#include "common/settingsstore.h"
#include "config/configurationwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;
using common::InterfaceLanguage;
using common::Language;

namespace {

void addHeaderTexts(const QAbstractItemView& view, QStringList& texts)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
}

// Every text the window itself shows: its title, captions, buttons, frames, tabs, lists,
// column titles, menus and tooltips (the windows it owns are looked at on their own).
QStringList shownTexts(QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window && !qobject_cast<QMenu*>(widget))
            continue;
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            addHeaderTexts(*view, texts);
        for (QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    texts.removeAll(QString());
    return texts;
}

class EnglishTest : public ::testing::Test
{
protected:
    EnglishTest()
    {
        // The user's own settings stay untouched, and no folder question stops the start.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        common::SettingsStore().setString(common::SettingsStore::Name::DatabaseFolder,
                                          databaseDir.path());
    }

    QTemporaryDir settingsDir;
    QTemporaryDir databaseDir;
};

QAction* languageItem(app::MainWindow& main, const char* code)
{
    return main.findChild<QAction*>(QStringLiteral("language_") + QLatin1String(code));
}

} // namespace

TEST_F(EnglishTest, TheMenuSwitchesTheOpenWindowsAndTheChoiceIsKept)
{
    InterfaceLanguage::apply(Language::Polish);
    app::Program program({});
    app::MainWindow& main = program.mainWindow();
    main.setWarningHandler([](const QString&) {});
    main.show();
    config::ConfigurationWindow& configuration = program.configurationWindow();
    configuration.show();
    const QStringList polishMain = shownTexts(main);
    const QStringList polishConfiguration = shownTexts(configuration);
    const QString polishCapacity = configuration.findChild<QLabel*>("capacity")->text();

    languageItem(main, "en")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(InterfaceLanguage::current(), Language::English);
    EXPECT_EQ(common::SettingsStore().string(common::SettingsStore::Name::Language),
              QStringLiteral("en"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Kapstat version 2.20"));
    QStringList menus;
    for (QAction* menu : main.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"File", "View", "Recorder", "About"}));
    EXPECT_EQ(main.mainActions().download->statusTip(),
              QCoreApplication::translate(
                  "kapstat::app::MainWindow",
                  "Odbiór pomiarów i umieszczenie ich w bazie danych o wybranej nazwie."));
    EXPECT_EQ(configuration.windowTitle(),
              QCoreApplication::translate("kapstat::config::ConfigurationWindow",
                                          "Konfiguracja Pomiarów"));
    EXPECT_EQ(configuration.tabs()->tabText(0),
              QCoreApplication::translate("kapstat::config::ConfigurationWindow", "Sumaryczne"));
    EXPECT_TRUE(configuration.findChild<QLabel*>("capacity")->text().startsWith("Memory for"));
    EXPECT_TRUE(languageItem(main, "en")->isChecked());

    languageItem(main, "pl")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(common::SettingsStore().string(common::SettingsStore::Name::Language),
              QStringLiteral("pl"));
    EXPECT_EQ(shownTexts(main), polishMain);
    EXPECT_EQ(shownTexts(configuration), polishConfiguration);
    EXPECT_EQ(configuration.findChild<QLabel*>("capacity")->text(), polishCapacity);
}
