/*
 * Lays out the measurement printout and the compliance report on A4 pages and writes them as a
 * PDF. PagePainter keeps the running y in millimetres, draws the page header and footer as pages
 * begin and end, and moves on to a new page when a band would reach the footer. paint draws one of
 * two kinds. The first is measurement rows, one band each, with the column header repeated through
 * the page-start callback and the summary at the end. The second is the report's two texts side by
 * side through TextColumn. writePdf paints into an OutputFile and commits it only after painting
 * succeeds.
 */
#include "print/pagedreport.h"

#include "browse/browsestate.h"
#include "common/outputfile.h"
#include "common/programversion.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <array>
#include <functional>
#include <memory>

namespace kapstat::print {

namespace {

// Heights of the bands, in millimetres.
constexpr double BandWidth = 180;
constexpr double HeaderHeight = 6.5; // the page header, its line at 4.5
constexpr double FooterHeight = 5;
constexpr double TitleHeight = 7;
constexpr double TextLineHeight = 3.6; // comment lines and detail rows
constexpr double ColumnHeaderHeight = 5;
constexpr double SummaryHeight = 32;
constexpr double ReportTextGap = 2; // between the compliance report's two texts

const QColor ShadeColour(0xE2, 0xE2, 0xE2);

// With this resolution, PagePainter's scale is 1200 / 25.4, about 47.2 device units per
// millimetre.
constexpr int PdfResolution = 1200; // dots per inch, as a printer's high resolution

// A column's left and right edges in millimetres, and how its text is aligned.
struct ColumnSpan
{
    double left;
    double right;
    Qt::Alignment alignment;
};

// Where the ten columns stand, in millimetres from the left margin.
constexpr std::array<ColumnSpan, MeasurementPrintout::ColumnCount> ColumnSpans{{
    {1.6, 12.4, Qt::AlignRight},
    {13.8, 38.9, Qt::AlignLeft},
    {40.2, 47.9, Qt::AlignLeft},
    {49.0, 55.9, Qt::AlignLeft},
    {57.2, 57.2 + 19.3, Qt::AlignRight},
    {77.8, 77.8 + 19.3, Qt::AlignRight},
    {98.4, 98.4 + 19.3, Qt::AlignRight},
    {119.1, 119.1 + 19.3, Qt::AlignRight},
    {139.7, 139.7 + 19.3, Qt::AlignRight},
    {160.3, 160.3 + 19.3, Qt::AlignRight},
}};

// The printout's faces, with the fonts a Linux desk has in their place.
QFont face(const QStringList& families, double points, QFont::StyleHint hint = QFont::SansSerif)
{
    // The families are tried in order, so the printout keeps its look where the first one is
    // missing.
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    // No ligatures: the PDF's text reads "fi", not one glyph a search does not find.
    font.setStyleHint(hint, QFont::PreferNoShaping);
    return font;
}

QFont arial(double points, bool bold = false)
{
    QFont font = face(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
        points);
    font.setBold(bold);
    return font;
}

QFont arialNarrow(double points)
{
    return face({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                 QStringLiteral("DejaVu Sans Condensed")},
                points);
}

QFont courierNew(double points)
{
    return face({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                 QStringLiteral("DejaVu Sans Mono")},
                points, QFont::TypeWriter);
}

// Takes the font by value, so the caller's font is left as it was.
QFont underlined(QFont font)
{
    font.setUnderline(true);
    return font;
}

// Pages of the report on a device: coordinates in millimetres from the top left margin, the page
// header and footer drawn as pages begin and end.
class PagePainter
{
public:
    // All positions are millimetres from the top-left of the printable area; m_bodyBottom is that
    // area's height less the footer band.
    PagePainter(QPainter& painter, QPagedPaintDevice& device, const ReportTexts& texts)
        : m_painter(painter), m_device(device), m_texts(texts),
          m_dotsPerMm(device.logicalDpiY() / 25.4),
          m_bodyBottom(device.pageLayout().paintRectPixels(device.logicalDpiY()).height() /
                           m_dotsPerMm -
                       FooterHeight)
    {
    }

    // Called at the top of every page after the page header: the column header.
    void setPageStart(std::function<void()> pageStart) { m_pageStart = std::move(pageStart); }

    // The first page's header, then the title and comment block.
    void begin()
    {
        // pageHeader numbers the page and sets y below the header band.
        pageHeader();
        if (!m_texts.title.isEmpty()) {
            text({0, y, BandWidth, TitleHeight}, Qt::AlignHCenter | Qt::AlignVCenter, m_texts.title,
                 arial(10, true));
            y += TitleHeight;
        }
        for (const QString& line : m_texts.comment) {
            reserve(TextLineHeight);
            text({0, y, BandWidth, TextLineHeight}, Qt::AlignLeft | Qt::AlignVCenter, line,
                 arial(8));
            y += TextLineHeight;
        }
        // A 2 mm gap before the column header or the report texts.
        y += 2;
        if (m_pageStart)
            m_pageStart();
    }

