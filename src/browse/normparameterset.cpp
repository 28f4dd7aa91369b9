/*
 * Turns the norm texts and station settings of a recorder configuration into the numbers of a
 * NormParameterSet. NormReader parses each text in turn, as a decimal or as a whole number. It
 * stops at the first one that fails and writes one message naming that parameter, plus its
 * settings line when a settings file is given. from() adds each station's ratios only after every
 * text has parsed.
 */
#include "browse/normparameterset.h"

#include "common/decimaltext.h"
#include "common/printabletext.h"
#include "config/recorderconfiguration.h"
#include "config/settingslines.h"

#include <QCoreApplication>
#include <cmath>

namespace kapstat::browse {

namespace {

using config::NormField;

class NormReader
{
public:
    NormReader(const config::NormParameters& norm, const QString& settingsFile, QString* error)
        : m_norm(norm), m_settingsFile(settingsFile), m_error(error)
    {
    }

    void decimal(NormField field, double& target) { read(field, target, false); }
    void whole(NormField field, double& target) { read(field, target, true); }
    bool ok() const { return m_ok; }

private:
    // Once a read has failed, later reads leave their targets untouched, so the message kept is
    // the one for the first bad parameter. A whole number must equal its truncation: 15.0 passes
    // and 15.5 fails.
    void read(NormField field, double& target, bool whole)
    {
        if (!m_ok)
            return;
        const QString& text = m_norm[field];
        const auto value = common::DecimalText::parse(text);
        if (value && (!whole || *value == std::trunc(*value))) {
            target = *value;
            return;
        }
        m_ok = false;
        if (m_error)
            *m_error = message(field, common::printableText(text));
    }

    QString message(NormField field, const QString& text) const
    {
        // Without a settings file the message names only the parameter. With one, settingsLineOf
        // gives the line that field came from.
        if (m_settingsFile.isEmpty())
            return NormParameterSet::tr("„%1” nie jest poprawną wartością parametru normy: %2.")
                .arg(text, config::fieldName(field));
        return NormParameterSet::tr("Błąd w wierszu %1 pliku ustawień %2: „%3” nie jest "
                                    "poprawną wartością parametru normy: %4.")
            .arg(config::settingsLineOf(field))
            .arg(m_settingsFile, text, config::fieldName(field));
    }

    // These are references, so the reader must not outlive the configuration's norm texts or the
    // file name passed to from().
    const config::NormParameters& m_norm;
    const QString& m_settingsFile;
    QString* m_error;
    bool m_ok = true;
};

// ctSecondary is a text: one that does not parse gives 0 rather than failing the set.
StationRatios ratiosOf(const config::StationSettings& station)
{
    return {station.un, station.vtPrimary, config::vtSecondaryVolts(station.vtSecondary),
            static_cast<double>(station.ctPrimary),
            common::DecimalText::parse(station.ctSecondary).value_or(0)};
}

} // namespace

std::optional<NormParameterSet>
NormParameterSet::from(const config::RecorderConfiguration& configuration, QString* error,
                       const QString& settingsFile)
{
    NormParameterSet set;
    // A one-second storage period is stored as 0 minutes.
    set.recordPeriodSeconds =
        configuration.storagePeriod > 0 ? configuration.storagePeriod * 60.0 : 1.0;
    // The stored period in minutes, with negatives clamped to 0. A storagePeriod of 10 gives 600 s
    // and 10 minutes; the one-second period, stored as 0, gives 0 minutes while
    // recordPeriodSeconds is 1.
    set.averagingMinutes = std::max(configuration.storagePeriod, 0);
    NormReader read(configuration.norm, settingsFile, error);
    read.decimal(NormField::FreqNarrowMinus, set.freqBand1Minus);
    read.decimal(NormField::FreqNarrowPlus, set.freqBand1Plus);
    read.whole(NormField::FreqNarrowShare, set.freqBand1Share);
    read.decimal(NormField::FreqWideMinus, set.freqBand2Minus);
    read.decimal(NormField::FreqWidePlus, set.freqBand2Plus);
    read.whole(NormField::FreqWideShare, set.freqBand2Share);
    read.decimal(NormField::VoltageMinus, set.voltageMinus);
    read.decimal(NormField::VoltagePlus, set.voltagePlus);
    read.whole(NormField::VoltageShare, set.voltageShare);
    read.whole(NormField::UnbalanceLimit, set.unbalanceLimit);
    read.whole(NormField::UnbalanceShare, set.unbalanceShare);
    read.whole(NormField::HarmonicShare, set.harmonicShare);
    // harmonicLimit is indexed by order itself, 2 through 24, so entries 0 and 1 stay at 0.
    for (int order = 2; order <= 24; ++order)
        read.decimal(config::harmonicField(order), set.harmonicLimit[order]);
    read.decimal(NormField::ThdLimit, set.thdLimit);
    read.whole(NormField::InterruptionThreshold, set.interruptionThreshold);
    read.whole(NormField::LongInterruption, set.longInterruption);
    read.whole(NormField::OvervoltageThreshold, set.overvoltageThreshold);
    // The stations are filled only once every norm text has parsed. On a failure no set is
    // returned, and the message is in *error when a pointer was given.
    if (!read.ok())
        return std::nullopt;
    for (int s = 0; s < config::StationCount; ++s)
        set.stations[s] = ratiosOf(configuration.stations[s]);
    return set;
}

} // namespace kapstat::browse
