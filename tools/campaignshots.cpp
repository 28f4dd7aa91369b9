// Pictures of every page of the graphical campaign report of a star, a delta and a single-phase
// campaign, for scripts/screenshots.sh: two overlapping downloads of one kapstat-sim recording.
#include "config/configurationmodel.h"
#include "config/settingsfile.h"
#include "downloadeddatabase.h"
#include "norm/campaign.h"
#include "norm/campaignreport.h"
#include "print/campaignreportpdf.h"
#include "windowshot.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace kapstat;
using device::MeasuringSystem;

namespace {

// The emulator takes a station's Un for the phase voltage under every system, so its delta
// records hold line voltages of about 400 V: the downloads' settings are given the Un of the
// stations of a 400 V delta installation, against which the report judges those voltages.
bool setDeltaNominalVoltage(const QString& selectionFile)
{
    const QFileInfo pom(selectionFile);
    const QString base = pom.completeBaseName();
    const QString settings = pom.absolutePath() + QLatin1Char('/') + base + QStringLiteral("_SP/") +
                             base + QStringLiteral(".CONF.ust");
    config::ConfigurationModel model;
    if (config::SettingsFile::load(model, settings))
        return false;
    for (int s = 0; s < config::StationCount; ++s) {
        config::StationSettings station = model.configuration().stations[s];
        station.un = 400;
        model.setStation(s, station);
    }
    return !config::SettingsFile::save(model.configuration(), settings);
}

bool savePages(const QString& name, MeasuringSystem system, const QDir& folder)
{
    QTemporaryDir work;
    QStringList files;
    for (const int records : {700, 1300}) {
        const QString download = work.filePath(QString::number(records));
        QDir().mkpath(download);
        files << fixtures::downloadNormDatabase(download, records, system);
        if (system == MeasuringSystem::Delta && !setDeltaNominalVoltage(files.last()))
            std::fprintf(stderr, "%s: Un not set\n", qPrintable(files.last()));
    }
    QString error;
    const auto campaign = norm::Campaign::open(files, {}, &error);
    const auto report = campaign ? norm::CampaignReport::make(*campaign, &error) : std::nullopt;
    const QString pdf = work.filePath(QStringLiteral("kampania.pdf"));
    if (!report || print::CampaignReportPdf(*campaign, *report).write(pdf, &error) !=
                       print::CampaignReportPdf::Outcome::Written) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    const QString prefix = folder.filePath(name);
    const bool saved =
        QProcess::execute(QStringLiteral("pdftoppm"), {"-png", "-r", "100", pdf, prefix}) == 0;
    std::printf("%s %s-*.png\n", saved ? "zapisano" : "nie zapisano", qPrintable(prefix));
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    const ShotProgram program(argc, argv);
    if (!program.folder())
        return 1;
    const QDir& folder = *program.folder();
    bool saved = true;
    for (const auto& [name, system] : {std::pair{"kampania-gwiazda", MeasuringSystem::Star},
                                       std::pair{"kampania-trojkat", MeasuringSystem::Delta},
                                       std::pair{"kampania-1faza", MeasuringSystem::SinglePhase}})
        saved = savePages(QString::fromLatin1(name), system, folder) && saved;
    return saved ? 0 : 1;
}
