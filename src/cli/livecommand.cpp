/*
 * Parses the live command's arguments and then reads a chosen number of instantaneous frames,
 * printing each one either as text rows or as a single-line JSON object. runLiveFrames builds a
 * ConfigurationReader, an InstantFrameReader and a LiveLoop on the session's link around one
 * shared ConfigurationModel and LiveStore. The loop is started only when the ReadCalibration reply
 * of the Connect operation arrives. Each analysed frame is passed to the caller's handler, and the
 * status that handler returns for the last frame stops the loop and ends the session. The JSON
 * helpers build the object text by hand from the store's arrays and from the produced entries of
 * its indexed maps.
 */
#include "cli/livecommand.h"

#include "cli/clioptions.h"
#include "cli/clisession.h"
#include "cli/clitext.h"
#include "config/configurationmodel.h"
#include "config/configurationreader.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "live/instantframereader.h"
#include "live/liveloop.h"
#include "live/livevalues.h"
#include "norm/jsontext.h"

#include <cmath>
#include <optional>

namespace kapstat::cli {

namespace {

using device::MeasuringSystem;

// The step that the ReadCalibration request is sent with and that the router handler is registered
// under; both must use the same number, or the reply would not reach the handler that starts the
// loop.
constexpr int CalibrationStep = 1;

} // namespace

// Returns nullopt for any unknown argument, for --frames as the last argument, and for a value
// that is not an integer of at least 1. For example "--frames 3 --json" gives frames 3 with json
// set, while "--frames 0" fails. When an option is repeated, the last one wins.
std::optional<LiveArguments> parseLiveArguments(const QStringList& arguments)
{
    LiveArguments parsed;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--json")) {
            parsed.json = true;
        } else if (arguments[i] == QLatin1String("--frames") && i + 1 < arguments.size()) {
            bool ok = false;
            // The pre-increment consumes the value, so the next pass of the loop does not read it
            // as an option.
            parsed.frames = arguments[++i].toInt(&ok);
            if (!ok || parsed.frames < 1)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return parsed;
}

// Every object and every by-reference capture lives in this stack frame, so they stay valid while
// session.run() executes inside it.
int runLiveFrames(CliSession& session, int frames, const FrameHandler& handle)
{
    config::ConfigurationModel configuration;
    config::ConfigurationReader reader(session.link(), configuration);
    live::LiveStore store;
    live::InstantFrameReader reading(session.link(), configuration, session.rangeScale(), store);
    live::LiveLoop loop(session.link(), configuration, store);
    session.endWhenGivenUp(link::OperationName::Live);
    // A damaged configuration image ends the run with the Failed status.
    QObject::connect(&reader, &config::ConfigurationReader::imageDamaged,
                     [&session] { session.finish(ExitStatus::Failed); });
    int received = 0;
    // Counts the analysed frames. With frames = 1 the first frame is already the last; with frames
    // = 3 the third one is.
    QObject::connect(&loop, &live::LiveLoop::frameAnalysed, [&] {
        const bool last = ++received == frames;
        const int status = handle(store, configuration.configuration(), last);
        // The loop is stopped before finishing, and the handler's status for the last frame
        // becomes the session's exit status.
        if (last) {
            loop.stop();
            session.finish(status);
        }
    });
    // The window's connection read the calibration block before its first frame: without its
    // coefficients that frame's samples, and all computed from them, would scale to zero.
    session.endWhenGivenUp(link::OperationName::Connect);
    // The handler is registered before the request is sent, so the reply always finds it.
    session.link().router().on(
        link::Command::ReadCalibration, link::OperationName::Connect, CalibrationStep,
        [&loop](const device::ResponseBytes&, const link::Operation&) { loop.start(); });
    session.prompter().startOperation();
    session.link().send({link::OperationName::Connect, CalibrationStep},
                        link::framecodec::payload(link::Command::ReadCalibration));
    // Returns the status that finish() received: the last frame's status, or Failed after a
    // damaged image.
    return session.run();
}

namespace {

// Writes one line per field: caption, value and unit, separated by tabs.
void printField(QTextStream& out, const QString& caption, const live::LiveField& field)
{
    out << caption << '\t' << field.value << '\t' << field.unit << '\n';
}

// The two value pages as the window shows them: visible rows only, the per-phase page row by
// row with each caption followed by its column.
void printPages(QTextStream& out, const live::LiveValuesView& view)
{
    // Totals rows that are not visible are skipped. Every phase row prints all PhaseColumnCount
    // fields, with " L" plus the 1-based column appended to the caption; column 0 of row "U"
    // prints as "U L1".
    for (const live::TotalsRow& row : view.totals)
        if (row.visible)
            printField(out, row.caption, row.field);
    for (const live::PhaseRow& row : view.phases)
        for (int column = 0; column < live::PhaseColumnCount; ++column)
            printField(out, row.captions[column] + QStringLiteral(" L%1").arg(column + 1),
                       row.fields[column]);
    out.flush();
}

// Builds a JSON array recursively. Integral elements are written with QByteArray::number, so a
// bool prints as 1 or 0. Other arithmetic elements go through norm::json::number, and nested
// ranges become nested arrays. A comma goes before every element except the first, detected by the
// text still being just "[". For example {{1,2},{3}} gives "[[1,2],[3]]".
template <typename Range> QByteArray array(const Range& values)
{
    QByteArray text = "[";
    for (const auto& v : values) {
        if (text.size() > 1)
            text += ',';
        if constexpr (std::is_integral_v<std::decay_t<decltype(v)>>)
            text += QByteArray::number(v);
        else if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>)
            text += norm::json::number(v);
        else
            text += array(v);
    }
    return text + ']';
}

// A JSON object keyed by the index as a quoted string, because JSON keys must be strings. Empty
// entries are left out, so entries 0 and 5 give {"0":…,"5":…}.
QByteArray recorderRaw(const live::LiveStore& store)
{
    QByteArray text = "{";
    for (int n = 0; n < live::RecorderValueCount; ++n) {
        if (store.recorderRaw[n].isEmpty())
            continue;
        if (text.size() > 1)
            text += ',';
        text += '"' + QByteArray::number(n) + "\":" + norm::json::string(store.recorderRaw[n]);
    }
    return text + '}';
}

// Includes only the indices whose computedProduced bit is set; a value that was never produced is
// absent rather than written as a number.
QByteArray computed(const live::LiveStore& store)
{
    QByteArray text = "{";
    for (int n = 0; n < live::ComputedValueCount; ++n) {
        if (!store.computedProduced.test(n))
            continue;
        if (text.size() > 1)
            text += ',';
        text += '"' + QByteArray::number(n) + "\":" + norm::json::number(store.computedValues[n]);
    }
    return text + '}';
}

// The keys come in a fixed order and no newline is added here; the caller's Qt::endl makes each
// frame exactly one output line.
QByteArray frameJson(const live::LiveStore& store, MeasuringSystem system,
                     const device::RangeScale& scale)
{
    QByteArray json = "{\"system\":" + norm::json::measuringSystem(system);
    json += ",\"licznik\":" + QByteArray::number(store.periodTicks);
    json += ",\"imax\":" + QByteArray::number(store.imax);
    json += ",\"ranges\":" + array(store.ranges);
    json += ",\"peaks\":" + array(store.peaks);
    json += ",\"raw\":" + array(store.raw);
    json += ",\"scaled\":" + array(store.scaled);
    json += ",\"rangeScale\":" + array(scale.values);
    json += ",\"recorder\":" + array(store.recorderValues);
    json += ",\"recorderRaw\":" + recorderRaw(store);
    json += ",\"computed\":" + computed(store);
    json += ",\"recorderHarmonics\":" + array(store.recorderHarmonics);
    json += ",\"computedHarmonics\":" + array(store.computedHarmonics);
    return json + '}';
}

} // namespace

// Bad arguments print the usage line and return Usage. Otherwise the handler ignores the last flag
// and returns Done for every frame.
int runLiveCommand(CliSession& session, const QStringList& arguments)
{
    const auto parsed = parseLiveArguments(arguments);
    if (!parsed) {
        session.err() << CliText::tr(
                             "Użycie: live [--frames N] [--json] (N: liczba ramek, co najmniej 1)")
                      << Qt::endl;
        return ExitStatus::Usage;
    }
    return runLiveFrames(
        session, parsed->frames,
        [&](const live::LiveStore& store, const config::RecorderConfiguration& configuration,
            bool) {
            // The measuring system comes from the configuration read before the frames and selects
            // how the values are presented.
            const MeasuringSystem system = configuration.measuringSystem;
            if (parsed->json)
                session.out() << frameJson(store, system, session.rangeScale()) << Qt::endl;
            else
                printPages(session.out(), live::showLiveValues(store.recorderValues, system));
            return ExitStatus::Done;
        });
}

} // namespace kapstat::cli
