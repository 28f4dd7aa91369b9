/*
 * Drives the print options window against the fixture database. It loads the stored title, author
 * and grid setting, limits the date fields to the print source, and enables fields by print kind.
 * It writes edited values back to the settings store and saves, prints or previews the report.
 * Warnings are collected through setWarning, and the file dialog is replaced by a function that
 * returns a fixed path, so no test waits for a user. Modal dialogs are handled by whenModalOpens,
 * whose check runs inside the event loop that the dialog itself spins.
 */
#include "app/browsingactions.h"
#include "app/databasedirectorydialog.h"
#include "app/mainwindow.h"
#include "common/settingsstore.h"
#include "link/fakechannel.h"
#include "link/manualclock.h"
#include "link/recorderlink.h"
#include "pdftext.h"
#include "print/printoptionswindow.h"
#include "printoutdatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kapstat;
using browse::PrintKind;
using download::TableKind;
using fixtures::at;
using Name = common::SettingsStore::Name;

namespace {

class PrintOptionsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data.choose(TableKind::Rms, {"Pav"});
        // Warnings are collected here instead of being shown, so the tests can count them and read
        // them.
        window.setWarning([this](const QString& text) { warnings << text; });
    }

    template <typename Field> Field* field(int index = 0)
    {
        // Fields are picked by their position in findChildren's list. For an index past the end,
        // value gives a null pointer.
        return window.findChildren<Field*>().value(index);
    }
    QCheckBox* box(const char* caption)
    {
        for (QCheckBox* candidate : window.findChildren<QCheckBox*>())
            if (candidate->text() == QString::fromUtf8(caption))
                return candidate;
        return nullptr;
    }
    // The title is the first line edit the window holds and the author the second; both accessors
    // depend on that order.
    QLineEdit* title() { return field<QLineEdit>(0); }
    QLineEdit* author() { return field<QLineEdit>(1); }

    QTemporaryDir folder;
    // Members are built in declaration order. The settings file lives inside folder, so folder
    // must come first, and window is built from data.state, so data must come before window.
    common::SettingsStore settings{folder.filePath(QStringLiteral("kap640.ini"))};
    fixtures::PrintoutDatabase data;
    print::PrintOptionsWindow window{data.state, settings};
    QStringList warnings;
};

// Runs the check on the modal window that opens next, then closes it.
void whenModalOpens(std::function<void(QWidget*)> check)
{
    // A zero-delay timer fires only when an event loop runs, and the next modal dialog's exec loop
    // is that loop. Closing the dialog ends the loop, so the call that opened it returns. If no
    // modal widget is active, the check receives null.
    QTimer::singleShot(0, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        check(modal);
        if (modal)
            modal->close();
    });
}

} // namespace

TEST_F(PrintOptionsWindowTest, OpensAMeasurementPrintoutWithTheStoredValuesAndTheSourceDays)
{
    settings.setString(Name::PrintTitle, QStringLiteral("Hala 2"));
    settings.setString(Name::PrintCompany, QStringLiteral("Ondral"));
    settings.setBoolean(Name::PrintGridLines, true);
    // This is the span of the fixture's RMS records, from the first to the tenth.
    window.setRange(at(2026, 3, 1, 23, 10), at(2026, 3, 2, 0, 40));
    window.prepare(PrintKind::Measurements);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Opcje wydruku pomiarów"));
    EXPECT_EQ(title()->text(), QStringLiteral("Hala 2"));
    EXPECT_EQ(author()->text(), QStringLiteral("Ondral"));
    EXPECT_TRUE(box("liniowanie pomocnicze")->isChecked());
    EXPECT_FALSE(box("wszystkie")->isChecked());
    const print::PrintOptions options = window.options();
    EXPECT_EQ(options.from, at(2026, 3, 1, 23, 10));
    EXPECT_EQ(options.to, at(2026, 3, 2, 0, 40));
    QDateEdit* from = field<QDateEdit>(0);
    QDateEdit* to = field<QDateEdit>(1);
    // The from field is limited to the days of the first and last records.
    EXPECT_EQ(from->minimumDate(), QDate(2026, 3, 1));
    EXPECT_EQ(from->maximumDate(), QDate(2026, 3, 2));
    EXPECT_EQ(to->minimumDate(), QDate(2026, 3, 1));
    EXPECT_EQ(to->maximumDate(), QDate(2026, 3, 3)) << "the day after the last record";
    for (QWidget* enabled : std::initializer_list<QWidget*>{
             title(), field<QPlainTextEdit>(), from, to, field<QTimeEdit>(0), box("wszystkie")})
        EXPECT_TRUE(enabled->isEnabled());

    // Checking all records disables every range field, and unchecking it enables them again.
    box("wszystkie")->setChecked(true);
    for (QWidget* range :
         std::initializer_list<QWidget*>{from, to, field<QTimeEdit>(0), field<QTimeEdit>(1)})
        EXPECT_FALSE(range->isEnabled());
    box("wszystkie")->setChecked(false);
    EXPECT_TRUE(to->isEnabled());
}

