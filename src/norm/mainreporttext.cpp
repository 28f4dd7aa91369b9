/*
 * Writes the main compliance report into a ReportDocument: the header, frequency, voltage,
 * unbalance for multi-phase systems, harmonics and THD. The constructor computes the
 * ComplianceVerdict once, and each section takes its "*" marks from it while printing numbers from
 * the statistics and the norm. Alignment depends on ReportGrid's fixed-width marks and on
 * ReportNumbers right-aligning values into set widths, so the values sit under ReportGrid's
 * headers. Styles are switched for headings and the legend, and then set back to Regular.
 */
#include "norm/mainreporttext.h"

#include "browse/normparameterset.h"
#include "norm/compliancestatistics.h"
#include "norm/complianceverdict.h"
#include "norm/reportdocument.h"
#include "norm/reportgrid.h"
#include "norm/reportheader.h"
#include "norm/reportnumbers.h"

#include <QCoreApplication>

namespace kapstat::norm {

namespace {

QString g(double value)
{
    return ReportNumbers::general(value);
}

QString r(const QString& text, int width)
{
    return ReportNumbers::right(text, width);
}

// Unlike json::measuringSystem, these names go through tr() and so follow the interface language.
QString systemName(device::MeasuringSystem system)
{
    switch (system) {
    case device::MeasuringSystem::SinglePhase:
        return MainReportText::tr("1 Faza");
    case device::MeasuringSystem::Delta:
        return MainReportText::tr("Trójkąt");
    case device::MeasuringSystem::Star:
        break;
    }
    return MainReportText::tr("Gwiazda");
}

} // namespace

// m_phases and m_verdict are both derived from header.system here; only references to the inputs
// are kept.
MainReportText::MainReportText(const ReportHeader& header, const browse::NormParameterSet& norm,
                               const ComplianceStatistics& statistics, ReportDocument& document)
    : m_header(header), m_norm(norm), m_stats(statistics), m_doc(document),
      m_phases(device::phaseCount(header.system)),
      m_verdict(ComplianceVerdict::of(header.system, norm, statistics))
{
}

void MainReportText::write()
{
    // Sets Regular first so that the header lines do not depend on the document's current style.
    m_doc.setStyle(TextStyle::Regular);
    writeHeader();
    writeFrequency();
    writeVoltage();
    // A single-phase report has no unbalance section, matching a verdict without an unbalance
    // entry.
    if (m_phases > 1)
        writeUnbalance();
    writeHarmonics();
    writeThd();
}

void MainReportText::writeHeader()
{
    const browse::StationRatios& ratios = m_header.ratios;
    m_doc.line(tr("  Układ pomiarowy:            ") + systemName(m_header.system));
    m_doc.line(tr("  Nr seryjny rejestratora:    ") + m_header.serialNumber);
    m_doc.line(tr("  Miejsce wykonania pomiarów:"));
    m_doc.line(QStringLiteral("   ") + m_header.place);
    m_doc.line(tr("  Napięcie znamionowe:     Un=%1V").arg(g(m_header.nominalVoltage)));
    // Builds the line from pieces and ends it with endLine(). Ratios are right-aligned to 10 and 5
    // characters so that the primary / secondary values line up with the current-transformer line
    // below.
    m_doc.append(tr("  Przekladniki napieciowe[V/V]:   ") +
                 r(ReportNumbers::pictured(ratios.vtPrimary, QStringLiteral("0.0")), 10) +
                 QStringLiteral(" / ") +
                 r(ReportNumbers::pictured(ratios.vtSecondary, QStringLiteral("0.0")), 5));
    m_doc.endLine();
    // The current-transformer secondary uses the "0.00" picture, one decimal more than the other
    // ratios.
    m_doc.append(tr("                  pradowe[A/V]:   ") +
                 r(ReportNumbers::pictured(ratios.ctPrimary, QStringLiteral("0.0")), 10) +
                 QStringLiteral(" / ") +
                 r(ReportNumbers::pictured(ratios.ctSecondary, QStringLiteral("0.00")), 5));
    m_doc.endLine();
    m_doc.line(tr("  Data odebrania danych:      ") + m_header.received);
    m_doc.line(tr("  Pomiary rozpoczęto:         ") + m_header.firstMeasurement);
    m_doc.line(tr("  Pomiary zakończono:         ") + m_header.lastMeasurement);
    m_doc.line(tr("  Czas uśredniania:           %1 min").arg(g(m_header.averagingMinutes)));
    m_doc.line(tr("  Pomiarów zebrano:         N=") + QString::number(m_header.recordCount));
    // The left-out counts follow N= and print nothing when every count is zero.
    writeLeftOut();
    m_doc.line();
    // The "*" legend alone is italic; Regular is restored right after it.
    m_doc.setStyle(TextStyle::Italic);
    m_doc.line(tr("  * oznacza niezgodnosć wyników z normą"));
    m_doc.setStyle(TextStyle::Regular);
    m_doc.line();
}

// Records the counts leave out, said only when there are any.
void MainReportText::writeLeftOut()
{
    // Counts and captions share the indices 0..2. A count that is not above zero prints no line;
    // for example, repeatedRecords 4 gives only the "Rekordy powtórzone" line.
    const double counts[] = {m_stats.recordsWithoutMeasurement,
                             m_stats.harmonicRecordsWithoutMeasurement, m_stats.repeatedRecords};
    const QString captions[] = {tr("  Rekordy bez pomiaru:        %1 (pominięte)"),
                                tr("  Wiersze harm. bez pomiaru:  %1 (pominięte)"),
                                tr("  Rekordy powtórzone:         %1 (liczone raz)")};
    for (int i = 0; i < 3; ++i)
        if (counts[i] > 0)
            m_doc.line(captions[i].arg(g(counts[i])));
}

void MainReportText::writeFrequency()
{
    m_doc.setStyle(TextStyle::Bold);
    m_doc.line(tr("  CZĘSTOTLIWOŚĆ NAPIĘCIA ZASILAJACEGO"));
    m_doc.setStyle(TextStyle::Regular);
    m_doc.line(tr("  WYNIKI:"));
    // The narrow band's line ends with three trailing spaces and the wide band's with none. Both
    // compliance flags come from the verdict, not from a comparison made here.
    writeFrequencyBand(m_norm.freqBand1Minus, m_norm.freqBand1Plus, m_stats.freqNarrowPct,
                       m_norm.freqBand1Share, m_verdict.freqNarrow, "   ");
    writeFrequencyBand(m_norm.freqBand2Minus, m_norm.freqBand2Plus, m_stats.freqWidePct,
                       m_norm.freqBand2Share, m_verdict.freqWide, "");
    m_doc.line();
}

void MainReportText::writeFrequencyBand(double minus, double plus, double pct, double share,
                                        bool compliant, const char* trailing)
{
    // The line mark comes before the text; each number is formatted by g() and filled into %1..%4
    // in the order minus, plus, pct, share.
    m_doc.line(ReportGrid::lineMark(compliant) +
               tr("50Hz-%1%+%2% %3%N (min. %4%N)").arg(g(minus), g(plus), g(pct), g(share)) +
               QString::fromLatin1(trailing));
}

void MainReportText::writeVoltage()
{
    m_doc.setStyle(TextStyle::Bold);
    m_doc.line(tr("  NAPIĘCIE ZASILAJĄCE"));
    m_doc.setStyle(TextStyle::Regular);
    m_doc.line(tr("  Un -%1%+%2% przez min. %3%M")
                   .arg(g(m_norm.voltageMinus), g(m_norm.voltagePlus), g(m_norm.voltageShare)));
    m_doc.line(tr("  (M = N z pominięciem przerw U<=1.00%Un)"));
    m_doc.line(tr("  WYNIKI:"));
    m_doc.line(ReportGrid::separator());
    m_doc.line(ReportGrid::voltageHeader(m_header.system));
    m_doc.line(ReportGrid::separator());
    // The results sit between two separators, under the system's voltage header.
    writeVoltageResults();
    m_doc.line(ReportGrid::separator());
    m_doc.line();
}

void MainReportText::writeVoltageResults()
{
    const auto& pct = m_stats.voltageInTolPct;
    // of() sized the voltage vector to 1 for single phase and to 3 otherwise, which matches the
    // indices the two branches below read.
    auto ok = [&](int c) { return m_verdict.voltage[c]; };
    auto value = [&](int c) { return r(g(pct[c]) + QStringLiteral("%M"), 5); };
    if (m_phases == 1) {
        // "*    * " packs the line mark and the L1 column mark into seven characters, the same
        // width as the blank prefix.
        m_doc.append((ok(0) ? QStringLiteral("       ") : QStringLiteral("*    * ")) + g(pct[0]) +
                     QStringLiteral("%M"));
    } else {
        // Delta prints its third voltage, the band of U12, here too.
        m_doc.append((ComplianceVerdict::all(m_verdict.voltage) ? QStringLiteral("     ")
                                                                : QStringLiteral("*    ")) +
                     ReportGrid::lineMark(ok(0)) + value(0) + ReportGrid::columnMark(ok(1)) +
                     value(1) + ReportGrid::columnMark(ok(2)) + value(2));
    }
    m_doc.endLine();
}

void MainReportText::writeUnbalance()
{
    m_doc.setStyle(TextStyle::Bold);
    m_doc.line(tr("  NIESYMETRIA NAPIĘCIA ZASILAJĄCEGO"));
    m_doc.setStyle(TextStyle::Regular);
    m_doc.line(tr("  U1/U2<=%1% przez %2% czasu N")
                   .arg(g(m_norm.unbalanceLimit), g(m_norm.unbalanceShare)));
    m_doc.line(tr("   gdzie: U1 - składowa symetryczna kolejności zgodnej"));
    m_doc.line(tr("          U2 - składowa symetryczna kolejności przeciwnej"));
    // The value_or(true) fallback is not reached in practice, because write() calls this only with
    // more than one phase.
    m_doc.line(ReportGrid::lineMark(m_verdict.unbalance.value_or(true)) +
               tr("WYNIK: %1%N").arg(g(m_stats.unbalancePct)));
    m_doc.line();
}

void MainReportText::writeHarmonics()
{
    m_doc.setStyle(TextStyle::Bold);
    m_doc.line(tr("  HARMONICZNE NAPIĘCIA ZASILAJĄCEGO"));
    m_doc.setStyle(TextStyle::Regular);
    m_doc.line(tr("  Średnie wartości skuteczne poszczególnych harmonicznych"));
    m_doc.line(tr("  muszą być <= od podanych poniżej wartości progowych"));
    m_doc.line(tr("  przez %1% czasu wszystkich pomiarów N:").arg(g(m_norm.harmonicShare)));
    m_doc.line(tr("  WYNIKI:"));
    m_doc.line(ReportGrid::separator());
    m_doc.line(tr("    wartość          wzgędny czas pomiaru:"));
    m_doc.line(tr("    zadana    "));
    m_doc.line(ReportGrid::harmonicsHeader(m_header.system));
    m_doc.line(ReportGrid::separator());
    // The literal range 2..24 must match ComplianceVerdict's FirstOrder..LastOrder, or
    // harmonics[order] would read an empty slot.
    for (int order = 2; order <= 24; ++order)
        writeHarmonicOrder(order);
    m_doc.line(ReportGrid::separator());
}

void MainReportText::writeHarmonicOrder(int order)
{
    // ok holds one entry per phase, because of() sized it by phaseCount, so ok[p] below stays in
    // range for p < m_phases.
    const std::vector<bool>& ok = m_verdict.harmonics[order];
    // Each row holds the order's whole-line mark, "H<order> <=" right-aligned to 6, and the limit
    // with "%H1" in 7; then each phase gets a column mark and a 5-wide value.
    m_doc.append(ReportGrid::lineMark(ComplianceVerdict::all(ok)) +
                 r(QStringLiteral("H%1 <=").arg(order), 6) +
                 r(g(m_norm.harmonicLimit[order]) + QStringLiteral("%H1"), 7));
    for (int p = 0; p < m_phases; ++p) {
        m_doc.append(ReportGrid::columnMark(ok[p]) +
                     r(g(m_stats.harmonicPct[order][p]) + QStringLiteral("%N"), 5));
    }
    m_doc.endLine();
}

void MainReportText::writeThd()
{
    auto ok = [&](int p) { return m_verdict.thd[p]; };
    auto value = [&](int p) { return r(g(m_stats.thdPct[p]) + QStringLiteral("%N"), 5); };
    // Both prefixes are nine characters long. The first phase's mark is seven characters ("
    // " or "     * ") instead of columnMark's five, and the later phases use columnMark.
    m_doc.append((ComplianceVerdict::all(m_verdict.thd) ? QStringLiteral("  THD <= ")
                                                        : QStringLiteral("* THD <= ")) +
                 r(g(m_norm.thdLimit) + QStringLiteral("%"), 4) +
                 (ok(0) ? QStringLiteral("       ") : QStringLiteral("     * ")) + value(0));
    for (int p = 1; p < m_phases; ++p)
        m_doc.append(ReportGrid::columnMark(ok(p)) + value(p));
    m_doc.endLine();
    // The separator closes the harmonics and THD table, which writeHarmonics opened without
    // closing, and the legend for H1 and THD follows.
    m_doc.line(ReportGrid::separator());
    m_doc.line(tr("  gdzie: H1  - średnia wartość skuteczna podstawowej"));
    m_doc.line(tr("               harmonicznej"));
    m_doc.line(tr("         THD - liczony względem H1"));
}

} // namespace kapstat::norm
