/*
 * Writes the additional statistics part of a compliance report into a ReportDocument. It has a
 * bold title, then tables from the averaged RMS records (interruptions, dips, over-voltages), then
 * tables from the event table (interruptions by duration, transients), and ends with a dotted
 * signature line. write() calls the section writers in a fixed order, because each one appends
 * lines to the shared document after the previous one. Count rows go through writeSpread, which
 * keeps a slot for each of three phases, while writeDeviations writes only the phases in use.
 */
#include "norm/additionalreporttext.h"

#include "browse/normparameterset.h"
#include "norm/compliancestatistics.h"
#include "norm/reportdocument.h"
#include "norm/reportgrid.h"
#include "norm/reportnumbers.h"

#include <QCoreApplication>

namespace kapstat::norm {

namespace {

// Number of dots in the signature line that writeTransients writes last.
constexpr int SignatureDots = 43;

// Formats a number through ReportNumbers::general. It is used for the norm's thresholds in the
// captions and inside count.
QString g(double value)
{
    return ReportNumbers::general(value);
}

// Hands the text and a width to ReportNumbers::right. The widths used in this file are 2, 3, 5 and
// 6.
QString r(const QString& text, int width)
{
    return ReportNumbers::right(text, width);
}

// A count cell at width 5. Followed by FiveSpaces, it gives a column pitch of 10 characters per
// phase.
QString count(double value)
{
    return r(g(value), 5);
}

// FiveSpaces follows each count cell and stands in for a phase the system lacks. FourSpaces goes
// between deviations and between transient values, whose cells are wider.
const QString FiveSpaces = QStringLiteral("     ");
const QString FourSpaces = QStringLiteral("    ");

} // namespace

// The phase count is fixed here from the system, and every row writer uses it to decide how many
// phase columns to fill.
AdditionalReportText::AdditionalReportText(device::MeasuringSystem system,
                                           const browse::NormParameterSet& norm,
                                           const ComplianceStatistics& statistics,
                                           ReportDocument& document)
    : m_system(system), m_phases(device::phaseCount(system)), m_norm(norm), m_stats(statistics),
      m_doc(document)
{
}

// The order is the order of the printed report. writeOvervoltages ends without a blank line
// because writeEventInterruptions starts with one.
void AdditionalReportText::write()
{
    writeTitle();
    writeInterruptions();
    writeDips();
    writeOvervoltages();
    writeEventInterruptions();
    writeTransients();
}

void AdditionalReportText::writeTitle()
{
    m_doc.setStyle(TextStyle::Bold);
    m_doc.line(tr("  DODATKOWE WYNIKI STATYSTYCZNE"));
    m_doc.line(ReportGrid::separator());
    // Legend for the "?" mark that writeMicroInterruptions adds when a count equals
    // ComplianceStatistics::MicroInterruptionCap.
    m_doc.line(tr("  ? - oznacza ilość większą niż 60000"));
    m_doc.line(ReportGrid::separator());
    m_doc.line(tr("  NA PODSTAWIE TABELI POMIARÓW RMS"));
    m_doc.line(tr("  TWORZONYCH CO OKRES UŚREDNIANIA:"));
    m_doc.setStyle(TextStyle::Regular);
    m_doc.line();
}

// Writes the title in bold and the caption in regular style. It adds no separator, so callers
// follow it with writeColumnHeader or their own grid lines.
void AdditionalReportText::writeSection(const QString& title, const QString& caption)
{
    m_doc.setStyle(TextStyle::Bold);
    m_doc.line(title);
    m_doc.setStyle(TextStyle::Regular);
    m_doc.line(caption);
}

// Frames the header with separators. Callers close each table with one more separator after its
// rows.
void AdditionalReportText::writeColumnHeader(const QString& header)
{
    m_doc.line(ReportGrid::separator());
    m_doc.line(header);
    m_doc.line(ReportGrid::separator());
}

void AdditionalReportText::writeInterruptions()
{
    // Unlike the other captions, this threshold is also padded to width 2 by r.
    writeSection(tr("  PRZERWY W ZASILANIU"),
                 tr("  Ilość rekordów w których Umin lub Usr < %1% *Un")
                     .arg(r(g(m_norm.interruptionThreshold), 2)));
    writeColumnHeader(ReportGrid::countHeader(m_system));
    writeCounts(QStringLiteral("      Umin          "), m_stats.uminInterruptions);
    writeCounts(QStringLiteral("       Usr          "), m_stats.usrInterruptions);
    m_doc.line(ReportGrid::separator());
    m_doc.line();
}

void AdditionalReportText::writeDips()
{
    // The dip threshold is voltageMinus, printed as a percentage below Un. A second table follows
    // with the deepest dip per phase.
    writeSection(
        tr("  ZAPADY NAPIĘCIA"),
        tr("  Ilość rekordów w których Umin lub Usr < Un-%1%").arg(g(m_norm.voltageMinus)));
    writeColumnHeader(ReportGrid::countHeader(m_system));
    writeCounts(QStringLiteral("      Umin          "), m_stats.uminDips);
    writeCounts(QStringLiteral("       Usr          "), m_stats.usrDips);
    m_doc.line(ReportGrid::separator());
    // The second table reuses the count header, but its rows come from writeDeviations, which
    // appends "%" to each phase value.
    m_doc.line(tr("  Największa głębokość zapadu z wszystkich"));
    m_doc.line(tr("  wybranych uprzednio rekordów"));
    writeColumnHeader(ReportGrid::countHeader(m_system));
    writeDeviations(QStringLiteral("      Umin          "), m_stats.uminDeepestDip);
    writeDeviations(QStringLiteral("       Usr          "), m_stats.usrDeepestDip);
    m_doc.line(ReportGrid::separator());
    m_doc.line();
}

void AdditionalReportText::writeOvervoltages()
{
    writeSection(tr("  PRZEPIĘCIA DORYWCZE"),
                 tr("  Ilość rekordów w których Umax lub Usr > Un+%1%").arg(g(m_norm.voltagePlus)));
    writeColumnHeader(ReportGrid::countHeader(m_system));
    writeCounts(QStringLiteral("      Umax          "), m_stats.umaxOvervoltages);
    writeCounts(QStringLiteral("       Usr          "), m_stats.usrOvervoltages);
    m_doc.line(ReportGrid::separator());
    m_doc.line(tr("  Największe przepięcie z wszystkich"));
    m_doc.line(tr("  wybranych uprzednio rekordów"));
    writeColumnHeader(ReportGrid::countHeader(m_system));
    writeDeviations(QStringLiteral("      Umax          "), m_stats.umaxHighestOvervoltage);
    writeDeviations(QStringLiteral("       Usr          "), m_stats.usrHighestOvervoltage);
    // No blank line here, because writeEventInterruptions begins with one.
    m_doc.line(ReportGrid::separator());
}

void AdditionalReportText::writeEventInterruptions()
{
    // Bold heading that separates the event-table results from the RMS-record results above, with
    // a blank line before and after it.
    m_doc.setStyle(TextStyle::Bold);
    m_doc.line();
    m_doc.line(tr("  NA PODSTAWIE TABELI PRZERW I PRZEPIĘĆ"));
    m_doc.setStyle(TextStyle::Regular);
    m_doc.line();
    writeSection(tr("  PRZERWY W ZASILANIU"), tr("  Ilość przerw dla których U <ok. 1.0% *Un "));
    m_doc.line(ReportGrid::separator());
    m_doc.line(tr("  czas"));
    // writeColumnHeader is not used here because a line of its own sits between the first
    // separator and the header.
    m_doc.line(ReportGrid::interruptionHeader(m_system));
    m_doc.line(ReportGrid::separator());
    // The rows form three duration bands: under 1 s, from 1 s up to longInterruption, and at or
    // above longInterruption. The first band is written separately so that it can carry the cap
    // mark.
    writeMicroInterruptions();
    // Formatted once, so both band labels show the same bound at width 3. For example,
    // longInterruption 180 appears in "1s<= t <" and in "t >= ".
    const QString longLimit = r(g(m_norm.longInterruption), 3);
    writeCounts(QStringLiteral("  1s<= t <") + longLimit + QStringLiteral("s      "),
                m_stats.shortInterruptions);
    writeCounts(QStringLiteral("     t >= ") + longLimit + QStringLiteral("s      "),
                m_stats.longInterruptions);
    m_doc.line(ReportGrid::separator());
    m_doc.line();
}

void AdditionalReportText::writeMicroInterruptions()
{
    // The label is 20 characters wide, like the other row labels, so the cells line up under the
    // header.
    m_doc.append(QStringLiteral("     t < 1s         "));
    // Always three slots. A slot whose count equals the cap gets "?    " in place of FiveSpaces,
    // which is the same width, so the columns stay aligned.
    for (int k = 0; k < 3; ++k) {
        const double value = m_stats.microInterruptions[k];
        // A phase the system lacks gets only filler, and its value is not read into the row.
        if (k >= m_phases)
            m_doc.append(FiveSpaces);
        else
            m_doc.append(count(value) + (value == ComplianceStatistics::MicroInterruptionCap
                                             ? QStringLiteral("?    ")
                                             : FiveSpaces));
    }
    // Ends the line built from the appended pieces.
    m_doc.endLine();
}

void AdditionalReportText::writeTransients()
{
    writeSection(tr("  PRZEPIĘCIA PRZEJŚCIOWE"),
                 tr("  Ilość sekund, w których wystąpiły przepięcia"));
    m_doc.line(
        tr("  o amplitudzie U(t) > 1,41*(Un+%1%)").arg(g(m_norm.overvoltageThreshold - 100)));
    writeColumnHeader(ReportGrid::transientHeader(m_system));
    writeCounts(tr("  ilość sekund      "), m_stats.transientSeconds);
    m_doc.line(ReportGrid::separator());
    m_doc.line(QStringLiteral("  "));
    m_doc.line(tr("  Parametry krytyczne przepięć"));
    writeColumnHeader(ReportGrid::transientHeader(m_system));
    // Cells here are 6 wide and followed by FourSpaces, which gives the same 10-character pitch as
    // count cells with FiveSpaces. The longest time uses the "###0.0" picture and the amplitude
    // uses engineering notation.
    writeSpread(tr("  czas# [ms/s]     "), m_stats.transientLongestTime, FourSpaces,
                [](double value) {
                    return r(ReportNumbers::pictured(value, QStringLiteral("###0.0")), 6);
                });
    writeSpread(tr("  amplituda [V]    "), m_stats.transientMaxAmplitude, FourSpaces,
                [](double value) { return r(ReportNumbers::engineering(value), 6); });
    m_doc.line(ReportGrid::separator());
    // Legend for the "#" mark in the time row's label.
    m_doc.line(tr("  # - maksymalny, łączny czas przekroczenia"));
    m_doc.line(tr("      przebiegu chwilowego powyżej ustawionego"));
    m_doc.line(tr("      progu, wybrany z kaźdej sekundy"));
    m_doc.line();
    m_doc.line();
    // Two spaces of indent, then SignatureDots dots, above the caption line.
    m_doc.line(QStringLiteral("  ") + QString(SignatureDots, QLatin1Char('.')));
    m_doc.line(tr("                  sporządził"));
}

// Count rows: cells of width 5, separated by FiveSpaces.
void AdditionalReportText::writeCounts(const QString& label, const Triple& values)
{
    writeSpread(label, values, FiveSpaces, count);
}

// Writes only the phases in use, putting FourSpaces before each one but the first and "%" after
// each. Absent phases leave nothing, so a single-phase row is shorter than a three-phase one.
void AdditionalReportText::writeDeviations(const QString& label, const Triple& values)
{
    m_doc.append(label);
    for (int c = 0; c < m_phases; ++c)
        m_doc.append((c > 0 ? FourSpaces : QString()) + ReportNumbers::deviation(values[c]) +
                     QStringLiteral("%"));
    m_doc.endLine();
}

void AdditionalReportText::writeSpread(const QString& label, const Triple& values,
                                       const QString& separator,
                                       const std::function<QString(double)>& format)
{
    // values[0] is written whatever the phase count. With one phase, the row is the label, the
    // formatted values[0], and two bare separators.
    m_doc.append(label + format(values[0]));
    for (int c = 1; c < 3; ++c)
        m_doc.append(separator + (c < m_phases ? format(values[c]) : QString()));
    m_doc.endLine();
}

} // namespace kapstat::norm
