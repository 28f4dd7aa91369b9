#pragma once

#include "device/measuringsystem.h"
#include "sim/faultinjector.h"
#include "sim/miswiring.h"
#include "sim/recorderstate.h"
#include "sim/scenario.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::sim {

// How the emulated recorder is set up; read from the command line of kapstat-sim, or from the
// emulator options that kapstat --sim and kapstat-cli --sim pass on.
class SimOptions
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::sim::SimOptions)

public:
    // Records, events, stations, seed, dips, over-voltages and interruptions.
    Scenario scenario;
    // Fixed-length records of synthetic bytes instead of records laid out by the configuration.
    std::optional<int> recordLength;
    QString serialNumber = QString::fromLatin1(RecorderState::DefaultSerialNumber);
    // The configuration the recorder starts with: a settings file's lines (checked when the
    // option was read) and the file's name; empty for the recorder's default configuration.
    QStringList settingsLines;
    QString settingsName;
    // Its measuring system, changed through the configuration rules after the settings file.
    std::optional<device::MeasuringSystem> system;
    // A recorder value (quantity number of the value block) sent undecodable in every 0x07.
    std::optional<int> damagedLiveValue;
    // The recorder stops answering once it has answered this record or event.
    std::optional<int> silentAfterRecord;
    std::optional<int> silentAfterEvent;
    // How the leads and clamps are wired, and the network's frequency, in the 0x07 frames.
    Miswiring miswiring;
    std::optional<double> frequency;
    FaultRates faults;
    QString port;            // a named serial port instead of a pseudo-terminal
    QString tcp;             // [ADDRESS:]PORT to serve on TCP instead of a pseudo-terminal
    std::optional<int> baud; // pace requests and responses at this line rate
    bool stats = false;
    bool stdinExit = false;
    bool help = false;
    bool version = false;

    // The arguments without the program name; nullopt with a message in Polish on a bad one.
    static std::optional<SimOptions> parse(const QStringList& arguments, QString* error = nullptr);
    // Removes the emulator options at the front of the arguments and returns them, for a caller
    // whose own command follows them.
    static QStringList takeLeadingOptions(QStringList& arguments);
    static QString helpText();
    // The line after a usage error.
    static QString helpHint();
    // Applies a scenario file's lines, each an option without its dashes; a message in Polish
    // naming the line when one is bad or the file cannot be read.
    static QString applyScenarioFile(SimOptions& options, const QString& path);
    static QString applyScenarioText(SimOptions& options, const QString& text,
                                     const QString& path = {});
    // What kapstat --sim starts without options: the norm configuration and a week of ten-minute
    // records from each of two stations, with dips, over-voltages and interruptions, the first
    // station's supply too low every evening.
    static Scenario demonstration();

    RecorderState recorderState() const;
};

} // namespace kapstat::sim