    // Room for a band of the height: on a new page when it would reach into the footer.
    void reserve(double height)
    {
        // With the body ending at 270 mm, y at 268 and a band of 3.6, 271.6 passes 270, so the
        // band goes onto the next page.
        if (y + height > m_bodyBottom)
            nextPage();
    }

    // The footer is drawn before newPage, so it carries the old page's number; pageHeader then
    // counts the new page.
    void nextPage()
    {
        pageFooter();
        m_device.newPage();
        pageHeader();
        if (m_pageStart)
            m_pageStart();
    }

    // Returns the page count, since each header counted one page.
    int end()
    {
        pageFooter();
        return m_page;
    }

    double available() const { return m_bodyBottom - y; }
    double mm(double value) const { return value * m_dotsPerMm; }
    QRectF area(const QRectF& millimetres) const
    {
        return {mm(millimetres.x()), mm(millimetres.y()), mm(millimetres.width()),
                mm(millimetres.height())};
    }

    // The text in its box; squeezed sideways when it is wider, so it never runs into its
    // neighbour.
    void text(const QRectF& box, Qt::Alignment alignment, const QString& text, const QFont& font)
    {
        // A 40 mm text in a 20 mm box is scaled to half its width from the box's left edge. Its
        // horizontal alignment is then dropped for left, and the vertical one is kept.
        m_painter.setFont(font);
        const QRectF target = area(box);
        const double width = m_painter.fontMetrics().horizontalAdvance(text);
        if (width <= target.width()) {
            m_painter.drawText(target, alignment | Qt::TextSingleLine, text);
            return;
        }
        m_painter.save();
        m_painter.translate(target.left(), 0);
        m_painter.scale(target.width() / width, 1);
        m_painter.drawText(
            QRectF(0, target.top(), width, target.height()),
            (alignment & Qt::AlignVertical_Mask) | Qt::AlignLeft | Qt::TextSingleLine, text);
        m_painter.restore();
    }

    void line(double at)
    {
        m_painter.setPen(QPen(Qt::black, mm(0.2)));
        m_painter.drawLine(QPointF(0, mm(at)), QPointF(mm(BandWidth), mm(at)));
    }

    void fill(const QRectF& box, const QColor& colour) { m_painter.fillRect(area(box), colour); }

    QPainter& painter() { return m_painter; }

    // In millimetres from the top of the printable area.
    double y = 0; // where the next band starts

private:
    void pageHeader()
    {
        // Counted here, so the footer drawn at the page's end shows this page's number.
        ++m_page;
        const QFont font = arial(8);
        // Each text keeps to its part of the band, however long the author's name.
        text({0, 0, 110, 4}, Qt::AlignLeft | Qt::AlignVCenter, m_texts.author, font);
        text({110, 0, 70, 4}, Qt::AlignRight | Qt::AlignVCenter, m_texts.printedAt, font);
        line(4.5);
        y = HeaderHeight;
    }

