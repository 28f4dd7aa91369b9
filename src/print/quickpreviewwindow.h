#pragma once

#include "browse/recordpreview.h"
#include "common/guardedfiles.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCPBarsGroup;
class QCPGraph;
class QCPTextElement;
class QCustomPlot;
class QMenu;
class QPrinter;

namespace kapstat::common {
class PlotOutput;
}

namespace kapstat::print {

class PointColouredBars;

// "Szybki podgląd": the small chart window the table windows fill with the preview of the
// column the user enters. Created once; the table windows show and hide it.
class QuickPreviewWindow : public QWidget
{
    Q_OBJECT

public:
    using Warning = std::function<void(const QString& text)>;

    // Never saves over one of the guarded files.
    explicit QuickPreviewWindow(const common::GuardedFiles& guarded, QWidget* parent = nullptr);
    ~QuickPreviewWindow() override;

    // Draws the content and shows the window.
    void showContent(const browse::PreviewContent& content);

    QStringList legendCaptions() const;
    QCustomPlot* plot() const { return m_plot; }
    QMenu* contextMenu() const { return m_menu; }

    // Where the pictures go; tests answer its dialog themselves.
    common::PlotOutput& output() { return *m_output; }
    // Tests collect the warnings themselves.
    void setWarning(Warning warning) { m_warning = std::move(warning); }
    // The default printer, kept between printouts; tests may direct it to a file.
    QPrinter& printer();

private:
    void buildPlot();
    void buildContextMenu();
    void showLine(browse::PreviewSlotIndex slot, const browse::PreviewSlot& content);
    void showBars(browse::PreviewSlotIndex slot, const browse::PreviewSlot& content);
    qsizetype groupBars();
    void showArrows(const browse::PreviewContent& content);
    void clearArrows();
    void printChart();
    bool paintOn(QPrinter& printer);
    void saveImage(qsizetype format);

    QCustomPlot* m_plot;
    std::unique_ptr<common::PlotOutput> m_output;
    QCPTextElement* m_title = nullptr;
    QCPBarsGroup* m_barsGroup = nullptr;
    std::array<QCPGraph*, browse::PreviewSlotCount> m_lines{};
    std::array<PointColouredBars*, browse::PreviewSlotCount> m_bars{};
    QVector<QCPGraph*> m_arrowLegend; // empty graphs that give the arrows their legend entries
    QMenu* m_menu = nullptr;
    Warning m_warning;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace kapstat::print
