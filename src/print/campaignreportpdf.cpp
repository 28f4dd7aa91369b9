/*
 * Writes a campaign compliance report as an A4 PDF. write first gathers the chart series and the
 * event list from the campaign, moving progress from 0 to 70, then opens the output file and a
 * QPdfWriter. It then builds a Pages object, which at construction plans every page as a closure
 * and lays out the appendix text for the writer. paint runs those closures in order, each between
 * a common page header and footer, and moves progress from 70 to 100. The closures draw through
 * m_painter, which is set only inside paint, and read m_series and m_events, which exist only
 * after gather succeeds.
 */
#include "print/campaignreportpdf.h"

#include "browse/browsestate.h"
#include "common/decimaltext.h"
#include "common/outputfile.h"
#include "common/programversion.h"
#include "norm/campaign.h"
#include "norm/campaignreport.h"
#include "print/chartpainter.h"
#include "print/reporttextdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace kapstat::print {

namespace {

using norm::CampaignEvent;

constexpr int Resolution = 300;   // dots per inch: vector pages, so only text placement uses it
constexpr double PageWidth = 210; // mm, A4 portrait
constexpr double PageHeight = 297;
constexpr double Left = 15;
constexpr double Right = PageWidth - 15;
// The header's rule lies at 28 mm and the footer's at 283 mm (297 − 14), so content from 31 to 280
// mm clears both.
constexpr double ContentTop = 31;
constexpr double ContentBottom = 280;
constexpr double RowHeight = 5.2;
constexpr double HeadingRowHeight = 8; // room for a heading of two lines
// Added once to a row's height when any of its cells holds a line break, as a download with a
// folder does.
constexpr double ExtraLineHeight = 3;  // a row's second line
// Passed to CampaignSeries::of as the number of time buckets the charts plot.
constexpr int ChartBuckets = 600;
// Gaps past this count are summed up in one closing line.
constexpr int MaxGapsListed = 8;
const QColor Pass(0x2e, 0x7d, 0x32);
const QColor Fail(0xc6, 0x28, 0x28);
const QColor Incomplete(0x5f, 0x6b, 0x78); // neither green nor red
const QColor HeaderFill(0xe8, 0xe8, 0xe8);
const QColor LineColour(0x90, 0x90, 0x90);
// Indexed modulo its size. The frequency and unbalance charts use only the first colour.
const std::vector<QColor> PhaseColours{QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28),
                                       QColor(0x2c, 0xa0, 0x2c)};
const QColor LimitColour(0x2e, 0x7d, 0x32);
const QColor WideLimitColour(0xef, 0x8f, 0x00);
const QColor RequiredColour(0xc6, 0x28, 0x28);

// The same decimal text as ReportNumbers::general, used for limits and shares.
QString number(double value)
{
    return common::DecimalText::shownGeneral(value);
}

QString percent(double value)
{
    return number(value) + QStringLiteral(" %");
}

// The names of the voltage result columns and of the harmonics phases, as the report heads them.
QStringList voltageNames(device::MeasuringSystem system)
{
    // Delta gives three names, and star is the fallback for any value not listed in the switch.
    switch (system) {
    case device::MeasuringSystem::SinglePhase:
        return {QStringLiteral("L1")};
    case device::MeasuringSystem::Delta:
        return {QStringLiteral("L31"), QStringLiteral("L23"), QStringLiteral("L12")};
    case device::MeasuringSystem::Star:
        break;
    }
    return {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")};
}

QStringList phaseNames(device::MeasuringSystem system)
{
    // THD and harmonics are per phase, so only the first phaseCount names are kept; mid stops at
    // the list's end if the count is larger.
    return voltageNames(system).mid(0, device::phaseCount(system));
}

// A column of a table: its heading, width in millimetres and alignment.
struct Column
{
    QString heading;
    double width;
    // Only the horizontal part: table adds vertical centring itself.
    Qt::Alignment alignment = Qt::AlignLeft;
};

// One line of the summary table.
struct SummaryRow
{
    QString parameter;
    QString requirement;
    QString required;
    QString measured;
    QString extremes;
    // Chooses the result text and, in the summary table, whether that cell is green or red.
    bool compliant;
};

// The [top, bottom) stretches of a document that fit a page each, broken between lines.
std::vector<std::pair<double, double>> pageSlices(QTextDocument& document, double height)
{
    // Positions are in the same units as height, which planAppendix gives in device dots after
    // laying the document out for the device.
    std::vector<std::pair<double, double>> slices;
    double top = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF box = document.documentLayout()->blockBoundingRect(block);
        // A block opens a new slice when it would end past top + height and does not itself start
        // the current slice, so a block taller than a page stays whole. With height 100 and blocks
        // at 0–40, 40–90 and 90–130, the first slice is 0–90 and the next starts at 90.
        if (box.bottom() - top > height && box.top() > top) {
            slices.emplace_back(top, box.top());
            top = box.top();
        }
    }
    // The remainder always forms a last slice, so even an empty document gives one.
    slices.emplace_back(top, document.size().height());
    return slices;
}

} // namespace

