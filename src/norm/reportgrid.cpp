/*
 * Builds the fixed text of the report's grid: a two-space-indented separator of 43 em dashes,
 * phase headers aligned over the value columns, and the fixed-width compliance marks that the
 * report writers rely on for alignment.
 */
#include "norm/reportgrid.h"

namespace kapstat::norm {

namespace {

using device::MeasuringSystem;

constexpr int SeparatorLength = 43;
constexpr QChar EmDash(0x2014);

// The phase labels right of a row label, ending at characters 25, 35 and 45; a row label is at
// most 22 characters long in every language.
QString phaseColumns(const QString& label, MeasuringSystem system)
{
    switch (system) {
    case MeasuringSystem::SinglePhase:
        // Single phase and star pad the label to 23, so L1 ends at character 25. Delta pads to 22
        // because L31 is one character longer, and its columns end at 25 and 35. leftJustified
        // does not truncate, so a longer label shifts every column.
        return label.leftJustified(23) + QStringLiteral("L1");
    case MeasuringSystem::Delta:
        return label.leftJustified(22) + QStringLiteral("L31       L23");
    case MeasuringSystem::Star:
        break;
    }
    return label.leftJustified(23) + QStringLiteral("L1        L2        L3");
}

} // namespace

QString ReportGrid::separator()
{
    // The result is 45 characters wide, the same as the star header's span up to the end of L3.
    return QStringLiteral("  ") + QString(SeparatorLength, EmDash);
}

QString ReportGrid::voltageHeader(MeasuringSystem system)
{
    switch (system) {
    case MeasuringSystem::SinglePhase:
        return QStringLiteral("       L1");
    case MeasuringSystem::Delta:
        // Delta adds the lowercase l12 column, which is the third entry of the verdict's voltage
        // vector.
        return QStringLiteral("       L31       L23       l12");
    case MeasuringSystem::Star:
        break;
    }
    return QStringLiteral("       L1        L2        L3");
}

QString ReportGrid::harmonicsHeader(MeasuringSystem system)
{
    return phaseColumns(tr("    progowa"), system);
}

QString ReportGrid::countHeader(MeasuringSystem system)
{
    return phaseColumns(tr("      dla"), system);
}

QString ReportGrid::interruptionHeader(MeasuringSystem system)
{
    return phaseColumns(tr("  przerwy t"), system);
}

QString ReportGrid::transientHeader(MeasuringSystem system)
{
    // An empty label gives just the padding, so the phase labels land in the same columns as in
    // the other headers.
    return phaseColumns(QString(), system);
}

QString ReportGrid::lineMark(bool compliant)
{
    return compliant ? QStringLiteral("  ") : QStringLiteral("* ");
}

QString ReportGrid::columnMark(bool compliant)
{
    return compliant ? QStringLiteral("     ") : QStringLiteral("   * ");
}

} // namespace kapstat::norm
