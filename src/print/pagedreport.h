#pragma once

#include "common/guardedfiles.h"
#include "print/measurementprintout.h"
#include "print/reporttexts.h"

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QTextDocument;

namespace kapstat::browse {
class BrowseState;
}

namespace kapstat::print {

// The printed report on A4 portrait pages: page header, title and comment block, then either a
// measurement table (column header on every page, one line per row, the closing summary) or the
// compliance report's two texts side by side; the page footer with the page number.
class PagedReport
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::print::PagedReport)

public:
    // The printout of the print selection's columns from the print source of the open database.
    static PagedReport measurements(browse::BrowseState& state, const PrintOptions& options,
                                    ShadingSequence& shading,
                                    std::optional<RecordLimitTest> limit = {});
    // The compliance report: the main report on the left, the additional statistics on the right.
    static PagedReport complianceReport(const browse::BrowseState& state,
                                        const PrintOptions& options, const QTextDocument* main,
                                        const QTextDocument* additional);

    const ReportTexts& texts() const { return m_texts; }

    // Sets the device's page layout and paints every page: the number of pages, or nullopt when
    // the device cannot be painted on or the table cannot be read (then with the reason naming
    // the table in readError).
    std::optional<int> paint(QPagedPaintDevice& device, QString* readError = nullptr) const;
    // The same pages as a PDF file, written whole or not at all; a file among the guarded ones
    // is refused. nullopt with the message when nothing was written.
    std::optional<int>
    writePdf(const QString& path, QString* error = nullptr,
             const common::GuardedFiles& guarded = common::GuardedFiles::none()) const;

    // A4 portrait with the report's margins.
    static void setPage(QPagedPaintDevice& device);

    static constexpr double LeftMargin = 20; // millimetres
    static constexpr double TopMargin = 20;
    static constexpr double RightMargin = 10;
    static constexpr double BottomMargin = 20;

private:
    explicit PagedReport(ReportTexts texts) : m_texts(std::move(texts)) {}

    ReportTexts m_texts;
    bool m_measurementKind = false;
    std::unique_ptr<MeasurementPrintout> m_measurements; // none when the source is not open
    const QTextDocument* m_main = nullptr;
    const QTextDocument* m_additional = nullptr;
};

} // namespace kapstat::print