// Paints the pages of one report on one device.
class CampaignReportPdf::Pages
{
public:
    // Pages are planned at once, so count() already holds the total that every footer prints. The
    // logical DPI gives dots per millimetre, about 11.8 at 300 dpi.
    Pages(const CampaignReportPdf& pdf, QPagedPaintDevice& device)
        : m_pdf(pdf), m_report(pdf.m_report), m_campaign(pdf.m_campaign),
          m_system(pdf.m_report.header.system), m_device(device),
          m_dotsPerMm(device.logicalDpiX() / 25.4)
    {
        planPages();
    }

    int count() const { return static_cast<int>(m_pages.size()); }

    // false when the device cannot be painted on or the work was stopped.
    bool paint(const Progress& progress)
    {
        QPainter painter;
        // Nothing is painted if the device refuses a painter, and write then reports a failure.
        if (!painter.begin(&m_device))
            return false;
        m_painter = &painter;
        for (int i = 0; i < count(); ++i) {
            // The device already holds the first page, so new pages are added only between pages.
            if (i > 0)
                m_device.newPage();
            pageHeader();
            m_pages[static_cast<size_t>(i)]();
            pageFooter(i + 1);
            // Painting moves progress from 70 to 100 in integer steps: with four pages, 77, 85, 92
            // and 100. A false answer stops before the remaining pages.
            if (progress && !progress(70 + 30 * (i + 1) / count()))
                return false;
        }
        return painter.end();
    }

private:
    // Every layout constant is in millimetres; this converts them to device dots.
    double mm(double length) const { return length * m_dotsPerMm; }
    QRectF box(double left, double top, double width, double height) const
    {
        return {mm(left), mm(top), mm(width), mm(height)};
    }