    void pageFooter()
    {
        // The footer sits 1 mm below the end of the body.
        const double top = m_bodyBottom + 1;
        const double height = FooterHeight - 1;
        text({0, top, 75, height}, Qt::AlignLeft | Qt::AlignVCenter, m_texts.fileName, arial(8));
        text({75, top, 30, height}, Qt::AlignHCenter | Qt::AlignVCenter, ReportTexts::page(m_page),
             arial(8));
        QFont small = arial(6);
        small.setItalic(true);
        text({105, top, 75, height}, Qt::AlignRight | Qt::AlignVCenter,
             common::ProgramVersion::madeBy(), small);
    }

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    const ReportTexts& m_texts;
    double m_dotsPerMm;
    double m_bodyBottom; // millimetres
    std::function<void()> m_pageStart;
    int m_page = 0;
};

// Does not reserve room: it runs right after a page header or after the comment block, through the
// page-start callback.
void paintColumnHeader(PagePainter& pages, const MeasurementPrintout& printout)
{
    for (int column = 0; column < MeasurementPrintout::ColumnCount; ++column) {
        if (!printout.isOn(column))
            continue;
        const ColumnSpan& span = ColumnSpans[column];
        const QFont font =
            underlined(column >= MeasurementPrintout::FirstSelected ? arialNarrow(8) : arial(8));
        pages.text({span.left, pages.y, span.right - span.left, ColumnHeaderHeight - 0.5},
                   span.alignment | Qt::AlignBottom, printout.headers()[column], font);
    }
    pages.y += ColumnHeaderHeight;
}

void paintRow(PagePainter& pages, const MeasurementPrintout::Row& row)
{
    // Reserving before the fill keeps the shading and the texts of a row on the same page.
    pages.reserve(TextLineHeight);
    if (row.shaded)
        pages.fill({0, pages.y, BandWidth, TextLineHeight}, ShadeColour);
    const QFont font = arial(8);
    for (int column = 0; column < MeasurementPrintout::ColumnCount; ++column) {
        // Empty texts are those of columns that are off and of null War values.
        if (row.texts[column].isEmpty())
            continue;
        const ColumnSpan& span = ColumnSpans[column];
        pages.text({span.left, pages.y, span.right - span.left, TextLineHeight},
                   span.alignment | Qt::AlignVCenter, row.texts[column], font);
    }
    pages.y += TextLineHeight;
}

void paintSummary(PagePainter& pages)
{
    // The whole block is reserved at once: 3 + 7 + 12 + 2 × 3.6 = 29.2 mm fits in 32, so the end
    // line and the signature stay on one page.
    pages.reserve(SummaryHeight);
    pages.y += 3;
    pages.line(pages.y);
    pages.text({0, pages.y + 0.5, BandWidth, 6}, Qt::AlignCenter, ReportTexts::endOfReport(),
               arial(10, true));
    pages.y += 7;
    pages.line(pages.y);
    pages.y += 12;
    const QRectF signature(110, pages.y, 70, TextLineHeight);
    pages.text(signature, Qt::AlignCenter, ReportTexts::signatureLine(), arial(8));
    pages.text(signature.translated(0, TextLineHeight), Qt::AlignCenter,
               ReportTexts::signatureCaption(), arial(8));
    pages.y += 2 * TextLineHeight;
}

// One of the compliance report's texts, laid out for its half of the band and drawn page by page
// without cutting a line in two.
class TextColumn
{
public:
    // A clone is laid out, so the caller's document keeps its own font, width and layout. The
    // layout uses the painter's device, so the line positions come in the same device units as the
    // drawing.
    TextColumn(const QTextDocument& source, PagePainter& pages, double left, double width)
        : m_document(source.clone()), m_left(left)
    {
        m_document->setDefaultFont(courierNew(6));
        m_document->setDocumentMargin(0);
        m_document->documentLayout()->setPaintDevice(pages.painter().device());
        m_document->setTextWidth(pages.mm(width));
        m_width = width;
        collectLines();
    }

    // Done once the drawn part reaches the document's height in device units.
    bool done() const { return m_shown >= m_document->size().height(); }

    // Draws the next part of the text that fits in the height (device units) below pages.y.
    void paintPart(PagePainter& pages, double height)
    {
        // The part ends at the top of the first line that begins inside it but crosses its end.
        // With lines at 0–10, 10–20 and 20–30, nothing shown yet and a height of 25, the part ends
        // at 20, and the next one starts there.
        const double limit = m_shown + height;
        double end = limit;
        for (const auto& [top, bottom] : m_lines)
            if (top > m_shown && top < limit && bottom > limit)
                end = std::min(end, top);
        QPainter& painter = pages.painter();
        painter.save();
        // Moves the document so that its coordinate m_shown lands on the page's y.
        painter.translate(pages.mm(m_left), pages.mm(pages.y) - m_shown);
        const QRectF part(0, m_shown, pages.mm(m_width), end - m_shown);
        painter.setClipRect(part);
        QAbstractTextDocumentLayout::PaintContext context;
        // A line that only touches the part is left to the next page, whole.
        context.clip = part.adjusted(0, 1, 0, -1);
        m_document->documentLayout()->draw(&painter, context);
        painter.restore();
        // The next call, usually on the next page, starts where this part ended.
        m_shown = end;
    }

private:
    // A line's y is relative to its block, so the block's top is added to give document
    // coordinates.
    void collectLines()
    {
        QAbstractTextDocumentLayout* layout = m_document->documentLayout();
        for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
            const double top = layout->blockBoundingRect(block).top();
            const QTextLayout* lines = block.layout();
            for (int i = 0; lines && i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                m_lines.push_back({top + line.y(), top + line.y() + line.height()});
            }
        }
    }

