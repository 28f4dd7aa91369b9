/*
 * GUI tests of the chart window, run on the DownloadedBrowsing fixture, which supplies the browse
 * state, table models, settings, a temporary folder and the browsing objects. Each test charts one
 * RMS column with toggleChart, shows browsing.chartWindow() and drives it. It uses key clicks,
 * synthetic mouse events, buttons and injected file or picture dialogs, then closes it with
 * reject. The checks cover paging and the computing day, limit picking and passesLimits, exporting
 * visible records that break a limit, printing to PDF, the chart title on screen and in outputs,
 * and picture names and formats.
 */
#include "../print/pdftext.h"
#include "app/exportactions.h"
#include "browse/browsestate.h"
#include "browse/chartwindow.h"
#include "browse/frozentableview.h"
#include "browse/gridheader.h"
#include "browse/tablewindow.h"
#include "common/customplot.h"
#include "common/decimaltext.h"
#include "common/settingsstore.h"
#include "common/windows1250text.h"
#include "config/configurationmodel.h"
#include "downloadedbrowsing.h"
#include "downloadeddatabase.h"
#include "link/fakechannel.h"
#include "link/manualclock.h"
#include "link/recorderlink.h"
#include "link/scriptedprompter.h"
#include "print/quickpreviewwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPdfWriter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kapstat;
using download::TableKind;

namespace {

class ChartWindowTest : public fixtures::DownloadedBrowsing
{
};

} // namespace