    void setFont(double points, bool bold = false, bool fixed = false) const
    {
        // Builds the font afresh on each call, so the last call before drawing decides size and
        // weight.
        QFont font(fixed ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
        font.setStyleHint(fixed ? QFont::TypeWriter : QFont::SansSerif);
        font.setPointSizeF(points);
        font.setBold(bold);
        m_painter->setFont(font);
    }

    void text(const QRectF& area, const QString& text, double points, bool bold = false,
              int flags = Qt::AlignLeft | Qt::AlignVCenter, const QColor& colour = Qt::black) const
    {
        setFont(points, bold);
        m_painter->setPen(colour);
        m_painter->drawText(area, flags, text);
    }

    // Each line of a table cell, cut in the middle to the column's width, so that no text runs
    // into the next column (a long place name or folder).
    QString fitted(const QString& cell, double width, bool bold) const
    {
        // Uses the cell text's size and weight and metrics for the painter's device, so measured
        // widths match drawn widths.
        setFont(7, bold);
        const QFontMetricsF metrics(m_painter->font(), m_painter->device());
        QStringList lines = cell.split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = metrics.elidedText(line, Qt::ElideMiddle, mm(width));
        return lines.join(QLatin1Char('\n'));
    }

    void rule(double y, double width = 0.3) const
    {
        // The pen width is also given in millimetres, and the line spans the full content width.
        m_painter->setPen(QPen(LineColour, mm(width)));
        m_painter->drawLine(QPointF(mm(Left), mm(y)), QPointF(mm(Right), mm(y)));
    }

    // A heading over the next part of a page; the top of what follows.
    double heading(double top, const QString& title) const
    {
        // A 7 mm box plus a 1 mm gap, so what follows starts 8 mm lower.
        text(box(Left, top, Right - Left, 7), title, 11, true);
        return top + 8;
    }

    // Draws a table from `top`; the top of what follows. `colour` may colour a cell's text.
    double table(double top, const std::vector<Column>& columns,
                 const std::vector<QStringList>& rows,
                 const std::function<QColor(size_t row, size_t column)>& colour = {}) const
    {
        double x = Left;
        // The heading row is shaded across the full content width. Each table here has columns
        // summing to 180 mm, exactly that width.
        m_painter->fillRect(box(Left, top, Right - Left, HeadingRowHeight), HeaderFill);
        for (const Column& column : columns) {
            // Headings word-wrap, and HeadingRowHeight leaves room for two lines.
            text(box(x + 1, top, column.width - 2, HeadingRowHeight), column.heading, 7, true,
                 (column.alignment | Qt::AlignVCenter).toInt() | Qt::TextWordWrap);
            x += column.width;
        }
        double y = top + HeadingRowHeight;
        for (size_t r = 0; r < rows.size(); ++r) {
            x = Left;
            // A line break in any cell makes the whole row taller.
            const bool twoLines = std::ranges::any_of(
                rows[r], [](const QString& cell) { return cell.contains(QLatin1Char('\n')); });
            const double height = RowHeight + (twoLines ? ExtraLineHeight : 0);
            for (size_t c = 0; c < columns.size(); ++c) {
                const QColor shown = colour ? colour(r, c) : QColor(Qt::black);
                // Any colour other than black also makes the cell bold, so coloured verdicts stand
                // out.
                const bool bold = shown != QColor(Qt::black);
                const double width = columns[c].width - 2;
                // Each cell keeps 1 mm of padding on both sides. A row with fewer cells than
                // columns leaves the rest empty through value().
                text(box(x + 1, y, width, height), fitted(rows[r].value(qsizetype(c)), width, bold),
                     7, bold, columns[c].alignment | Qt::AlignVCenter, shown);
                x += columns[c].width;
            }
            y += height;
            // A thin rule goes under each row, and 4 mm of space follows the table.
            rule(y, 0.1);
        }
        return y + 4;
    }

    void pageHeader() const
    {
        // Painted on every page before its content. The norm name follows the first download's
        // norm setting, and the period runs from the campaign's first to its last record.
        const norm::ReportHeader& h = m_report.header;
        text(box(Left, 10, 100, 7), tr("Raport kampanii pomiarowej"), 13, true);
        text(box(Left + 90, 10, Right - Left - 90, 7), h.place, 11, true,
             Qt::AlignRight | Qt::AlignVCenter);
        const QString normName = m_campaign.first().defaultNorm() ? QStringLiteral("PN-EN 50160")
                                                                  : tr("norma użytkownika");
        const QString period =
            tr("Okres: %1 – %2").arg(m_campaign.firstRecord(), m_campaign.lastRecord());
        const QString recorder =
            tr("Rejestrator: %1   Układ: %2   Un = %3 V")
                .arg(h.serialNumber.trimmed(), norm::Campaign::systemName(m_system),
                     number(h.nominalVoltage));
        // Period and norm share one line, left- and right-aligned in the same box.
        text(box(Left, 18, Right - Left, 4.5), period, 8);
        text(box(Left, 18, Right - Left, 4.5), tr("Norma: %1").arg(normName), 8, true,
             Qt::AlignRight | Qt::AlignVCenter);
        text(box(Left, 22.5, Right - Left, 4.5), recorder, 8);
        // This rule ends the header 3 mm above ContentTop.
        rule(28, 0.4);
    }

    void pageFooter(int page) const
    {
        rule(PageHeight - 14, 0.2);
        // The page number is centred, and the program line sits at the left of the same band in
        // smaller grey text.
        text(box(Left, PageHeight - 13, Right - Left, 5),
             tr("strona %1 z %2").arg(page).arg(count()), 8, false, Qt::AlignCenter);
        text(box(Left, PageHeight - 13, 80, 5), common::ProgramVersion::madeBy(), 6.5, false,
             Qt::AlignLeft | Qt::AlignVCenter, Qt::darkGray);
    }

    // Sets the page order: first page, chart pages, event pages, appendix pages. Charts go two to
    // a page, and unbalance is added only with more than one phase. Five charts give three chart
    // pages, the last holding only harmonics, and four charts give two.
    void planPages()
    {
        m_pages.push_back([this] { firstPage(); });
        std::vector<std::function<void(const QRectF&)>> charts{
            [this](const QRectF& area) { voltageChart(area); },
            [this](const QRectF& area) { frequencyChart(area); }};
        if (device::phaseCount(m_system) > 1)
            charts.push_back([this](const QRectF& area) { unbalanceChart(area); });
        charts.push_back([this](const QRectF& area) { thdChart(area); });
        charts.push_back([this](const QRectF& area) { harmonicsChart(area); });
        // Each half of the 249 mm content height is 124.5 mm. A chart gets 120.5 mm, and the
        // second one starts at 157.5 mm.
        const double half = (ContentBottom - ContentTop) / 2;
        for (size_t i = 0; i < charts.size(); i += 2)
            m_pages.push_back([this, charts, i, half] {
                charts[i](box(Left, ContentTop, Right - Left, half - 4));
                if (i + 1 < charts.size())
                    charts[i + 1](box(Left, ContentTop + half + 2, Right - Left, half - 4));
            });
        planEventPages();
        planAppendix();
    }

    // The verdict, the downloads and gaps and the summary table.
    void firstPage() const
    {
        // The verdict band and its basis line take the first 26 mm below ContentTop. Each section
        // then starts where the previous one ended.
        verdictBand();
        double y = heading(ContentTop + 26, tr("Odbiory danych"));
        y = downloadsTable(y);
        y = heading(y, tr("Przerwy w zapisie"));
        y = gapsList(y);
        y = heading(y, tr("Podsumowanie"));
        summaryTable(y);
    }

    // A customer reads the band first: a pass only over a whole week, and a campaign too short
    // for the norm in a colour that neither passes nor fails it.
    void verdictBand() const
    {
        using Assessment = norm::CampaignReport::Assessment;
        // Days are shown with one decimal, in the verdict and in the basis line.
        const QString days = common::DecimalText::shownFixed(m_report.days(), 1);
        const QRectF band = box(Left, ContentTop, Right - Left, 16);
        QString verdict;
        QString basis;
        QColor colour = Incomplete;
        // Pass and Fail share their basis text; only the colour and the verdict words differ.
        switch (m_report.assessment()) {
        case Assessment::Pass:
        case Assessment::Fail: {
            const bool pass = m_report.assessment() == Assessment::Pass;
            colour = pass ? Pass : Fail;
            verdict = pass ? tr("SPEŁNIA WYMAGANIA NORMY") : tr("NIE SPEŁNIA WYMAGAŃ NORMY");
            basis = tr("Ocenę wykonano na %1 rekordach pomiarowych z %2 dni.")
                        .arg(m_report.header.recordCount)
                        .arg(days);
            break;
        }
        case Assessment::Incomplete:
            verdict = tr("NIEPEŁNY TYDZIEŃ: %1 z 7 dni").arg(days);
            basis = tr("Norma ocenia pełny tydzień; %1 rekordów pomiarowych obejmuje %2 dni (bez "
                       "oceny całości).")
                        .arg(m_report.header.recordCount)
                        .arg(days);
            break;
        }
        // White verdict text on the filled band; the basis line goes in the 6 mm strip just below
        // it.
        m_painter->fillRect(band, colour);
        text(band, verdict, 17, true, Qt::AlignCenter, Qt::white);
        text(box(Left, ContentTop + 17, Right - Left, 6), basis, 8, false, Qt::AlignCenter);
    }

    double downloadsTable(double top) const
    {
        std::vector<QStringList> rows;
        // Shows the file name only. A non-empty folder goes on a second line, which makes that row
        // taller.
        for (const norm::CampaignDownload& d : m_campaign.downloads())
            rows.push_back(
                {d.folder.isEmpty() ? QFileInfo(d.file).fileName()
                                    : QFileInfo(d.file).fileName() + QLatin1Char('\n') + d.folder,
                 d.first, d.last, QString::number(d.records), QString::number(d.harmonicRecords),
                 QString::number(d.events), QString::number(d.duplicates)});
        return table(top,
                     {{tr("Zbiór pomiarów"), 44},
                      {tr("Pierwszy rekord"), 30},
                      {tr("Ostatni rekord"), 30},
                      {tr("Rekordy RMS"), 17, Qt::AlignRight},
                      {tr("Rekordy harmonicznych"), 23, Qt::AlignRight},
                      {tr("Zdarzenia"), 16, Qt::AlignRight},
                      {tr("Powtórzone"), 20, Qt::AlignRight}},
                     rows);
    }

    double gapsList(double top) const
    {
        const QList<norm::CampaignGap>& gaps = m_campaign.gaps();
        // With no gaps, one line says so and the section still ends 4 mm lower.
        if (gaps.isEmpty()) {
            text(box(Left, top, Right - Left, RowHeight),
                 tr("Brak przerw dłuższych niż dwa okresy zapisu."), 8);
            return top + RowHeight + 4;
        }
        double y = top;
        // At most eight gaps are listed. With eleven, eight lines are followed by one line
        // counting three more.
        for (qsizetype i = 0; i < std::min<qsizetype>(gaps.size(), MaxGapsListed); ++i) {
            text(box(Left, y, Right - Left, RowHeight),
                 tr("od %1 do %2").arg(gaps[i].from, gaps[i].to), 8);
            y += RowHeight;
        }
        if (gaps.size() > MaxGapsListed) {
            text(box(Left, y, Right - Left, RowHeight),
                 tr("… i %1 dalszych przerw.").arg(gaps.size() - MaxGapsListed), 8);
            y += RowHeight;
        }
        return y + 4;
    }

    std::vector<SummaryRow> summaryRows() const
    {
        // Limits come from the first download's norm settings, measured shares from the statistics
        // and pass or fail from the verdict.
        const browse::NormParameterSet& n = m_campaign.first().norm();
        const norm::ComplianceStatistics& s = m_report.statistics;
        const norm::ComplianceVerdict& v = m_report.verdict;
        const double un = m_report.header.nominalVoltage;
        // Row order: both frequency bands, one row per voltage column, unbalance when the verdict
        // has it, then THD and harmonics per phase.
        std::vector<SummaryRow> rows{
            {tr("Częstotliwość, pasmo 1"),
             tr("50 Hz −%1 % / +%2 %").arg(number(n.freqBand1Minus), number(n.freqBand1Plus)),
             percent(n.freqBand1Share),
             percent(s.freqNarrowPct),
             {},
             v.freqNarrow},
            {tr("Częstotliwość, pasmo 2"),
             tr("50 Hz −%1 % / +%2 %").arg(number(n.freqBand2Minus), number(n.freqBand2Plus)),
             percent(n.freqBand2Share),
             percent(s.freqWidePct),
             {},
             v.freqWide}};
        const QStringList columns = voltageNames(m_system);
        for (qsizetype c = 0; c < columns.size(); ++c) {
            // Extremes come from the chart series when it has this column; otherwise the cell
            // stays empty.
            const norm::BucketSeries* series =
                m_pdf.m_series && size_t(c) < m_pdf.m_series->voltage.size()
                    ? &m_pdf.m_series->voltage[size_t(c)]
                    : nullptr;
            // The band is also shown in volts: Un 230 V with −10 % / +10 % gives 207.0–253.0 V.
            rows.push_back(
                {tr("Napięcie %1").arg(columns[c]),
                 tr("Un −%1 % / +%2 % (%3–%4 V)")
                     .arg(number(n.voltageMinus), number(n.voltagePlus),
                          common::DecimalText::shownFixed(un * (100 - n.voltageMinus) / 100, 1),
                          common::DecimalText::shownFixed(un * (100 + n.voltagePlus) / 100, 1)),
                 percent(n.voltageShare), percent(s.voltageInTolPct[size_t(c)]),
                 series ? tr("%1–%2 V").arg(common::DecimalText::shownFixed(series->lowest(), 1),
                                            common::DecimalText::shownFixed(series->highest(), 1))
                        : QString(),
                 v.voltage[size_t(c)]});
        }
        // Unbalance is an optional verdict; without a value it gets no row.
        if (v.unbalance)
            rows.push_back({tr("Asymetria napięcia"),
                            tr("≤ %1 %").arg(number(n.unbalanceLimit)),
                            percent(n.unbalanceShare),
                            percent(s.unbalancePct),
                            {},
                            *v.unbalance});
        const QStringList phases = phaseNames(m_system);
        for (qsizetype p = 0; p < phases.size(); ++p)
            rows.push_back({tr("THD %1").arg(phases[p]),
                            tr("≤ %1 %").arg(number(n.thdLimit)),
                            percent(n.harmonicShare),
                            percent(s.thdPct[size_t(p)]),
                            {},
                            v.thd[size_t(p)]});
        for (qsizetype p = 0; p < phases.size(); ++p)
            rows.push_back(harmonicsRow(static_cast<int>(p), phases[p]));
        return rows;
    }

    // The phase's worst harmonic order stands for all 23.
    SummaryRow harmonicsRow(int phase, const QString& name) const
    {
        const norm::ComplianceStatistics& s = m_report.statistics;
        // worst is the order with the smallest share within limits. The strict comparison keeps
        // the lower order on a tie, so H5 and H7 both at 96 % give H5.
        int worst = norm::ComplianceVerdict::FirstOrder;
        bool compliant = true;
        for (int h = norm::ComplianceVerdict::FirstOrder; h <= norm::ComplianceVerdict::LastOrder;
             ++h) {
            if (s.harmonicPct[h][size_t(phase)] < s.harmonicPct[worst][size_t(phase)])
                worst = h;
            // The row passes only if every order from FirstOrder to LastOrder passes for this
            // phase.
            compliant = compliant && m_report.verdict.harmonics[h][size_t(phase)];
        }
        return {
            tr("Harmoniczne 2–24 %1").arg(name),
            tr("≤ wartości progowych"),
            percent(m_campaign.first().norm().harmonicShare),
            tr("%1 (najmniej: H%2)").arg(percent(s.harmonicPct[worst][size_t(phase)])).arg(worst),
            {},
            compliant};
    }

    void summaryTable(double top) const
    {
        const std::vector<SummaryRow> summary = summaryRows();
        std::vector<QStringList> rows;
        for (const SummaryRow& r : summary)
            rows.push_back({r.parameter, r.requirement, r.required, r.measured, r.extremes,
                            r.compliant ? tr("spełnia") : tr("nie spełnia")});
        // The result column is the sixth. Only its cells are coloured, green for a pass and red
        // for a failure, which also makes them bold.
        const size_t verdictColumn = 5;
        table(top,
              {{tr("Parametr"), 36},
               {tr("Wymaganie"), 46},
               {tr("Wymagany udział"), 18, Qt::AlignRight},
               {tr("Zmierzony udział"), 32, Qt::AlignRight},
               {tr("Wartości skrajne"), 28, Qt::AlignRight},
               {tr("Wynik"), 20, Qt::AlignCenter}},
              rows, [&](size_t row, size_t column) {
                  if (column != verdictColumn)
                      return QColor(Qt::black);
                  return summary[row].compliant ? Pass : Fail;
              });
    }

    // Needs m_series, which write provides by building Pages only after gather succeeds.
    const norm::CampaignSeries& series() const { return *m_pdf.m_series; }

    std::vector<double> times() const
    {
        std::vector<double> times;
        // One x value per bucket, shared by every time chart.
        for (int b = 0; b < series().bucketCount(); ++b)
            times.push_back(series().timeOf(b));
        return times;
    }

    std::vector<ChartLine> phaseLines(const std::vector<norm::BucketSeries>& perPhase,
                                      const QStringList& names) const
    {
        std::vector<ChartLine> lines;
        // Lines hold pointers to the series' means, so the series must outlive the chart call.
        // Colours repeat after three phases.
        for (size_t p = 0; p < perPhase.size(); ++p)
            lines.push_back({names.value(qsizetype(p)), PhaseColours[p % PhaseColours.size()],
                             &perPhase[p].mean});
        return lines;
    }

    // A new ChartPainter on the current painter for each chart, with the same dots per millimetre.
    ChartPainter chart() const { return ChartPainter(*m_painter, m_dotsPerMm); }

    void voltageChart(const QRectF& area) const
    {
        const browse::NormParameterSet& n = m_campaign.first().norm();
        const double un = m_report.header.nominalVoltage;
        // The tolerance band is passed as a lower and an upper voltage: Un × (100 − minus) / 100
        // and Un × (100 + plus) / 100.
        chart().timeChart(
            area, tr("Napięcie – wartość średnia"), tr("U [V]"), times(),
            phaseLines(series().voltage, voltageNames(m_system)),
            {{tr("Un −%1 % … +%2 %").arg(number(n.voltageMinus), number(n.voltagePlus)),
              un * (100 - n.voltageMinus) / 100, un * (100 + n.voltagePlus) / 100, LimitColour}});
    }

    void frequencyChart(const QRectF& area) const
    {
        const browse::NormParameterSet& n = m_campaign.first().norm();
        auto band = [](double minus, double plus) {
            // Bands are percentages of a fixed 50 Hz: −0.5 % / +0.5 % gives 49.75 to 50.25 Hz.
            return std::pair{50 * (100 - minus) / 100, 50 * (100 + plus) / 100};
        };
        const auto [low1, high1] = band(n.freqBand1Minus, n.freqBand1Plus);
        const auto [low2, high2] = band(n.freqBand2Minus, n.freqBand2Plus);
        chart().timeChart(area, tr("Częstotliwość"), tr("f [Hz]"), times(),
                          {{tr("f"), PhaseColours[0], &series().frequency.mean}},
                          {{tr("pasmo 1"), low1, high1, LimitColour},
                           {tr("pasmo 2"), low2, high2, WideLimitColour}});
    }

    void unbalanceChart(const QRectF& area) const
    {
        const double limit = m_campaign.first().norm().unbalanceLimit;
        // A single limit is passed with equal low and high.
        chart().timeChart(area, tr("Asymetria napięcia"), tr("asymetria [%]"), times(),
                          {{tr("asymetria"), PhaseColours[0], &series().unbalance.mean}},
                          {{tr("granica %1 %").arg(number(limit)), limit, limit, RequiredColour}});
    }

    void thdChart(const QRectF& area) const
    {
        const double limit = m_campaign.first().norm().thdLimit;
        chart().timeChart(area, tr("Współczynnik THD napięcia"), tr("THD [%]"), times(),
                          phaseLines(series().thd, phaseNames(m_system)),
                          {{tr("granica %1 %").arg(number(limit)), limit, limit, RequiredColour}});
    }

    void harmonicsChart(const QRectF& area) const
    {
        const norm::ComplianceStatistics& s = m_report.statistics;
        const int phases = device::phaseCount(m_system);
        std::vector<BarGroup> groups;
        // One bar group per harmonic order, with one bar per phase in phase order.
        for (int h = norm::ComplianceVerdict::FirstOrder; h <= norm::ComplianceVerdict::LastOrder;
             ++h) {
            BarGroup group{QString::number(h), {}};
            for (int p = 0; p < phases; ++p)
                group.values.push_back(s.harmonicPct[h][size_t(p)]);
            groups.push_back(group);
        }
        const double required = m_campaign.first().norm().harmonicShare;
        // The required share is passed as one level with equal low and high.
        chart().barChart(
            area, tr("Harmoniczne 2–24: udział czasu w granicach"), tr("udział czasu [%]"),
            tr("rząd harmonicznej"), phaseNames(m_system), PhaseColours, groups,
            {tr("wymagany udział %1 %").arg(number(required)), required, required, RequiredColour});
    }

    void planEventPages()
    {
        const norm::CampaignEvents& events = *m_pdf.m_events;
        // Rows per event page: (280 − 31 − 20) / 5.2 = 44.03, cut to 44.
        const auto perPage = static_cast<size_t>((ContentBottom - ContentTop - 20) / RowHeight);
        size_t first = 0;
        // do–while plans at least one page, so a campaign without events still gets the page that
        // says so. 100 listed events take pages starting at 0, 44 and 88.
        do {
            m_pages.push_back([this, first, perPage] { eventPage(first, perPage); });
            first += perPage;
        } while (first < events.listed.size());
    }

    void eventPage(size_t first, size_t count) const
    {
        const norm::CampaignEvents& events = *m_pdf.m_events;
        double y = heading(ContentTop, tr("Przerwy i przepięcia z tabeli zdarzeń"));
        // An empty list prints only the message under the heading.
        if (events.listed.empty()) {
            text(box(Left, y, Right - Left, RowHeight), tr("Brak zdarzeń w okresie kampanii."), 8);
            return;
        }
        const QStringList phases = phaseNames(m_system);
        std::vector<QStringList> rows;
        // The last page stops at the end of the list rather than at first + count.
        for (size_t i = first; i < std::min(first + count, events.listed.size()); ++i) {
            const CampaignEvent& e = events.listed[i];
            // Interruptions show their duration in seconds and a dash for the peak. Overvoltages
            // show milliseconds and the peak in volts.
            const bool interruption = e.kind == CampaignEvent::Kind::Interruption;
            // A phase index outside the phase names gives an empty phase cell.
            rows.push_back(
                {e.time, phases.value(e.phase), interruption ? tr("przerwa") : tr("przepięcie"),
                 interruption ? tr("%1 s").arg(number(e.duration))
                              : tr("%1 ms").arg(number(e.duration)),
                 interruption ? QStringLiteral("—")
                              : tr("%1 V").arg(common::DecimalText::shownFixed(e.peak, 1))});
        }
        y = table(y,
                  {{tr("Czas"), 40},
                   {tr("Faza"), 20},
                   {tr("Zdarzenie"), 40},
                   {tr("Czas trwania"), 40, Qt::AlignRight},
                   {tr("Wartość szczytowa"), 40, Qt::AlignRight}},
                  rows);
        // Only on the last page: a note when the list holds fewer events than were counted in
        // total.
        if (first + count >= events.listed.size() && events.total > qint64(events.listed.size()))
            text(box(Left, y, Right - Left, RowHeight),
                 tr("Pokazano pierwsze %1 z %2 zdarzeń; wszystkie są policzone w raporcie.")
                     .arg(events.listed.size())
                     .arg(events.total),
                 8);
    }

    void planAppendix()
    {
        // Both documents are built the same way, from the report's main and additional text.
        for (auto* document : {&m_main, &m_additional}) {
            const norm::ReportDocument& lines =
                document == &m_main ? m_report.text.main : m_report.text.additional;
            *document = ReportTextDocument::create(lines);
            QFont font = (*document)->defaultFont();
            font.setPointSizeF(6.5);
            (*document)->setDefaultFont(font);
            // Laid out for this device, so the text keeps its size in points on the page.
            (*document)->documentLayout()->setPaintDevice(&m_device);
            (*document)->setTextWidth(mm(ColumnWidth));
        }
        // Each appendix page leaves 10 mm below ContentTop for the heading, so 239 mm of text
        // height, given in dots to match the layout.
        const double height = mm(ContentBottom - ContentTop - 10);
        const auto left = pageSlices(*m_main, height);
        const auto right = pageSlices(*m_additional, height);
        // The longer column sets the number of pages; the shorter one stays blank on its later
        // pages.
        for (size_t page = 0; page < std::max(left.size(), right.size()); ++page)
            m_pages.push_back([this, left, right, page] {
                heading(ContentTop, tr("Załącznik: %1").arg(m_report.text.title));
                drawSlice(*m_main, left, page, Left);
                drawSlice(*m_additional, right, page, Left + ColumnWidth + 4);
            });
    }

    void drawSlice(QTextDocument& document, const std::vector<std::pair<double, double>>& slices,
                   size_t page, double left) const
    {
        // A column with no slice for this page draws nothing.
        if (page >= slices.size())
            return;
        const auto [top, bottom] = slices[page];
        m_painter->save();
        // Translating by −top puts the slice's top at ContentTop + 9 mm. The clip rectangle from
        // top to bottom keeps the next slice's lines off this page.
        m_painter->translate(mm(left), mm(ContentTop + 9) - top);
        document.drawContents(m_painter, QRectF(0, top, mm(ColumnWidth), bottom - top));
        m_painter->restore();
    }

    // (180 − 4) / 2 = 88 mm per column, with a 4 mm gutter between the two.
    static constexpr double ColumnWidth = (Right - Left - 4) / 2;

    const CampaignReportPdf& m_pdf;
    const norm::CampaignReport& m_report;
    const norm::Campaign& m_campaign;
    device::MeasuringSystem m_system;
    QPagedPaintDevice& m_device;
    double m_dotsPerMm;
    // Points to paint's local painter only while paint runs; every drawing helper goes through it.
    QPainter* m_painter = nullptr;
    std::vector<std::function<void()>> m_pages;
    // Owned here and drawn by the appendix closures, so they live as long as the planned pages.
    std::unique_ptr<QTextDocument> m_main;
    std::unique_ptr<QTextDocument> m_additional;
};

CampaignReportPdf::CampaignReportPdf(const norm::Campaign& campaign,
                                     const norm::CampaignReport& report)
    : m_campaign(campaign), m_report(report)
{
}

// Progress reaches 0, 50 and 70 as each step completes. write treats a false return with empty
// error text as a stop rather than a failure.
bool CampaignReportPdf::gather(QString* error, const Progress& progress)
{
    if (progress && !progress(0))
        return false;
    m_series = norm::CampaignSeries::of(m_campaign, ChartBuckets, error);
    if (!m_series || (progress && !progress(50)))
        return false;
    m_events = norm::CampaignEvents::of(m_campaign, MaxEvents, error);
    return m_events && (!progress || progress(70));
}

CampaignReportPdf::Outcome CampaignReportPdf::write(const QString& path, QString* error,
                                                    const Progress& progress)
{
    QString ignored;
    // A null error pointer is replaced by a local, so the code below can always write to it.
    if (!error)
        error = &ignored;
    error->clear();
    if (!gather(error, progress))
        return error->isEmpty() ? Outcome::Stopped : Outcome::Failed;
    const common::GuardedFiles guarded = m_campaign.databaseFiles();
    common::OutputFile file(path, guarded);
    // A file that cannot be created ends the run before any PDF is written.
    if (!file.create()) {
        *error = file.errorText();
        return Outcome::Failed;
    }
    QPdfWriter pdf(&file);
    pdf.setResolution(Resolution);
    pdf.setCreator(common::ProgramVersion::madeBy());
    pdf.setTitle(tr("Raport kampanii pomiarowej"));
    // Zero margins put the page origin at the paper's corner, so the millimetre constants measure
    // from the paper edge.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // Built after the writer is set up, since planning reads its DPI and lays out the appendix
    // text on it.
    Pages pages(*this, pdf);
    bool stopped = false;
    // The callback records whether the caller stopped, so a stop is told apart from a painting
    // failure.
    const bool painted = pages.paint([&](int percent) {
        stopped = progress && !progress(percent);
        return !stopped;
    });
    if (stopped)
        return Outcome::Stopped;
    // The file is committed only when every page has painted.
    if (painted && file.commit())
        return Outcome::Written;
    *error =
        file.failed()
            ? file.errorText()
            : common::OutputFile::writeFailure(path, tr("nie udało się utworzyć dokumentu PDF"));
    return Outcome::Failed;
}

} // namespace kapstat::print