    std::unique_ptr<QTextDocument> m_document;
    double m_left;
    double m_width = 0;
    double m_shown = 0; // device units of the text already drawn
    std::vector<std::pair<double, double>> m_lines;
};

void paintReportTexts(PagePainter& pages, const QTextDocument& main,
                      const QTextDocument& additional)
{
    // (180 - 2) / 2 = 89 mm for each text.
    const double half = (BandWidth - ReportTextGap) / 2;
    TextColumn left(main, pages, 0, half);
    TextColumn right(additional, pages, half + ReportTextGap, half);
    // Both columns start at the same pages.y, which they never move. nextPage puts y back below
    // the header until both texts are done.
    for (;;) {
        // Below a filled first page the texts start on the next one.
        if (pages.available() > TextLineHeight)
            for (TextColumn* column : {&left, &right})
                if (!column->done())
                    column->paintPart(pages, pages.mm(pages.available()));
        if (left.done() && right.done())
            return;
        pages.nextPage();
    }
}

} // namespace

void PagedReport::setPage(QPagedPaintDevice& device)
{
    // Must come before QPainter::begin, so the first page already has the A4 size and the margins.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(PagedReport::LeftMargin, PagedReport::TopMargin,
                                               PagedReport::RightMargin, PagedReport::BottomMargin),
                                     QPageLayout::Millimeter));
}

PagedReport PagedReport::measurements(browse::BrowseState& state, const PrintOptions& options,
                                      ShadingSequence& shading,
                                      std::optional<RecordLimitTest> limit)
{
    PagedReport layout(ReportTexts::prepare(state, options, browse::PrintKind::Measurements,
                                            QDateTime::currentDateTime()));
    layout.m_measurementKind = true;
    const browse::PrintSelection& selection = state.printSelection();
    // With no table for the source, m_measurements stays empty and paint fails for this kind.
    if (browse::BrowseTable* table = state.table(selection.source()))
        layout.m_measurements = std::make_unique<MeasurementPrintout>(
            *table, state.filter(), selection, options, shading, std::move(limit));
    return layout;
}

PagedReport PagedReport::complianceReport(const browse::BrowseState& state,
                                          const PrintOptions& options, const QTextDocument* main,
                                          const QTextDocument* additional)
{
    PagedReport layout(ReportTexts::prepare(state, options, browse::PrintKind::Norm,
                                            QDateTime::currentDateTime()));
    layout.m_main = main;
    layout.m_additional = additional;
    return layout;
}

std::optional<int> PagedReport::paint(QPagedPaintDevice& device, QString* readError) const
{
    if (m_measurementKind && !m_measurements)
        return std::nullopt;
    setPage(device);
    QPainter painter;
    if (!painter.begin(&device))
        return std::nullopt;
    PagePainter pages(painter, device, m_texts);
    bool read = true;
    if (m_measurements) {
        // The callback captures pages and this by reference, so it is valid only within this call
        // of paint.
        pages.setPageStart([&] { paintColumnHeader(pages, *m_measurements); });
        pages.begin();
        read = m_measurements->forEachRow(
            [&](const MeasurementPrintout::Row& row) { paintRow(pages, row); });
        paintSummary(pages);
    } else {
        pages.begin();
        // An empty document stands in for a text not given, so both columns can still be laid out.
        const QTextDocument none;
        if (m_main || m_additional)
            paintReportTexts(pages, m_main ? *m_main : none, m_additional ? *m_additional : none);
    }
    // The last footer is drawn even when reading failed.
    const int pageCount = pages.end();
    // read turns false only in the measurement branch, so m_measurements is set here.
    if (!read && readError)
        *readError = m_measurements->readFailure();
    // end() is evaluated first, so the painter is always closed, even when the table could not be
    // read.
    if (!painter.end() || !read)
        return std::nullopt;
    return pageCount;
}

std::optional<int> PagedReport::writePdf(const QString& path, QString* error,
                                         const common::GuardedFiles& guarded) const
{
    QString ignored;
    // With no error string given, a local one takes the message, so the code below can always
    // write through error.
    if (!error)
        error = &ignored;
    common::OutputFile file(path, guarded);
    if (!file.create()) {
        *error = file.errorText();
        return std::nullopt;
    }
    QPdfWriter pdf(&file);
    pdf.setResolution(PdfResolution);
    pdf.setCreator(common::ProgramVersion::madeBy());
    QString readError;
    const auto pages = paint(pdf, &readError);
    // The file is committed only when painting gave a page count.
    if (pages && file.commit())
        return pages;
    // A write failure is the one that counts: the table may have been fine.
    *error = file.failed() ? file.errorText() : readError;
    // A generic message naming the path covers failures that left no text of their own, such as a
    // painter that would not begin.
    if (error->isEmpty())
        *error = common::OutputFile::writeFailure(path, tr("nie udało się utworzyć dokumentu PDF"));
    return std::nullopt;
}

} // namespace kapstat::print