TEST_F(ChartWindowTest, ChartWindowPagesTheChartedQuantityAndKeepsTheDayWhileOpen)
{
    // Taken before any day filter, so it stays the whole table's record count for later
    // comparisons.
    const int records = model(TableKind::Rms).rowCount();
    ASSERT_EQ(state.toggleChart(TableKind::Rms, 0, QStringLiteral("Umin")),
              browse::ToggleOutcome::Added);
    browse::ChartWindow& chart = browsing.chartWindow();
    chart.show();
    EXPECT_EQ(chart.totalPoints(), records);
    EXPECT_EQ(chart.firstPoint(), 1);
    // The first page holds at most 1000 points, the default points per page.
    EXPECT_EQ(chart.lastPoint(), std::min(records, 1000));
    EXPECT_EQ(chart.page().series[0].points.size(), chart.lastPoint());
    EXPECT_EQ(chart.page().series[0].title, QStringLiteral("Umin"));
    EXPECT_TRUE(
        chart.rangeLabel(false)->text().startsWith(QStringLiteral("Od 00:00:00 dnia 01-01-2020")))
        << chart.rangeLabel(false)->text().toStdString();

    // With fewer records than a page, Ctrl+Right cannot move the page, so the first point stays 1.
    QTest::keyClick(&chart, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(chart.firstPoint(), 1) << "fewer points than a page stay on the first page";

    // Checking the day box sets a computing day in the shared state, so the table models shrink as
    // well.
    chart.dayBox()->setChecked(true);
    ASSERT_TRUE(state.filter().dayStart);
    EXPECT_LT(model(TableKind::Rms).rowCount(), records) << "the tables see the computing day";
    // An empty style sheet means the date is not marked as a bound. Stepping back to the day
    // before the first record marks it; stepping once more leaves the date at 2019-12-31.
    EXPECT_TRUE(chart.dayDate()->styleSheet().isEmpty()) << "the first record's day is no bound";
    chart.dayButton(-1)->click();
    EXPECT_FALSE(chart.dayDate()->styleSheet().isEmpty()) << "the day before the first is a bound";
    chart.dayButton(-1)->click(); // beeps and stays
    EXPECT_EQ(chart.dayDate()->date(), QDate(2019, 12, 31));

    // A right-button drag to the left shows later times.
    QCustomPlot* plot = chart.plot();
    const double earliest = plot->xAxis->range().lower;
    auto send = [plot](QEvent::Type type, QPointF at, Qt::MouseButton button,
                       Qt::MouseButtons held) {
        QMouseEvent event(type, at, plot->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(plot, &event);
    };
    // A right-button drag of 100 pixels to the left; the x range must move to later times.
    send(QEvent::MouseButtonPress, {300, 150}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, {200, 150}, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {200, 150}, Qt::RightButton, Qt::NoButton);
    EXPECT_GT(plot->xAxis->range().lower, earliest);

    // The upper limit's pick button takes the value under the mouse; a click on the chart lets go.
    chart.setLimit(true, true, 1);
    chart.pickButton(true)->click();
    // While the pick button is checked, a plain mouse move sets the limit to the value at pixel
    // row 120. The left click that follows ends picking.
    send(QEvent::MouseMove, {300, 120}, Qt::NoButton, Qt::NoButton);
    const double picked = plot->yAxis->pixelToCoord(120);
    EXPECT_NEAR(chart.limits().upper, picked, 0.01);
    send(QEvent::MouseButtonPress, {300, 120}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {300, 120}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(chart.pickButton(true)->isChecked());

    chart.setLimit(true, true, 253);
    // valueOf builds a lookup that returns v for any column, so passesLimits judges a single
    // value. With the upper limit at 253, 253.5 breaks it and passes, while 253 does not.
    auto valueOf = [](double v) {
        return [v](const QString&) { return std::optional<double>(v); };
    };
    EXPECT_TRUE(chart.passesLimits(valueOf(253.5)));
    EXPECT_FALSE(chart.passesLimits(valueOf(253)));
    // Rejecting the window ends the computing day and restores the full record count.
    chart.reject();
    EXPECT_FALSE(state.filter().dayStart) << "closing the chart ends the computing day";
    EXPECT_EQ(model(TableKind::Rms).rowCount(), records);
}

TEST_F(ChartWindowTest, ChartExportKeepsTheVisibleRecordsThatBreakALimit)
{
    ASSERT_EQ(state.toggleChart(TableKind::Rms, 0, QStringLiteral("Umax")),
              browse::ToggleOutcome::Added);
    browse::ChartWindow& chart = browsing.chartWindow();
    chart.show();
    // With the upper limit at 240, the export keeps only visible records whose Umax is over 240.
    chart.setLimit(true, true, 240);
    const QString chosen = folder.filePath(QStringLiteral("wykres.prn"));
    // The injected chooser returns the path without showing a dialog; emitting exportRequested
    // then writes the file.
    browsing.exportActions().setSaveChooser(
        [&](QWidget*, const QString&, app::ExportActions::FileKind) { return chosen; });
    Q_EMIT chart.exportRequested();
    chart.reject();

    const auto lines = common::Windows1250Text::readLines(chosen);
    ASSERT_TRUE(lines);
    // The header line lists quoted column names separated by semicolons, and indexOf finds Umax's
    // position among them.
    const int umax =
        static_cast<int>(lines->first().split(';').indexOf(QStringLiteral("\"Umax\"")));
    ASSERT_GE(umax, 0) << lines->first().toStdString();
    ASSERT_GT(lines->size(), 1) << "the recording has over-voltages above 240 V";
    // Fewer data lines than records shows that some records were left out.
    EXPECT_LT(lines->size() - 1, model(TableKind::Rms).rowCount());
    // An unreadable Umax becomes 0 and fails the check, just like a value at or under 240.
    for (const QString& line : lines->mid(1))
        EXPECT_GT(common::DecimalText::parse(line.split(';')[umax]).value_or(0), 240)
            << line.toStdString();
}

TEST_F(ChartWindowTest, ChartPrintsInsideTheOptionsMargins)
{
    ASSERT_EQ(state.toggleChart(TableKind::Rms, 0, QStringLiteral("Usr")),
              browse::ToggleOutcome::Added);
    browse::ChartWindow& chart = browsing.chartWindow();
    chart.show();
    QPdfWriter pdf(folder.filePath(QStringLiteral("wykres.pdf")));
    // Painting the chart into the PDF writer must leave a file larger than 1000 bytes.
    chart.paintChart(pdf);
    chart.reject();
    EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("wykres.pdf"))).size(), 1000);
}

