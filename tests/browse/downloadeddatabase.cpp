/*
 * Produces real downloaded databases for the browsing tests. A settings file is built through the
 * configuration model and saved to the folder. A fresh simulator process is started, and the
 * command-line tool sends the settings to it and then downloads into "baza". The first station's
 * selection file is returned, and an empty string at any failed step lets callers detect the
 * failure. columnsStarting and fileDigests are lookups that the tests use on the result.
 */
#include "downloadeddatabase.h"

#include "browse/browsetable.h"
#include "cliprocess.h"
#include "config/configurationmodel.h"
#include "config/settingsfile.h"
#include "simprocess.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

namespace kapstat::fixtures {

namespace {

// The system, and under delta a 400 V installation: there Un, and the VT primary, is the line
// voltage.
void setSystem(config::ConfigurationModel& model, device::MeasuringSystem system)
{
    model.applySystemChange(system);
    if (system != device::MeasuringSystem::Delta)
        return;
    // Each station is copied, changed and set back, so the model sees every change through
    // setStation.
    for (int s = 0; s < config::StationCount; ++s) {
        config::StationSettings station = model.configuration().stations[s];
        station.un = 400;
        station.vtPrimary = 400;
        model.setStation(s, station);
    }
}

QString writeRichConfiguration(const QString& folder, device::MeasuringSystem system)
{
    config::ConfigurationModel model;
    setSystem(model, system);
    // Averages and extremes of U, I, P; phase voltages; THD; U and I harmonics; waveforms,
    // phasors and events.
    for (const int entry : {1,
                            2,
                            3,
                            4,
                            5,
                            6,
                            7,
                            8,
                            46,
                            53,
                            54,
                            55,
                            56,
                            137,
                            138,
                            139,
                            140,
                            218,
                            219,
                            220,
                            221,
                            config::entries::VoltageWaveforms,
                            config::entries::CurrentWaveforms,
                            config::entries::Phasors,
                            config::entries::FirstEventRecording})
        if (model.isEnabled(entry))
            model.setSelected(entry, true);
    model.setStoragePeriod(10);
    const QString path = folder + QStringLiteral("/bogata.ust");
    // save gives a false value on success, so the path is returned only when the file was written;
    // otherwise an empty string is returned.
    return config::SettingsFile::save(model.configuration(), path) ? QString() : path;
}

QString writeNormConfiguration(const QString& folder, device::MeasuringSystem system)
{
    config::ConfigurationModel model;
    setSystem(model, system);
    model.setStoragePeriod(10);
    model.setSelected(config::entries::NormMode, true);
    const QString path = folder + QStringLiteral("/norma.ust");
    return config::SettingsFile::save(model.configuration(), path) ? QString() : path;
}

// Sends the configuration to a new kapstat-sim holding that many records and downloads them.
QString download(const QString& folder, const QString& configuration, int records)
{
    // The simulator is started with the number of records and with 12 events. It lives only for
    // this call.
    SimProcess sim({QStringLiteral("--records"), QString::number(records),
                    QStringLiteral("--events"), QStringLiteral("12")});
    // An empty configuration means the settings file could not be saved, and download passes that
    // failure on as an empty result.
    if (configuration.isEmpty() || sim.portPath().isEmpty())
        return {};
    const QString port = sim.portPath();
    if (runCli({"--port", port, "config", "send", configuration}).status != 0)
        return {};
    const QString database = folder + QStringLiteral("/baza");
    if (runCli({"--port", port, "download", "--db", database}).status != 0)
        return {};
    // The downloaded tree is searched at any depth for a selection file whose name has "_1_". If
    // several match, the first one the iterator yields is taken.
    QDirIterator found(database, {QStringLiteral("*_1_*.POM")}, QDir::Files,
                       QDirIterator::Subdirectories);
    return found.hasNext() ? found.next() : QString();
}

} // namespace

QString downloadRichDatabase(const QString& folder, device::MeasuringSystem system, int records)
{
    return download(folder, writeRichConfiguration(folder, system), records);
}

QString downloadNormDatabase(const QString& folder, int records, device::MeasuringSystem system)
{
    return download(folder, writeNormConfiguration(folder, system), records);
}

QStringList columnsStarting(const browse::BrowseTable& table, const QString& prefix, int count)
{
    QStringList names;
    // The scan keeps table.columns() order and stops adding names once count are taken.
    for (const browse::DisplayColumn& column : table.columns())
        if (names.size() < count && !column.leading && !column.hidden &&
            column.name.startsWith(prefix))
            names << column.name;
    return names;
}

std::map<QString, QByteArray> fileDigests(const QString& folder)
{
    std::map<QString, QByteArray> all;
    // Hidden files are included too. Keys are full paths in sorted order, so two results compare
    // equal only when the same files hold the same bytes.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        file.open(QIODevice::ReadOnly);
        all[file.fileName()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
    }
    return all;
}

} // namespace kapstat::fixtures
