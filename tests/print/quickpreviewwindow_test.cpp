/*
 * Tests the quick preview window: its menu, the legend captions for each kind of content, phasor
 * arrows on two axis pairs, per-point bar colours, and saving or printing the chart. Content comes
 * from preview records that helpers build and the browse column previews turn into PreviewContent.
 * The window shows it through showContent and is inspected through its QCustomPlot. The file tests
 * replace the save dialog with a function that records what it was asked and answers with a fixed
 * path. They also collect warnings in a list.
 */
#include "browse/recordpreview.h"
#include "common/customplot.h"
#include "common/plotoutput.h"
#include "common/settingsstore.h"
#include "previewrecords.h"
#include "print/pointcolouredbars.h"
#include "print/quickpreviewwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;
using namespace kapstat::browse;
using namespace previewrecords;
using print::QuickPreviewWindow;

namespace {

constexpr auto Star = device::MeasuringSystem::Star;
constexpr auto Delta = device::MeasuringSystem::Delta;

// Builds a harmonics record for L1 with one UH spectrum per statistic, where order n has the value
// 10 / n. The preview is of order 2 of the first statistic, in a star system.
PreviewContent spectrum(const QStringList& statistics)
{
    RecordValues record = harmonicsRecord(QStringLiteral("L1"));
    for (const QString& statistic : statistics)
        addSpectrum(record, QStringLiteral("UH"), statistic,
                    [](int order) { return 10.0 / order; });
    return *harmonicsColumnPreview(record, QStringLiteral("UH2") + statistics.first(), Star, {});
}

// Each phase gets a voltage of 230 and a current of 5, both turned a further 120 degrees per
// phase. The preview is of the BUL1 column.
PreviewContent phasors(device::MeasuringSystem system)
{
    RecordValues record = harmonicsRecord(QStringLiteral("L1"));
    for (int phase = 0; phase < 3; ++phase) {
        const QString suffix = QStringLiteral("L") + QString::number(phase + 1);
        addPhasor(record, QStringLiteral("U") + suffix, polarDegrees(230, 20 - 120 * phase));
        addPhasor(record, QStringLiteral("I") + suffix, polarDegrees(5, -10 - 120 * phase));
    }
    return *harmonicsColumnPreview(record, QStringLiteral("BUL1"), system, {});
}

// Each listed samples column holds a sine. I0ch is set so that the record has a neutral-current
// column to preview.
PreviewContent waveforms(const QStringList& samplesColumns, const QString& column)
{
    RecordValues record = rmsRecord({0.1, 0.1, 0.1, 0.01, 0.01, 0.01});
    record.insert(QStringLiteral("I0ch"), 0.0);
    for (const QString& samples : samplesColumns)
        record.insert(samples, sineSamples(1500, 0));
    return *rmsColumnPreview(record, column, {});
}

// Phasor arrows are drawn as QCPItemLine items, and every other kind of item is skipped.
QVector<QCPItemLine*> arrowsOf(QCustomPlot* plot)
{
    QVector<QCPItemLine*> arrows;
    for (int i = 0; i < plot->itemCount(); ++i)
        if (auto* line = qobject_cast<QCPItemLine*>(plot->item(i)))
            arrows.append(line);
    return arrows;
}

// Returns null when no action has that text.
QAction* menuAction(const QuickPreviewWindow& window, const QString& text)
{
    for (QAction* action : window.contextMenu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

TEST(QuickPreviewWindow, IsAToolWindowWithItsMenu)
{
    QuickPreviewWindow window{common::GuardedFiles::none()};
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Szybki podgląd"));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
    QStringList texts;
    for (const QAction* action : window.contextMenu()->actions())
        texts.append(action->text());
    // Print comes first, then the bitmap, PDF and PNG saves. The file tests depend on this order
    // when they skip the first action.
    EXPECT_EQ(texts, QStringList({QStringLiteral("Wydrukuj podgląd"),
                                  QStringLiteral("Zapisz do pliku graficznego bitmapy"),
                                  QStringLiteral("Zapisz do pliku PDF..."),
                                  QStringLiteral("Zapisz do pliku PNG...")}));
}

TEST(QuickPreviewWindow, CaptionsTheLegendOfEachKindOfPreview)
{
    const QString min = QStringLiteral("min"), max = QStringLiteral("max"),
                  sr = QStringLiteral("sr"), ch = QStringLiteral("ch");
    const QString ul1 = QStringLiteral("ProbkiUL1"), il1 = QStringLiteral("ProbkiIL1"),
                  il2 = QStringLiteral("ProbkiIL2"), il3 = QStringLiteral("ProbkiIL3");
    const struct
    {
        const char* name;
        PreviewContent content;
        QStringList captions;
    } cases[] = {
        {"three bars", spectrum({min, max, sr}), {"max.", "śr.", "min."}},
        {"instantaneous values only", spectrum({ch}), {"chwil."}},
        {"star phasors", phasors(Star), {"UL1 IL1", "UL2 IL2", "UL3 IL3"}},
        {"single-phase phasors", phasors(device::MeasuringSystem::SinglePhase), {"UL1 IL1"}},
        {"neutral current", waveforms({il1, il2, il3}, QStringLiteral("I0ch")), {"I0ch"}},
        {"voltage and current", waveforms({ul1, il1}, ul1), {"U", "I"}},
        // Each entry names its own series where fixed positions would name another.
        {"minima and maxima", spectrum({min, max}), {"max.", "min."}},
        {"minima only", spectrum({min}), {"min."}},
        {"maxima, means and instantaneous values",
         spectrum({max, sr, ch}),
         {"max.", "śr.", "chwil."}},
        {"a phase current alone", waveforms({il2}, il2), {"I"}},
        {"delta phasors", phasors(Delta), {"U13 IL1", "U32 IL2", "U21 IL3"}},
    };
    QuickPreviewWindow window{common::GuardedFiles::none()};
    // One window shows every case in turn, so each case also checks that the previous captions are
    // replaced.
    for (const auto& c : cases) {
        window.showContent(c.content);
        EXPECT_EQ(window.legendCaptions(), c.captions) << c.name;
    }
}

TEST(QuickPreviewWindow, DrawsVoltageArrowsWithNarrowAndCurrentArrowsWithWideHeads)
{
    QuickPreviewWindow window{common::GuardedFiles::none()};
    window.showContent(phasors(Star));
    EXPECT_TRUE(window.isVisible());
    QCustomPlot* plot = window.plot();
    const QVector<QCPItemLine*> arrows = arrowsOf(plot);
    // The first three arrows are the voltages and the next three the currents.
    ASSERT_EQ(arrows.size(), 6);
    for (int i = 0; i < 3; ++i) {
        QCPItemLine* voltage = arrows[i];
        QCPItemLine* current = arrows[i + 3];
        // Voltages sit on the primary axes and currents on the secondary pair, so each has its own
        // scale.
        EXPECT_EQ(voltage->end->keyAxis(), plot->xAxis);
        EXPECT_EQ(voltage->end->valueAxis(), plot->yAxis);
        EXPECT_EQ(current->end->keyAxis(), plot->xAxis2);
        EXPECT_EQ(current->end->valueAxis(), plot->yAxis2);
        EXPECT_NE(voltage->head().style(), QCPLineEnding::esNone);
        EXPECT_LT(voltage->head().width(), current->head().width());
        EXPECT_EQ(voltage->pen().color(), current->pen().color());
    }
    for (QCPAxis* axis : {plot->xAxis, plot->yAxis, plot->xAxis2, plot->yAxis2})
        EXPECT_TRUE(axis->visible());
    // Each scale reaches 1.2 times the magnitude given: 230 × 1.2 = 276 and 5 × 1.2 = 6.
    EXPECT_NEAR(plot->yAxis->range().upper, 276, 1e-9);
    EXPECT_NEAR(plot->yAxis2->range().upper, 6, 1e-9);

    // The next preview leaves no arrow and no arrow legend behind.
    window.showContent(waveforms({QStringLiteral("ProbkiUL1")}, QStringLiteral("ProbkiUL1")));
    EXPECT_TRUE(arrowsOf(plot).isEmpty());
    EXPECT_EQ(window.legendCaptions(), QStringList({QStringLiteral("U")}));
    // Waveform content hides the secondary axes again.
    EXPECT_FALSE(plot->xAxis2->visible());
    EXPECT_NEAR(plot->yAxis->range().upper, 200, 1e-9);
    EXPECT_TRUE(plot->yAxis->grid()->visible());
}

TEST(QuickPreviewWindow, ColoursEachBarAsTheContentSays)
{
    PreviewContent content;
    // Only the mean-bars slot is filled.
    PreviewSlot& bars = content.slots[MeanBars];
    bars.active = true;
    bars.title = QStringLiteral("śr.");
    bars.rgb = rgb::Yellow;
    // Out of order: the colours must follow their points.
    bars.points = {{3, 1}, {2, 5}, {4, 2}};
    bars.pointColours = {rgb::Red, rgb::Green, rgb::Blue};
    QuickPreviewWindow window{common::GuardedFiles::none()};
    window.showContent(content);

    print::PointColouredBars* shown = nullptr;
    for (int i = 0; i < window.plot()->plottableCount(); ++i)
        if (auto* bars = dynamic_cast<print::PointColouredBars*>(window.plot()->plottable(i));
            bars && bars->visible())
            shown = bars;
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->data()->size(), 3);
    // Bars are ordered by key. Key 2, with value 5, comes first and takes Green, the colour given
    // with that point; key 3 follows with Red and key 4 with Blue.
    EXPECT_EQ(shown->data()->at(0)->value, 5);
    EXPECT_EQ(shown->pointColours(),
              QVector<QColor>({QColor::fromRgb(rgb::Green), QColor::fromRgb(rgb::Red),
                               QColor::fromRgb(rgb::Blue)}));
    EXPECT_EQ(window.legendCaptions(), QStringList({QStringLiteral("śr.")}));
}

class QuickPreviewWindowFiles : public ::testing::Test
{
protected:
    QuickPreviewWindowFiles()
    {
        // The export path setting points at the temporary folder, and the dialog is expected to
        // open there.
        settings.setString(common::SettingsStore::Name::ExportPath, dir.path());
        window.output().setDialogFolder(
            common::DialogFolder(settings, common::SettingsStore::Name::ExportPath));
        window.setWarning([this](const QString& text) { warnings.append(text); });
        // A mean spectrum gives the window a chart to save.
        window.showContent(spectrum({QStringLiteral("sr")}));
    }

    // The dialog answers with the given path and notes what it was asked.
    void answerDialog(const QString& path)
    {
        window.output().setDialog(
            [this, path](const QString& folder, const QList<common::PlotImageType>& types) {
                // asked keeps only the last call's folder, filter and suffix, so it always has
                // three entries once the dialog has been asked.
                asked = {folder, types.first().filter, common::imageSuffix(types.first().format)};
                return common::PlotOutput::Choice{path, types.first().format};
            });
    }

    // dir must stay empty in the cancel test, so the settings file lives separately in
    // settingsDir.
    QTemporaryDir dir;
    QTemporaryDir settingsDir;
    common::SettingsStore settings{settingsDir.filePath(QStringLiteral("kap640.ini"))};
    QuickPreviewWindow window{common::GuardedFiles::none()};
    QStringList warnings;
    QStringList asked;
};

TEST_F(QuickPreviewWindowFiles, SavesTheChartInEachFormat)
{
    const struct
    {
        const char* action;
        const char* filter;
        const char* suffix;
        QByteArray magic;
    } cases[] = {
        {"Zapisz do pliku graficznego bitmapy", "Pliki graficzne (*.bmp *.BMP)", "bmp", "BM"},
        {"Zapisz do pliku PDF...", "Pliki PDF (*.pdf *.PDF)", "pdf", "%PDF"},
        {"Zapisz do pliku PNG...", "Pliki PNG (*.png *.PNG)", "png", "\x89PNG"},
    };
    for (const auto& c : cases) {
        const QString path =
            dir.filePath(QStringLiteral("wykres.") + QString::fromLatin1(c.suffix));
        answerDialog(path);
        QAction* action = menuAction(window, QString::fromUtf8(c.action));
        ASSERT_TRUE(action) << c.action;
        action->trigger();
        EXPECT_EQ(asked, QStringList({dir.path(), QString::fromUtf8(c.filter),
                                      QString::fromLatin1(c.suffix)}));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.action;
        // The first bytes identify the format: BM, %PDF or the PNG signature.
        EXPECT_TRUE(file.readAll().startsWith(c.magic)) << c.action;
    }
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(QuickPreviewWindowFiles, OverwritesAnExistingBitmapWithOneOfTheChartsSize)
{
    const QString path = dir.filePath(QStringLiteral("WYKRES.BMP"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    answerDialog(path);
    // An upper-case name and an existing file with other content: the file is replaced, and the
    // new image matches the plot widget's size.
    menuAction(window, QStringLiteral("Zapisz do pliku graficznego bitmapy"))->trigger();
    const QImage image(path, "BMP");
    EXPECT_EQ(image.size(), window.plot()->size());
}

TEST_F(QuickPreviewWindowFiles, WritesNothingWhenTheDialogIsCancelled)
{
    answerDialog({});
    // mid(1) skips the print action, and each of the three save actions asks the dialog.
    for (QAction* action : window.contextMenu()->actions().mid(1))
        action->trigger();
    // After any call asked holds three strings, so this shows only that the dialog was asked.
    EXPECT_EQ(asked.size(), 3);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(QuickPreviewWindowFiles, WarnsWhenAFileCannotBeWritten)
{
    const QString path = dir.filePath(QStringLiteral("brak/wykres.png"));
    answerDialog(path);
    for (QAction* action : window.contextMenu()->actions().mid(1))
        action->trigger();
    ASSERT_EQ(warnings.size(), 3);
    EXPECT_TRUE(warnings[0].contains(path)) << warnings[0].toStdString();
    // The missing folder is not created by the failed saves.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(QuickPreviewWindowFiles, PrintsInLandscapeAndGivesThePrinterItsOrientationBack)
{
    const QString path = dir.filePath(QStringLiteral("wydruk.pdf"));
    QPrinter& printer = window.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The portrait orientation set here must come back after the landscape print.
    printer.setPageOrientation(QPageLayout::Portrait);
    menuAction(window, QStringLiteral("Wydrukuj podgląd"))->trigger();
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    // A missing folder makes the next print fail with exactly one warning.
    printer.setOutputFileName(dir.filePath(QStringLiteral("brak/wydruk.pdf")));
    menuAction(window, QStringLiteral("Wydrukuj podgląd"))->trigger();
    EXPECT_EQ(warnings.size(), 1);
}
