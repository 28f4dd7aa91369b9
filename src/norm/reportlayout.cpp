/*
 * Builds the fixed-width text pieces of the compliance report: a separator rule, column headings
 * that set the phase labels for star, delta or single-phase systems, and marks that flag a
 * non-compliant line or column with an asterisk.
 */
#include "norm/reportlayout.h"

namespace kapstat::norm {

namespace {

using device::MeasuringSystem;

// Two leading spaces plus 43 dashes give a 45-character rule, as wide as the star heading whose L3
// ends at character 45.
constexpr int SeparatorLength = 43;
constexpr QChar EmDash(0x2014);

// The phase labels right of a row label, ending at characters 25, 35 and 45.
QString phaseColumns(const QString& label, MeasuringSystem system)
{
    // Labels are padded but not cut, so the phase names start at character 24, or at 23 for
    // delta's three-letter names. A label longer than the padding would push them right.
    switch (system) {
    case MeasuringSystem::SinglePhase:
        return label.leftJustified(23) + QStringLiteral("L1");
    case MeasuringSystem::Delta:
        return label.leftJustified(22) + QStringLiteral("L31       L23");
    case MeasuringSystem::Star:
        break;
    }
    return label.leftJustified(23) + QStringLiteral("L1        L2        L3");
}

} // namespace

QString ReportLayout::separator()
{
    return QStringLiteral("  ") + QString(SeparatorLength, EmDash);
}

QString ReportLayout::voltageHeader(MeasuringSystem system)
{
    // This heading has no row label: seven spaces put the first name at characters 8–9, and each
    // further name starts 10 characters on.
    switch (system) {
    case MeasuringSystem::SinglePhase:
        return QStringLiteral("       L1");
    case MeasuringSystem::Delta:
        return QStringLiteral("       L31       L23       l12");
    case MeasuringSystem::Star:
        break;
    }
    return QStringLiteral("       L1        L2        L3");
}

QString ReportLayout::harmonicsHeader(MeasuringSystem system)
{
    return phaseColumns(QStringLiteral("    progowa"), system);
}

QString ReportLayout::countHeader(MeasuringSystem system)
{
    return phaseColumns(QStringLiteral("      dla"), system);
}

QString ReportLayout::interruptionHeader(MeasuringSystem system)
{
    return phaseColumns(QStringLiteral("  przerwy t"), system);
}

QString ReportLayout::transientHeader(MeasuringSystem system)
{
    // With an empty label only padding comes before the phase names.
    return phaseColumns(QString(), system);
}

// Both marks keep the same width whichever way they go, two and five characters, so flagged and
// unflagged lines stay aligned.
QString ReportLayout::lineMark(bool compliant)
{
    return compliant ? QStringLiteral("  ") : QStringLiteral("* ");
}

QString ReportLayout::columnMark(bool compliant)
{
    return compliant ? QStringLiteral("     ") : QStringLiteral("   * ");
}

} // namespace kapstat::norm
