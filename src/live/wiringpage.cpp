/*
 * Shows one WiringResult on the wiring page. show() fills every widget from the result: the basis
 * label names the station (counted from 1) and its nominal values, the large verdict turns green
 * or red, the findings get icons, the phasor view draws the diagram built from the same result,
 * and the table lists the channels. WiringPhasorView keeps its own copy of the diagram and
 * repaints from it. It draws dashed guide circles first, then the grey ideal arrows, then the
 * coloured measured arrows with labels, so the measured arrows lie on top. reset() clears every
 * widget back to placeholders.
 */
#include "live/wiringpage.h"

#include "common/decimaltext.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace kapstat::live {

namespace {

constexpr int PhasorViewSize = 300;
constexpr int FindingsHeight = 120;
// The radius is 0.88 of half the smaller side. For a 300 px view that is 132 px, and a label drawn
// at 1.12 of a full-length tip lands about 148 px out, still inside the 150 px half width.
constexpr double ArrowMargin = 0.88; // of the half width, for the labels
constexpr double HeadLength = 12;

// Phase 1 is red and phase 2 dark green; 3, and any other value, falls to blue.
QColor phaseColour(int phase)
{
    switch (phase) {
    case 1:
        return Qt::red;
    case 2:
        return QColor(0, 0x80, 0);
    default:
        return Qt::blue;
    }
}

// Voltages with a narrow head, currents with a wide one, as on the phasor page.
void drawArrow(QPainter& painter, QPointF from, QPointF to, bool wide)
{
    painter.drawLine(from, to);
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // A shaft under one pixel has no usable direction, and dividing by its length would blow up,
    // so only the line is drawn and no head.
    if (length < 1)
        return;
    const QPointF unit = along / length;
    // across is the shaft's direction turned 90°. The head's back corners sit 12 px behind the tip
    // and half a width to either side, so a voltage head is 6 px wide and a current head 12 px.
    const QPointF across(-unit.y(), unit.x());
    const double half = wide ? 6 : 3;
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - HeadLength * unit + half * across);
    head.lineTo(to - HeadLength * unit - half * across);
    head.closeSubpath();
    // The head is filled in the pen's colour, so it matches its shaft: grey for the ideal arrows,
    // the phase colour for the measured ones.
    painter.fillPath(head, painter.pen().color());
}

QString angleText(const std::optional<double>& degrees)
{
    // One decimal place, or dashes when the channel has no decodable phasor.
    return degrees ? common::DecimalText::shownFixed(*degrees, 1) : QStringLiteral("-----");
}

} // namespace

WiringPhasorView::WiringPhasorView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(PhasorViewSize, PhasorViewSize);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void WiringPhasorView::show(const WiringDiagram& diagram)
{
    // The diagram is copied and only a repaint is scheduled; the drawing itself happens in
    // paintEvent.
    m_diagram = diagram;
    update();
}

void WiringPhasorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = ArrowMargin * std::min(width(), height()) / 2;
    auto onScreen = [&](QPointF tip) {
        // Diagram tips have y pointing up and screen y points down, hence the sign flip; a tip of
        // length 1 lands on the outer circle.
        return centre + QPointF(radius * tip.x(), -radius * tip.y());
    };
    painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1, Qt::DashLine));
    painter.drawEllipse(centre, radius, radius);
    // The inner circle marks three quarters of the radius, the length a current reaches at the
    // largest current RMS.
    painter.drawEllipse(centre, 0.75 * radius, 0.75 * radius);
    // The right connection under the measured one, in light grey.
    for (const WiringArrow& arrow : m_diagram.ideal) {
        painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), arrow.current ? 5 : 3));
        drawArrow(painter, centre, onScreen(arrow.tip), arrow.current);
    }
    for (const WiringArrow& arrow : m_diagram.measured) {
        painter.setPen(QPen(phaseColour(arrow.phase), arrow.current ? 2.5 : 1.5));
        drawArrow(painter, centre, onScreen(arrow.tip), arrow.current);
        // The label goes 12% beyond the tip, shifted 10 px left and 5 px down so the text sits
        // roughly centred on that point.
        painter.drawText(onScreen(arrow.tip * 1.12) - QPointF(10, -5), arrow.label);
    }
}

