#include "web/chartdata.h"

#include "archive/archivetable.h"
#include "browse/normparameterset.h"
#include "common/datetimetext.h"
#include "config/configurationmodel.h"
#include "config/settingsfile.h"
#include "norm/jsontext.h"
#include "norm/normlimits.h"
#include "norm/voltagecolumn.h"

#include <algorithm>

namespace kapstat::web {

namespace {

using device::MeasuringSystem;
using Extremes = SeriesColumn::Extremes;

const QString Rms = QStringLiteral("kapstat.rms");
const QString Harm = QStringLiteral("kapstat.harm");

// What the place recorded with in the window: its system and the limits of its norm.
struct Setup
{
    MeasuringSystem system = MeasuringSystem::Star;
    std::optional<browse::NormParameterSet> norm;
    double un = 0;
};

Setup setupOf(const QStringList& settingsLines, int station)
{
    Setup setup;
    if (settingsLines.isEmpty())
        return setup;
    config::ConfigurationModel model;
    if (config::SettingsFile::apply(model, settingsLines, QString()))
        return setup;
    setup.system = model.configuration().measuringSystem;
    QString ignored;
    setup.norm = browse::NormParameterSet::from(model.configuration(), &ignored);
    if (setup.norm && station >= 1 && station <= static_cast<int>(setup.norm->stations.size()))
        setup.un = setup.norm->stations[station - 1].un;
    return setup;
}

QString column(const QString& field)
{
    return archive::ArchiveTable::columnOf(field);
}

QList<SeriesColumn> rmsColumns(MeasuringSystem system)
{
    QList<SeriesColumn> columns;
    for (const norm::VoltageColumn& voltage : norm::VoltageColumn::of(system)) {
        const QString name = voltage.mean.chopped(2); // "UL1sr" → "UL1"
        columns << SeriesColumn{name, Rms, column(voltage.mean), {}, Extremes::Both};
        if (!voltage.bandOnly)
            columns << SeriesColumn{name + QStringLiteral("min"),
                                    Rms,
                                    column(voltage.minimum),
                                    {},
                                    Extremes::Low}
                    << SeriesColumn{name + QStringLiteral("max"),
                                    Rms,
                                    column(voltage.maximum),
                                    {},
                                    Extremes::High};
    }
    columns << SeriesColumn{QStringLiteral("f"), Rms, QStringLiteral("fsr"), {}, Extremes::Both};
    return columns;
}

QList<SeriesColumn> harmColumns(MeasuringSystem system)
{
    QList<SeriesColumn> columns;
    const int phases = system == MeasuringSystem::SinglePhase ? 1 : 3;
    for (int phase = 1; phase <= phases; ++phase)
        columns << SeriesColumn{QStringLiteral("THD L%1").arg(phase), Harm,
                                QStringLiteral("thdusr"), QStringLiteral("L%1").arg(phase),
                                Extremes::Both};
    if (system != MeasuringSystem::SinglePhase)
        columns << SeriesColumn{QStringLiteral("U2/U1"), Harm, QStringLiteral("u1u2sr"),
                                QStringLiteral("L1"), Extremes::Both};
    return columns;
}

QByteArray numbers(const QList<double>& values)
{
    QByteArray text = "[";
    for (const double value : values)
        text += (text.size() > 1 ? "," : "") + norm::json::number(value);
    return text + ']';
}

QByteArray seriesJson(const QList<SeriesColumn>& columns, const ChartSeries& series)
{
    QByteArray seconds = "[";
    for (const qint64 s : series.seconds)
        seconds += (seconds.size() > 1 ? "," : "") + QByteArray::number(s);
    QByteArray text = "{\"seconds\":" + seconds + "],\"series\":{";
    for (int c = 0; c < columns.size(); ++c) {
        text += (c > 0 ? "," : "") + norm::json::string(columns[c].name) + ":{";
        if (columns[c].extremes != Extremes::High)
            text += "\"low\":" + numbers(series.low[c]);
        if (columns[c].extremes == Extremes::Both)
            text += ',';
        if (columns[c].extremes != Extremes::Low)
            text += "\"high\":" + numbers(series.high[c]);
        text += '}';
    }
    return text + "}}";
}

QByteArray limitsJson(const Setup& setup)
{
    if (!setup.norm || setup.un <= 0)
        return "null";
    const norm::NormLimits limits = norm::NormLimits::from(*setup.norm, setup.un);
    using norm::json::number;
    return "{\"un\":" + number(limits.un) + ",\"uLow\":" + number(limits.uLow) +
           ",\"uHigh\":" + number(limits.uHigh) + ",\"f1Low\":" + number(limits.f1Low) +
           ",\"f1High\":" + number(limits.f1High) + ",\"f2Low\":" + number(limits.f2Low) +
           ",\"f2High\":" + number(limits.f2High) +
           ",\"unbalance\":" + number(setup.norm->unbalanceLimit) +
           ",\"thd\":" + number(setup.norm->thdLimit) + '}';
}

} // namespace

std::optional<QByteArray> ChartData::json(WebArchive& archive, const QString& place,
                                          const TimeWindow& window, int buckets, QString* error)
{
    const auto settings = archive.settingsOf(place, window, error);
    if (!settings)
        return std::nullopt;
    const Setup setup = setupOf(settings->first, settings->second);
    buckets = std::clamp(buckets, 1, MostBuckets);
    const QList<SeriesColumn> rms = rmsColumns(setup.system);
    const QList<SeriesColumn> harm = harmColumns(setup.system);
    const auto rmsSeries = archive.series(place, window, rms, buckets, error);
    const auto harmSeries =
        rmsSeries ? archive.series(place, window, harm, buckets, error) : std::nullopt;
    if (!harmSeries)
        return std::nullopt;
    return "{\"place\":" + norm::json::string(place) +
           ",\"from\":" + norm::json::string(common::DateTimeText::dateTime(window.from)) +
           ",\"to\":" + norm::json::string(common::DateTimeText::dateTime(window.to)) +
           ",\"buckets\":" + QByteArray::number(buckets) +
           ",\"system\":" + norm::json::measuringSystem(setup.system) +
           ",\"limits\":" + limitsJson(setup) + ",\"rms\":" + seriesJson(rms, *rmsSeries) +
           ",\"harm\":" + seriesJson(harm, *harmSeries) + '}';
}

} // namespace kapstat::web
