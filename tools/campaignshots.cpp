// Pictures of every page of the graphical campaign report of a star, a delta and a single-phase
// campaign, for scripts/screenshots.sh: two overlapping downloads of one kapstat-sim recording.
#include "downloadeddatabase.h"
#include "norm/campaign.h"
#include "norm/campaignreport.h"
#include "print/campaignreportpdf.h"
#include "windowshot.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace kapstat;
using device::MeasuringSystem;

namespace {

// Two downloads of 700 and 1300 records go into separate folders, and a campaign opened over both
// is written as a PDF and rasterised into one PNG per page.
bool savePages(const QString& name, MeasuringSystem system, const QDir& folder)
{
    QTemporaryDir work;
    QStringList files;
    for (const int records : {700, 1300}) {
        const QString download = work.filePath(QString::number(records));
        QDir().mkpath(download);
        files << fixtures::downloadNormDatabase(download, records, system);
    }
    QString error;
    const auto campaign = norm::Campaign::open(files, {}, &error);
    // A failed open leaves report empty, so the check below also covers a failed campaign, and
    // error holds the message from whichever step failed.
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