WiringPage::WiringPage(QWidget* parent) : QWidget(parent)
{
    m_verdict = new QLabel(this);
    QFont big = m_verdict->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    m_verdict->setFont(big);
    m_findings = new QListWidget(this);
    m_findings->setWordWrap(true);
    m_findings->setIconSize(QSize(24, 24));
    m_findings->setMinimumHeight(FindingsHeight);
    m_phasors = new WiringPhasorView(this);
    m_basis = new QLabel(this);
    m_basis->setWordWrap(true);
    // The table starts with no rows; showChannels sets the row count on each result.
    m_channels = new QTableWidget(0, 3, this);
    m_channels->setHorizontalHeaderLabels({tr("Kanał"), tr("RMS"), tr("Kąt [°]")});
    m_channels->verticalHeader()->hide();
    m_channels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_channels->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_verdict, 0, 0, 1, 2);
    layout->addWidget(m_findings, 1, 0, 1, 2);
    layout->addWidget(m_phasors, 2, 0);
    auto* table = new QVBoxLayout;
    table->addWidget(m_basis);
    table->addWidget(m_channels);
    layout->addLayout(table, 2, 1);
    // The phasor and table row takes all spare height, and the table's column takes the spare
    // width.
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
    // Resetting here means the page shows placeholders until the first result arrives.
    reset();
}

void WiringPage::reset()
{
    m_verdict->setText(QStringLiteral("-----"));
    m_verdict->setStyleSheet(QString());
    m_basis->clear();
    m_findings->clear();
    m_channels->setRowCount(0);
    // An empty diagram leaves only the guide circles drawn.
    m_phasors->show({});
}

void WiringPage::show(const WiringResult& result, int station)
{
    // Which nominal values the voltages and currents were judged by: a wrong station shows.
    m_basis->setText(tr("Odniesienie: stacja %1, Un = %2 V, prąd pierwotny przekładnika %3 A")
                         .arg(station + 1)
                         .arg(common::DecimalText::shownGeneral(result.settings.un),
                              common::DecimalText::shownGeneral(result.settings.ctPrimary)));
    // The verdict follows result.ok alone; the findings list can still hold supply notes when it
    // reads correct.
    m_verdict->setText(result.ok ? tr("Podłączenie poprawne") : tr("Sprawdź podłączenie"));
    m_verdict->setStyleSheet(result.ok ? QStringLiteral("color: #008000")
                                       : QStringLiteral("color: #D00000"));
    showFindings(result);
    m_phasors->show(wiringDiagram(result));
    showChannels(result);
}

// A warning for what is wrong with the connection, information for what the supply is like.
void WiringPage::showFindings(const WiringResult& result)
{
    m_findings->clear();
    const QIcon wrong = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon supply = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    for (const WiringFinding& finding : result.findings)
        m_findings->addItem(
            new QListWidgetItem(finding.concernsConnection() ? wrong : supply, finding.text));
    // With no findings at all, one all-in-order line with the apply icon takes their place.
    if (result.findings.isEmpty())
        m_findings->addItem(new QListWidgetItem(
            style()->standardIcon(QStyle::SP_DialogApplyButton),
            tr("Napięcia, kolejność faz, prądy i cęgi są w porządku; sieć też.")));
}

void WiringPage::showChannels(const WiringResult& result)
{
    // Resizing the table and replacing every item rebuilds it fully on each result.
    m_channels->setRowCount(int(result.channels.size()));
    for (int row = 0; row < result.channels.size(); ++row) {
        const WiringChannel& c = result.channels[row];
        const QString unit =
            c.name.startsWith(QLatin1Char('I')) ? QStringLiteral(" A") : QStringLiteral(" V");
        const QString rms =
            c.rms ? common::DecimalText::shownFixed(*c.rms, 1) + unit : QStringLiteral("-----");
        const QString texts[] = {c.name, rms, angleText(c.angle)};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // All three cells of a row take the channel's phase colour, matching its arrow.
            item->setForeground(phaseColour(c.phase));
            m_channels->setItem(row, column, item);
        }
    }
}

} // namespace kapstat::live
