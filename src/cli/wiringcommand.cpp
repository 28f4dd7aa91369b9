#include "cli/wiringcommand.h"

#include "cli/clioptions.h"
#include "cli/clisession.h"
#include "cli/clitext.h"
#include "cli/livecommand.h"
#include "live/wiringcheck.h"
#include "norm/jsontext.h"

namespace kapstat::cli {

namespace {

// The station the recorder stands at is unknown without its status: station 1.
constexpr int AssumedStation = 0;

QString phaseList(const QList<int>& phases)
{
    QStringList names;
    for (const int phase : phases)
        names << QStringLiteral("L%1").arg(phase);
    return names.join(QLatin1Char(','));
}

QByteArray channelsJson(const QList<live::WiringChannel>& channels)
{
    QByteArray text = "[";
    for (const live::WiringChannel& channel : channels) {
        if (text.size() > 1)
            text += ',';
        text += "{\"name\":" + norm::json::string(channel.name) +
                ",\"rms\":" + norm::json::number(channel.rms) +
                ",\"angle\":" + norm::json::number(channel.angle) + '}';
    }
    return text + ']';
}

QByteArray phiJson(const std::map<int, double>& phi)
{
    QByteArray text = "{";
    for (const auto& [phase, degrees] : phi) {
        if (text.size() > 1)
            text += ',';
        text += "\"L" + QByteArray::number(phase) + "\":" + norm::json::number(degrees);
    }
    return text + '}';
}

QByteArray findingsJson(const QList<live::WiringFinding>& findings)
{
    QByteArray text = "[";
    for (const live::WiringFinding& finding : findings) {
        if (text.size() > 1)
            text += ',';
        QByteArray phases = "[";
        for (const int phase : finding.phases)
            phases += (phases.size() > 1 ? "," : "") + QByteArray::number(phase);
        text += "{\"code\":" + norm::json::string(finding.code()) + ",\"phases\":" + phases + ']';
        if (!finding.channel.isEmpty())
            text += ",\"channel\":" + norm::json::string(finding.channel);
        text += ",\"text\":" + norm::json::string(finding.text) + '}';
    }
    return text + ']';
}

QByteArray resultJson(const live::WiringResult& r)
{
    const live::WiringSettings& s = r.settings;
    QByteArray text = "{\"system\":" + norm::json::measuringSystem(s.system);
    text += ",\"un\":" + norm::json::number(s.un);
    text += ",\"ctPrimary\":" + norm::json::number(s.ctPrimary);
    text += ",\"f\":" + norm::json::number(r.frequency);
    text += ",\"unbalance\":" + norm::json::number(r.unbalance);
    text += ",\"channels\":" + channelsJson(r.channels);
    text += ",\"phi\":" + phiJson(r.phi);
    text += ",\"sequence\":" +
            (r.sequence ? norm::json::string(live::sequenceCode(*r.sequence)) : QByteArray("null"));
    text += ",\"findings\":" + findingsJson(r.findings);
    text += QByteArray(",\"ok\":") + (r.ok ? "true" : "false");
    return text + '}';
}

} // namespace

int WiringCommand::run(CliSession& session, const QStringList& arguments)
{
    const auto parsed = parseLiveArguments(arguments);
    if (!parsed) {
        session.err() << tr("Użycie: wiring [--frames N] [--json] (N: liczba ramek, co najmniej 1)")
                      << Qt::endl;
        return ExitStatus::Usage;
    }
    // Monitoring tells a recorder it could not reach (1) from a connection found wrong (4).
    session.setGivenUpStatus(ExitStatus::Failed);
    return runLiveFrames(
        session, parsed->frames,
        [&](const live::LiveStore& store, const config::RecorderConfiguration& configuration,
            bool last) {
            if (!last)
                return ExitStatus::Done;
            const live::WiringResult result = live::WiringCheck::check(
                store, live::WiringSettings::of(configuration, AssumedStation));
            QTextStream& out = session.out();
            if (parsed->json) {
                out << resultJson(result) << Qt::endl;
            } else {
                out << (result.ok ? tr("Podłączenie poprawne") : tr("Sprawdź podłączenie")) << '\n';
                for (const live::WiringFinding& finding : result.findings)
                    out << finding.code() << '\t' << phaseList(finding.phases) << '\t'
                        << finding.text << '\n';
                out.flush();
            }
            return result.ok ? ExitStatus::Done : ExitStatus::CheckFailed;
        });
}

} // namespace kapstat::cli
