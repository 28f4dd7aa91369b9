#include "live/wiringcheck.h"

#include "common/decimaltext.h"
#include "device/quantitynumbers.h"

#include <cmath>
#include <numbers>

namespace kapstat::live {

namespace {

using Kind = WiringFinding::Kind;
using device::Phasor;
using namespace device::quantity;

constexpr double NoVoltageShare = 0.10;
constexpr double LowestNominalShare = 0.85;
constexpr double HighestNominalShare = 1.15;
constexpr double NoCurrentShare = 0.002;
constexpr double SequenceTolerance = 30;   // degrees either side
constexpr double StarSequenceAngle = -120; // of UL2 against UL1 under the right sequence
constexpr double DeltaSequenceAngle = -60; // of U23 against U13
constexpr double UnusualLoadAngle = 120;   // beyond it no load explains a current
constexpr double LowestFrequency = 49.5;   // Hz
constexpr double HighestFrequency = 50.5;
constexpr double HighestUnbalance = 2; // per cent

QString phaseName(int phase)
{
    return QStringLiteral("L%1").arg(phase);
}

// Volts and amperes as an engineer reads them off a meter: whole units, a decimal below 10.
QString reading(double value)
{
    return common::DecimalText::shownFixed(value, std::fabs(value) < 10 ? 1 : 0);
}

QString degreesText(double degrees)
{
    const long whole = std::lround(degrees);
    return (whole > 0 ? QStringLiteral("+") : QString()) + QString::number(whole);
}

double degreesOf(Phasor z)
{
    return std::arg(z) * 180 / std::numbers::pi;
}

bool within(double degrees, double centre)
{
    return std::fabs(wrappedDegrees(degrees - centre)) <= SequenceTolerance;
}

} // namespace

WiringResult WiringCheck::check(const LiveStore& store, const WiringSettings& settings)
{
    return WiringCheck(store, settings).m_result;
}

// The findings come in the order of their kinds: voltages, sequence, currents, clamps, supply,
// and last the values that could not be read.
WiringCheck::WiringCheck(const LiveStore& store, const WiringSettings& settings)
    : m_store(store), m_settings(settings)
{
    m_result.settings = settings;
    readChannels();
    checkVoltageLevels();
    checkSequence();
    findReferences();
    checkCurrentLevels();
    findLoadAngles();
    checkClamps();
    checkSupply();
    reportUndecodable();
    listChannels();
    for (const WiringFinding& finding : m_result.findings)
        m_result.ok = m_result.ok && !finding.concernsConnection();
}

// channel: 0-2 for the voltage inputs UL1-UL3, 3-5 for the current inputs IL1-IL3.
WiringCheck::Reading WiringCheck::read(const QString& name, int phase, int rmsNumber,
                                       int channel) const
{
    Reading r;
    r.name = name;
    r.phase = phase;
    const int b = channel < 3 ? FundamentalSine + channel : CurrentFundamentalSine + channel - 3;
    const int c = b + 3;
    for (const int number : {rmsNumber, b, c})
        if (!m_store.recorderRaw[number].isEmpty())
            r.undecodable << m_store.recorderRaw[number];
    if (m_store.recorderRaw[rmsNumber].isEmpty())
        r.rms = static_cast<double>(m_store.recorderValues[rmsNumber]);
    if (m_store.recorderRaw[b].isEmpty() && m_store.recorderRaw[c].isEmpty())
        r.phasor = Phasor(static_cast<double>(m_store.recorderValues[b]),
                          static_cast<double>(m_store.recorderValues[c]));
    return r;
}

void WiringCheck::readChannels()
{
    switch (m_settings.system) {
    case device::MeasuringSystem::Star:
        for (int p = 1; p <= 3; ++p)
            m_voltages << read(QStringLiteral("UL%1").arg(p), p, Rms + p - 1, p - 1);
        for (int p = 1; p <= 3; ++p)
            m_currents << read(QStringLiteral("IL%1").arg(p), p, Rms + p + 2, p + 2);
        break;
    case device::MeasuringSystem::Delta:
        // The two line voltages against L3, as the phasor diagram draws them.
        m_voltages << read(QStringLiteral("U13"), 1, Rms, 0)
                   << read(QStringLiteral("U23"), 2, Rms + 1, 1);
        m_currents << read(QStringLiteral("IL1"), 1, Rms + 3, 3)
                   << read(QStringLiteral("IL2"), 2, Rms + 4, 4);
        break;
    case device::MeasuringSystem::SinglePhase:
        m_voltages << read(QStringLiteral("UL1"), 1, TotalVoltage, 0);
        m_currents << read(QStringLiteral("IL1"), 1, TotalCurrent, 3);
        break;
    }
    const Reading& first = m_voltages.first();
    if (first.phasor && std::abs(*first.phasor) > 0)
        m_angleReference = *first.phasor;
}

// Under delta both inputs measure line voltages, and Un is the line voltage there: a 400 V delta
// installation has Un 400 V, as its VT primary and the compliance report have it.
void WiringCheck::checkVoltageLevels()
{
    const double nominal = m_settings.un;
    for (Reading& v : m_voltages) {
        v.present = v.rms && *v.rms >= NoVoltageShare * nominal;
        if (v.rms && !v.present)
            add(Kind::NoVoltage, {v.phase},
                tr("Na wejściu %1 nie ma napięcia (%2 V): przewód napięciowy nie jest wpięty, "
                   "ma luźny styk albo bezpiecznik jest przepalony.")
                    .arg(v.name, reading(*v.rms)),
                v.name);
    }
    for (const Reading& v : m_voltages) {
        const double share = v.rms ? *v.rms / nominal : 1;
        if (v.present && (share < LowestNominalShare || share > HighestNominalShare))
            add(Kind::VoltageOffNominal, {v.phase},
                tr("Napięcie %1 wynosi %2 V, czyli %3% znamionowego %4 V: sprawdź przekładnię "
                   "napięciową stacji w konfiguracji i czy przewód jest wpięty we właściwy "
                   "punkt.")
                    .arg(v.name, reading(*v.rms), common::DecimalText::shownFixed(100 * share, 0),
                         reading(nominal)),
                v.name);
    }
}

// Voltages the angles can be read from.
void WiringCheck::checkSequence()
{
    if (isSinglePhase())
        return;
    m_result.sequence = PhaseSequence::Unknown;
    QList<const Reading*> usable;
    for (const Reading& v : m_voltages)
        if (v.present && v.phasor)
            usable << &v;
    if (usable.size() < 2)
        return;
    if (isDelta())
        judgeSequence(*usable[0], *usable[1], DeltaSequenceAngle);
    else
        checkStarSequence(usable);
}

// Two voltages within 30° of each other are two leads on one phase: the sequence cannot be told.
void WiringCheck::checkStarSequence(const QList<const Reading*>& voltages)
{
    bool duplicate = false;
    for (int i = 0; i < voltages.size(); ++i)
        for (int j = i + 1; j < voltages.size(); ++j) {
            const Reading& a = *voltages[i];
            const Reading& b = *voltages[j];
            const double apart = wrappedDegrees(degreesOf(*b.phasor) - degreesOf(*a.phasor));
            if (std::fabs(apart) > SequenceTolerance)
                continue;
            duplicate = true;
            m_duplicated[a.phase - 1] = m_duplicated[b.phase - 1] = true;
            add(Kind::VoltageDuplicate, {a.phase, b.phase},
                tr("%1 i %2 mają prawie ten sam kąt (różnią się o %3°): oba przewody napięciowe "
                   "są wpięte na tę samą fazę. Jeden z nich przepnij na jego właściwą fazę.")
                    .arg(a.name, b.name, QString::number(std::lround(std::fabs(apart)))));
        }
    if (!duplicate) {
        const Reading& first = *voltages[0];
        const Reading& second = *voltages[1];
        judgeSequence(first, second, StarSequenceAngle * (second.phase - first.phase));
    }
}

void WiringCheck::judgeSequence(const Reading& first, const Reading& second, double rightDegrees)
{
    const double right = wrappedDegrees(rightDegrees);
    const double apart = wrappedDegrees(degreesOf(*second.phasor) - degreesOf(*first.phasor));
    const QList<int> phases{first.phase, second.phase};
    if (within(apart, right)) {
        m_result.sequence = PhaseSequence::Right;
    } else if (within(apart, -right)) {
        m_result.sequence = PhaseSequence::Reversed;
        add(Kind::SequenceReversed, phases,
            tr("Kolejność faz jest odwrotna: %1 leży na %2° względem %3 zamiast na %4°. "
               "Zamień miejscami przewody napięciowe dwóch faz razem z ich cęgami; jeśli "
               "podłączenie jest dobre, odwrotną kolejność ma sama sieć.")
                .arg(second.name, degreesText(apart), first.name, degreesText(right)));
    } else {
        add(Kind::SequenceUnknown, phases,
            tr("Nie da się ustalić kolejności faz: %1 leży na %2° względem %3, a nie na %4° "
               "(kolejność poprawna) ani na %5° (odwrotna). Sprawdź, czy każdy przewód "
               "napięciowy jest wpięty na swoją fazę.")
                .arg(second.name, degreesText(apart), first.name, degreesText(right),
                     degreesText(-right)));
    }
}

// The voltage each phase's current is judged against. Two leads on one phase leave both phases
// without a trustworthy one. Under delta they are the star-equivalent phase voltages of the two
// line voltages, which mean something only while those form a triangle of either sequence.
void WiringCheck::findReferences()
{
    if (!isDelta()) {
        for (const Reading& v : m_voltages)
            if (v.present && v.phasor && !m_duplicated[v.phase - 1])
                m_references[v.phase - 1] = *v.phasor;
        return;
    }
    if (m_result.sequence == PhaseSequence::Unknown)
        return;
    const Phasor u13 = *m_voltages[0].phasor;
    const Phasor u23 = *m_voltages[1].phasor;
    m_references = {(2. * u13 - u23) / 3., (2. * u23 - u13) / 3., -(u13 + u23) / 3.};
}

// Under "1 faza" the recorder's current is its apparent power over its voltage: without the
// voltage it reads 0 whatever flows, and says nothing about the clamp.
void WiringCheck::checkCurrentLevels()
{
    if (isSinglePhase() && !m_voltages.first().present)
        return;
    const double least = NoCurrentShare * m_settings.ctPrimary;
    for (Reading& i : m_currents) {
        i.present = i.rms && i.phasor && *i.rms >= least;
        if (i.rms && *i.rms < least)
            add(Kind::NoCurrent, {i.phase},
                tr("W cęgach %1 prawie nie ma prądu (%2 A przy przekładniku %3 A): cęgi nie są "
                   "założone albo wpięte do rejestratora, albo odbiór jest wyłączony. Bez prądu "
                   "nie da się sprawdzić, jak są założone.")
                    .arg(i.name, reading(*i.rms), reading(m_settings.ctPrimary)),
                i.name);
    }
    if (isDelta())
        computeDeltaCurrent();
}

// IL3 = -(IL1 + IL2): there only when both clamps measure.
void WiringCheck::computeDeltaCurrent()
{
    Reading il3;
    il3.name = QStringLiteral("IL3");
    il3.phase = 3;
    const Reading& il1 = m_currents[0];
    const Reading& il2 = m_currents[1];
    if (il1.phasor && il2.phasor) {
        il3.phasor = -(*il1.phasor + *il2.phasor);
        il3.rms = std::abs(*il3.phasor) / std::numbers::sqrt2;
    }
    il3.present = il1.present && il2.present;
    m_currents << il3;
}

void WiringCheck::findLoadAngles()
{
    for (const Reading& i : m_currents) {
        const auto& reference = m_references[i.phase - 1];
        if (i.present && reference)
            m_result.phi[i.phase] = wrappedDegrees(degreesOf(*reference) - degreesOf(*i.phasor));
    }
}

// The measured clamps (under delta IL3 is only computed) whose own phase has a reference.
void WiringCheck::checkClamps()
{
    std::map<int, double> currents, references;
    for (int p = 1; p <= 3; ++p)
        if (m_references[p - 1])
            references[p] = degreesOf(*m_references[p - 1]);
    for (const Reading& i : m_currents)
        if (i.present && m_references[i.phase - 1] && !(isDelta() && i.phase == 3))
            currents[i.phase] = degreesOf(*i.phasor);
    if (const auto best = bestClampHypothesis(currents, references)) {
        reportHypothesis(*best);
        return;
    }
    // A plain loop: clang 14, which builds the fuzz targets, cannot take std::views::keys of a map.
    for (const auto& current : currents) {
        const int phase = current.first;
        const double phi = m_result.phi.at(phase);
        if (std::fabs(phi) <= MostPlausibleLoadAngle)
            continue;
        add(Kind::CurrentAngle, {phase}, currentAngleText(phase, phi));
    }
}

// A lagging current far behind its voltage is an idle transformer's, a leading one a capacitor
// bank's; beyond 120° either way no load explains it.
QString WiringCheck::currentAngleText(int phase, double phi)
{
    const QString name = QStringLiteral("IL%1").arg(phase);
    const QString degrees = QString::number(std::lround(std::fabs(phi)));
    if (std::fabs(phi) > UnusualLoadAngle)
        return tr("Prąd %1 jest przesunięty o %2° względem napięcia fazy %3: tego nie tłumaczy "
                  "ani obciążenie, ani jedna zamiana czy odwrócenie cęgów. Sprawdź cęgi i "
                  "przewody napięciowe tej fazy.")
            .arg(name, degreesText(phi), phaseName(phase));
    if (phi > 0)
        return tr("Prąd %1 opóźnia się o %2° za napięciem fazy %3: jak na zwykłe obciążenie to "
                  "dużo, ale bywa tak przy nieobciążonym transformatorze albo silniku na biegu "
                  "jałowym. Jeśli nic takiego tu nie pracuje, sprawdź cęgi tej fazy.")
            .arg(name, degrees, phaseName(phase));
    return tr("Prąd %1 wyprzedza napięcie fazy %3 o %2°: jak na zwykłe obciążenie to dużo, ale "
              "bywa tak przy baterii kondensatorów. Jeśli nic takiego tu nie pracuje, sprawdź "
              "cęgi tej fazy.")
        .arg(name, degrees, phaseName(phase));
}

void WiringCheck::reportHypothesis(const ClampHypothesis& hypothesis)
{
    for (const ClampAssignment& a : hypothesis.assignments)
        if (a.reversed)
            add(Kind::CurrentReversed, {a.phase},
                tr("Cęgi IL%1 są założone odwrotnie: obróć je strzałką w stronę odbioru.")
                    .arg(a.phase));
    for (const ClampAssignment& a : hypothesis.assignments) {
        if (a.conductor == a.phase)
            continue;
        add(Kind::CurrentSwapped, {a.phase, a.conductor},
            hypothesis.shiftsThreeClamps()
                ? tr("Cęgi IL%1 obejmują przewód fazy L%2: przełóż je na przewód L%1. Wszystkie "
                     "troje cęgów są przesunięte o jedną fazę, co wygląda tak samo jak obciążenie "
                     "o kącie większym o 120°; sprawdzenie zakłada, że kąt obciążenia nie "
                     "przekracza 60°.")
                      .arg(a.phase)
                      .arg(a.conductor)
                : tr("Cęgi IL%1 obejmują przewód fazy L%2: przełóż je na przewód L%1.")
                      .arg(a.phase)
                      .arg(a.conductor));
    }
}

// Frequency and unbalance describe the supply, not the connection.
void WiringCheck::checkSupply()
{
    if (m_store.recorderRaw[Frequency].isEmpty()) {
        const double f = static_cast<double>(m_store.recorderValues[Frequency]);
        m_result.frequency = f;
        if (f < LowestFrequency || f > HighestFrequency)
            add(Kind::FrequencyOff, {},
                tr("Częstotliwość %1 Hz jest poza przedziałem 49,5–50,5 Hz: to cecha zasilania "
                   "(na przykład pracy z agregatu), nie podłączenia.")
                    .arg(common::DecimalText::shownFixed(f, 2)));
    }
    if (isSinglePhase() || !m_store.recorderRaw[Unbalance].isEmpty())
        return;
    const double unbalance = static_cast<double>(m_store.recorderValues[Unbalance]);
    m_result.unbalance = unbalance;
    if (unbalance > HighestUnbalance)
        add(Kind::UnbalanceHigh, {},
            tr("Asymetria napięć wynosi %1% (dopuszczalne 2%): to cecha sieci, nie podłączenia, "
               "o ile żaden przewód napięciowy nie ma złego styku.")
                .arg(common::DecimalText::shownFixed(unbalance, 1)));
}

void WiringCheck::reportUndecodable()
{
    const QString text = tr("Rejestrator przysłał wartości %1 w postaci, której nie da się "
                            "odczytać (%2): sprawdzenia, które ich potrzebują, pominięto.");
    for (const QList<Reading>* channels : {&m_voltages, &m_currents})
        for (const Reading& r : *channels)
            if (!r.undecodable.isEmpty())
                add(Kind::ValueUndecodable, {r.phase},
                    text.arg(r.name, r.undecodable.join(QStringLiteral(", "))), r.name);
    const std::pair<int, QString> supply[] = {{Frequency, QStringLiteral("f")},
                                              {Unbalance, QStringLiteral("U2/U1")}};
    for (const auto& [number, name] : supply)
        if (!m_store.recorderRaw[number].isEmpty() && (number == Frequency || !isSinglePhase()))
            add(Kind::ValueUndecodable, {}, text.arg(name, m_store.recorderRaw[number]), name);
}

void WiringCheck::listChannels()
{
    for (const QList<Reading>* channels : {&m_voltages, &m_currents})
        for (const Reading& r : *channels) {
            WiringChannel channel{r.name, r.phase, r.rms, std::nullopt,
                                  r.phasor.value_or(Phasor())};
            if (r.phasor)
                channel.angle = angleOf(*r.phasor);
            m_result.channels << channel;
        }
}

void WiringCheck::add(Kind kind, QList<int> phases, const QString& text, const QString& channel)
{
    m_result.findings << WiringFinding{kind, std::move(phases), channel, text};
}

double WiringCheck::angleOf(Phasor phasor) const
{
    return wrappedDegrees(
        degreesOf(m_angleReference ? phasor * std::conj(*m_angleReference) : phasor));
}

} // namespace kapstat::live
