/*
 * Declares the writer of the main compliance report. It keeps references to the header, norm,
 * statistics and target document, and works out the phase count and the verdict once, at
 * construction. Only write() is public; it calls the private section writers in report order.
 */
#pragma once

#include "norm/complianceverdict.h"

#include <QCoreApplication>

namespace kapstat::browse {
struct NormParameterSet;
}

namespace kapstat::norm {

class ReportDocument;
struct ComplianceStatistics;
struct ReportHeader;

// The main compliance report: the database's header, then frequency, supply voltage, unbalance,
// harmonics and THD, each marked compliant or not.
class MainReportText
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::norm::MainReportText)

public:
    MainReportText(const ReportHeader& header, const browse::NormParameterSet& norm,
                   const ComplianceStatistics& statistics, ReportDocument& document);

    void write();

private:
    void writeHeader();
    void writeLeftOut();
    void writeFrequency();
    void writeFrequencyBand(double minus, double plus, double pct, double share, bool compliant,
                            const char* trailing);
    void writeVoltage();
    void writeVoltageResults();
    void writeUnbalance();
    void writeHarmonics();
    void writeHarmonicOrder(int order);
    void writeThd();

    // These are references, not copies: the caller's header, norm, statistics and document must
    // stay alive while write() runs.
    const ReportHeader& m_header;
    const browse::NormParameterSet& m_norm;
    const ComplianceStatistics& m_stats;
    ReportDocument& m_doc;
    int m_phases;
    ComplianceVerdict m_verdict;
};

} // namespace kapstat::norm
