#pragma once

#include "live/clamphypothesis.h"
#include "live/livestore.h"
#include "live/wiringresult.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

namespace kapstat::live {

// Whether the recorder is connected right, from one instantaneous frame: the recorder's RMS
// values and fundamental coefficients of each channel, its frequency and unbalance, read against
// the station's nominal voltage (under delta the line voltage) and CT primary. Phasors are
// z = b + jc; angles are taken to the first voltage channel. The sequence is told by those angles
// alone: under the right sequence UL2 lags UL1 by 120° (U23 lags U13 by 60°). The load angle φ is
// the reference voltage's angle less the current's, positive for a lagging (inductive) current as
// the recorder's Q is. The findings are told as an engineer would tell a colleague at the
// cabinet.
class WiringCheck
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::live::WiringCheck)

public:
    static WiringResult check(const LiveStore& store, const WiringSettings& settings);

private:
    // One channel's values as the recorder sent them; an undecodable one is left out.
    struct Reading
    {
        QString name;
        int phase = 1;
        std::optional<double> rms;
        std::optional<device::Phasor> phasor;
        QStringList undecodable; // the raw texts of its values the recorder sent undecodable
        bool present = false;    // a voltage or current the check can rely on
    };

    WiringCheck(const LiveStore& store, const WiringSettings& settings);

    Reading read(const QString& name, int phase, int rmsNumber, int channel) const;
    void readChannels();
    void checkVoltageLevels();
    void checkSequence();
    void checkStarSequence(const QList<const Reading*>& voltages);
    void judgeSequence(const Reading& first, const Reading& second, double rightDegrees);
    void findReferences();
    void checkCurrentLevels();
    void computeDeltaCurrent();
    void findLoadAngles();
    void checkClamps();
    static QString currentAngleText(int phase, double phi);
    void reportHypothesis(const ClampHypothesis& hypothesis);
    void checkSupply();
    void reportUndecodable();
    void listChannels();

    void add(WiringFinding::Kind kind, QList<int> phases, const QString& text,
             const QString& channel = {});
    double angleOf(device::Phasor phasor) const;
    bool isDelta() const { return m_settings.system == device::MeasuringSystem::Delta; }
    bool isSinglePhase() const { return m_settings.system == device::MeasuringSystem::SinglePhase; }

    const LiveStore& m_store;
    const WiringSettings m_settings;
    QList<Reading> m_voltages;
    QList<Reading> m_currents;          // under delta IL3 last, computed
    std::array<bool, 3> m_duplicated{}; // a voltage lead on the same phase as another
    std::array<std::optional<device::Phasor>, 3> m_references;
    std::optional<device::Phasor> m_angleReference;
    WiringResult m_result;
};

} // namespace kapstat::live
