#pragma once

#include <QString>
#include <memory>

class QTextDocument;

namespace kapstat::browse {
class BrowseState;
}

namespace kapstat::norm {
struct ComplianceReport;
class ReportDocument;
} // namespace kapstat::norm

namespace kapstat::print {

// The report's lines as formatted documents in a fixed-pitch font, for the preview, the printer
// and the PDF.
class ReportTextDocument
{
public:
    static std::unique_ptr<QTextDocument> create(const norm::ReportDocument& report);
    // The report printed as the print window prints it, without a comment or author, into a
    // PDF file on A4, never one of the database's own; false with the message when nothing was
    // written.
    static bool writePdf(const browse::BrowseState& state, const norm::ComplianceReport& report,
                         const QString& path, QString* error = nullptr);
};

} // namespace kapstat::print