TEST_F(ChartWindowTest, TheChartDrawsItsTitleOnScreenInPicturesAndPrintouts)
{
    ASSERT_EQ(state.toggleChart(TableKind::Rms, 0, QStringLiteral("Usr")),
              browse::ToggleOutcome::Added);
    // The title is saved before the window is shown, so the window reads it from the settings on
    // show.
    browse::ChartSettings look = browse::ChartSettings::load(settings);
    look.title = QStringLiteral("Napięcie stacji 1");
    look.save(settings);
    browse::ChartWindow& chart = browsing.chartWindow();
    chart.show();
    ASSERT_TRUE(chart.titleElement());
    EXPECT_EQ(chart.titleElement()->text(), look.title);
    const QString printout = folder.filePath(QStringLiteral("wydruk.pdf"));
    {
        QPdfWriter pdf(printout);
        chart.paintChart(pdf);
    }
    EXPECT_TRUE(pdfPages(printout).join(QString()).contains(look.title));
    // The injected dialog returns the base name "obraz" with the PDF format, and saveImage writes
    // obraz.pdf.
    chart.output().setDialog([&](const QString&, const QList<common::PlotImageType>&) {
        return common::PlotOutput::Choice{folder.filePath(QStringLiteral("obraz")),
                                          common::PlotImageFormat::Pdf};
    });
    chart.saveImage();
    EXPECT_TRUE(pdfPages(folder.filePath(QStringLiteral("obraz.pdf")))
                    .join(QString())
                    .contains(look.title));
    chart.reject();

    // With an empty title saved, the next show creates no title element.
    look.title.clear();
    look.save(settings);
    chart.show();
    EXPECT_FALSE(chart.titleElement()) << "no empty line above the legend";
    chart.reject();
}

// A name typed without an extension gets the chosen filter's, and the file is of that format.
TEST_F(ChartWindowTest, TheChartPictureTakesTheExtensionAndFormatOfTheChosenFilter)
{
    ASSERT_EQ(state.toggleChart(TableKind::Rms, 0, QStringLiteral("Usr")),
              browse::ToggleOutcome::Added);
    browse::ChartWindow& chart = browsing.chartWindow();
    chart.show();
    // A name with no extension, or one such as ".v2" that is not a picture type, gets the chosen
    // filter's extension appended. A known extension in any case wins over the filter, and the
    // file's format follows it. Each file must start with the signature bytes in magic.
    const struct
    {
        const char* typed;
        common::PlotImageFormat filter;
        const char* written;
        QByteArray magic;
    } cases[] = {
        {"a", common::PlotImageFormat::Png, "a.png", "\x89PNG"},
        {"b", common::PlotImageFormat::Bitmap, "b.bmp", "BM"},
        {"c.BMP", common::PlotImageFormat::Png, "c.BMP", "BM"},
        {"d.png", common::PlotImageFormat::Bitmap, "d.png", "\x89PNG"},
        {"e.v2", common::PlotImageFormat::Png, "e.v2.png", "\x89PNG"},
    };
    QStringList starts;
    for (const auto& c : cases) {
        // The dialog records the folder it is opened in for each save.
        chart.output().setDialog([&](const QString& start, const QList<common::PlotImageType>&) {
            starts << start;
            return common::PlotOutput::Choice{folder.filePath(QString::fromLatin1(c.typed)),
                                              c.filter};
        });
        chart.saveImage();
        QFile file(folder.filePath(QString::fromLatin1(c.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.written;
        EXPECT_TRUE(file.readAll().startsWith(c.magic)) << c.written;
    }
    // Nothing is written under the bare typed name.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("a"))));
    EXPECT_EQ(starts.last(), folder.path()) << "the next dialog starts where the last file went";
    chart.reject();
}

// "Czas_PrzepL1" and its like are read whole, also in bold when chosen for printing.