TEST_F(PrintOptionsWindowTest, RemembersTitleAuthorAndShadingButNotTheReportsTitle)
{
    window.prepare(PrintKind::Measurements);
    title()->setText(QStringLiteral("Moja hala"));
    // The window stores the text on editingFinished, so the signal is emitted by hand, as leaving
    // the field would.
    Q_EMIT title()->editingFinished();
    author()->setText(QStringLiteral("Jan Nowak"));
    Q_EMIT author()->editingFinished();
    // The grid box is stored as soon as it toggles, with no further signal.
    box("liniowanie pomocnicze")->setChecked(true);
    EXPECT_EQ(settings.string(Name::PrintTitle), QStringLiteral("Moja hala"));
    EXPECT_EQ(settings.string(Name::PrintCompany), QStringLiteral("Jan Nowak"));
    EXPECT_EQ(settings.boolean(Name::PrintGridLines), true);

    // A title set for the compliance report shows in the field. Even after editingFinished, it
    // must not replace the stored title.
    window.setTitle(QStringLiteral("RAPORT ZGODNOŚCI Z NORMĄ UŻYTKOWNIKA"));
    window.prepare(PrintKind::Norm);
    EXPECT_EQ(title()->text(), QStringLiteral("RAPORT ZGODNOŚCI Z NORMĄ UŻYTKOWNIKA"));
    Q_EMIT title()->editingFinished();
    EXPECT_EQ(settings.string(Name::PrintTitle), QStringLiteral("Moja hala"));
    for (QWidget* disabled : std::initializer_list<QWidget*>{
             title(), field<QPlainTextEdit>(), field<QDateEdit>(0), field<QTimeEdit>(1),
             box("wszystkie"), box("liniowanie pomocnicze")})
        EXPECT_FALSE(disabled->isEnabled());
    // For the compliance report only the author stays editable.
    EXPECT_TRUE(author()->isEnabled());
    // prepare also sets the print kind of the state's selection.
    EXPECT_EQ(data.state.printSelection().kind(), PrintKind::Norm);
}

TEST_F(PrintOptionsWindowTest, SavesThePrintoutAsPdfAndNamesAFileItCannotOrMayNotWrite)
{
    window.prepare(PrintKind::Measurements);
    window.show();
    title()->setText(QStringLiteral("Wydruk próbny"));
    const QString good = folder.filePath(QStringLiteral("wydruk.pdf"));
    // The dialog function answers at once with this path, so savePdf runs without user input.
    window.setFileDialog([&] { return good; });
    window.savePdf();
    EXPECT_TRUE(warnings.isEmpty());
    const QStringList pages = pdfPages(good);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Wydruk próbny")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("KONIEC RAPORTU")));

    // This folder doesn't exist. The warning names the path, and the window stays open for another
    // try.
    const QString bad = folder.filePath(QStringLiteral("brak/wydruk.pdf"));
    window.setFileDialog([&] { return bad; });
    window.savePdf();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0],
              QStringLiteral("Nie można utworzyć pliku „%1”: folder nie istnieje.").arg(bad));
    EXPECT_TRUE(window.isVisible());

    // This is the table file of the open database. Saving over it is refused, and its bytes are
    // compared before and after the attempt.
    const QString table = data.db.base() + QStringLiteral(".db");
    const QByteArray tableBytes = [&] {
        QFile file(table);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    window.setFileDialog([&] { return table; });
    window.savePdf();
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings[1], QStringLiteral("Nie można zapisać pliku „%1”: to jeden z plików "
                                          "otwartego zbioru pomiarów.")
                               .arg(table));
    QFile unchanged(table);
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(unchanged.readAll(), tableBytes);
}

TEST_F(PrintOptionsWindowTest, APrinterThatFailsIsReportedAndTheWindowStaysOpen)
{
    window.prepare(PrintKind::Measurements);
    window.show();
    // Printing to a PDF file in a missing folder makes the printer fail without a real device.
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    window.printer().setOutputFileName(folder.filePath(QStringLiteral("brak/drukarka.pdf")));
    window.print();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Nie udało się wydrukować raportu.")));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.printer().duplex(), QPrinter::DuplexNone);

    // The same window then prints to a valid path without adding a warning.
    const QString printed = folder.filePath(QStringLiteral("drukarka.pdf"));
    window.printer().setOutputFileName(printed);
    window.print();
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_EQ(pdfPages(printed).size(), 1);
}

TEST_F(PrintOptionsWindowTest, ThePreviewShowsThePrintout)
{
    window.prepare(PrintKind::Measurements);
    // If the check never runs, -1 remains and the expectation below fails.
    int previewPages = -1;
    whenModalOpens([&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        // An ASSERT inside the lambda returns only from the check, so whenModalOpens still closes
        // the dialog.
        ASSERT_TRUE(preview);
        previewPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
    });
    window.preview();
    EXPECT_EQ(previewPages, 1);
}

TEST_F(PrintOptionsWindowTest, TheMainActionOpensTheWindowOverTheWholeSource)
{
    // The main window needs a recorder link, which is built here over the fake channel and the
    // manual clock and timer.
    link::FakeChannel channel;
    link::ManualClock clock;
    link::ManualTimer timer{clock};
    link::RecorderLink link{channel, timer, data.prompter};
    app::MainWindow main{link, settings};
    app::DatabaseDirectoryDialog directory{data.prompter, &main};
    app::BrowsingActions browsing{main, data.state, data.prompter, settings, directory};
    browsing.openSelectionFile(data.db.selectionFile());
    data.choose(TableKind::Harm, {"UH5sr"});
    // The kind is set to Norm first, so the check below can show that the action resets it.
    data.state.printSelection().setKind(PrintKind::Norm);

    print::PrintOptions shown;
    bool modal = false;
    // The check runs while the print window is modal, so it reads the options the window is
    // showing.
    whenModalOpens([&](QWidget* window) {
        modal = window == &browsing.printWindow();
        shown = browsing.printWindow().options();
    });
    main.mainActions().printQuantities->trigger();
    EXPECT_TRUE(modal);
    // From is the first harmonics record, so the range follows the chosen source table rather than
    // the RMS table.
    EXPECT_EQ(shown.from, at(2026, 3, 1, 23, 10));
    EXPECT_EQ(shown.to, at(2026, 3, 1, 23, 30)) << "the harmonics table's last record";
    EXPECT_EQ(data.state.printSelection().kind(), PrintKind::Measurements);
}
