/*
 * Runs the campaign command: parses its arguments, then builds a norm::Campaign either from the
 * given selection files or from one place's downloads pulled out of an archive into a temporary
 * folder, and makes its compliance report. The report is written as a PDF when asked, then printed
 * as text or as one JSON object. In archive mode a stop signal during the pull ends the command
 * with ExitStatus::Stopped. The temporary folder must outlive the campaign built from it.
 */
#include "cli/campaigncommand.h"

#include "archive/archivepull.h"
#include "archive/pgconnection.h"
#include "cli/archivecommand.h"
#include "cli/clioptions.h"
#include "cli/clitext.h"
#include "cli/reportcommand.h"
#include "common/stopsignals.h"
#include "norm/campaign.h"
#include "norm/campaignjson.h"
#include "norm/campaignreport.h"
#include "print/campaignreportpdf.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <optional>

namespace kapstat::cli {

namespace {

// The parsed command line: either selectionFiles, or archive together with place, as
// parseArguments checks.
struct CampaignArguments
{
    QStringList selectionFiles;
    QString archive; // with place instead of selection files: the downloads archived there
    QString place;
    // Filled by --from and --to independently; an end that is not given keeps its default value.
    norm::CampaignWindow window;
    bool json = false;
    QString pdf;
};

// nullopt with the reason when the arguments are not the command's.
std::optional<CampaignArguments> parseArguments(QStringList arguments, QString* error)
{
    CampaignArguments parsed;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--json")) {
            parsed.json = true;
            continue;
        }
        // Every option but --json takes a value, so one given last without it returns nullopt with
        // error left empty, and only the usage is printed.
        if (arguments.isEmpty())
            return std::nullopt;
        const QString value = arguments.takeFirst();
        // --pom may be repeated; each one adds its file in command-line order.
        if (argument == QLatin1String("--pom"))
            parsed.selectionFiles << value;
        else if (argument == QLatin1String("--pdf"))
            parsed.pdf = value;
        else if (argument == QLatin1String("--archive"))
            parsed.archive = value;
        else if (argument == QLatin1String("--place"))
            parsed.place = value;
        else if (argument == QLatin1String("--from") || argument == QLatin1String("--to")) {
            // moment() fills error for a malformed time, so the caller prints that reason above
            // the usage.
            const auto at = moment(value, error);
            if (!at)
                return std::nullopt;
            (argument == QLatin1String("--from") ? parsed.window.from : parsed.window.to) = at;
        } else
            return std::nullopt;
    }
    // Either --archive or --place selects archive mode, which then needs both of them and no
    // --pom; otherwise at least one --pom is needed. Example: "--place X --pom a.pom" fails
    // because archive is empty, and "--json" alone fails for lack of files.
    const bool fromArchive = !parsed.archive.isEmpty() || !parsed.place.isEmpty();
    if (fromArchive
            ? parsed.archive.isEmpty() || parsed.place.isEmpty() || !parsed.selectionFiles.isEmpty()
            : parsed.selectionFiles.isEmpty())
        return std::nullopt;
    return parsed;
}

// The place's archived downloads, each pulled into the folder as a database of its own, as the
// downloads that were pushed, and named as the archive lists them; nullptr after telling err why
// not.
std::unique_ptr<norm::Campaign> archivedCampaign(const CampaignArguments& arguments,
                                                 const QTemporaryDir& folder,
                                                 common::StopSignals& stopSignals, QTextStream& err)
{
    // The pull writes into this folder, so an unusable folder stops the command before the archive
    // is opened.
    if (!folder.isValid()) {
        err << CliText::tr("Nie można utworzyć folderu tymczasowego: %1").arg(folder.errorString())
            << Qt::endl;
        return nullptr;
    }
    archive::PgConnection db;
    if (!openArchive(db, arguments.archive, err))
        return nullptr;
    QString error;
    const auto pulled = archive::ArchivePull::pullDownloads(
        db, arguments.place, {arguments.window.from, arguments.window.to}, folder.path(), &error,
        [&stopSignals](qint64, qint64) { return !stopSignals.arrived(); });
    // campaignOf runs only after a successful pull; a failure in either step leaves its reason in
    // error, which is printed once below.
    auto campaign = pulled ? archive::ArchivePull::campaignOf(arguments.place, *pulled,
                                                              arguments.window, &error)
                           : nullptr;
    if (!campaign)
        err << error << Qt::endl;
    return campaign;
}

} // namespace

int runCampaignCommand(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    const auto parsed = parseArguments(arguments, &error);
    if (!parsed) {
        // error is empty when the arguments were only malformed, and then just the usage follows.
        if (!error.isEmpty())
            err << error << '\n';
        err << CliText::tr("Użycie: campaign --pom PLIK.pom [--pom PLIK.pom ...] [--from "
                           "\"rrrr-MM-dd gg:mm:ss\"] [--to \"rrrr-MM-dd gg:mm:ss\"] [--json] "
                           "[--pdf PLIK.pdf]\n"
                           "       campaign --archive URL --place MIEJSCE [--from \"rrrr-MM-dd "
                           "gg:mm:ss\"] [--to \"rrrr-MM-dd gg:mm:ss\"] [--json] [--pdf PLIK.pdf]")
            << Qt::endl;
        return ExitStatus::Usage;
    }
    // Kept until the command ends: the campaign reads the pulled databases to the last page.
    std::optional<QTemporaryDir> pulled;
    // Declared after pulled, so it is destroyed first and lets go of the pulled databases before
    // the temporary folder is removed.
    std::unique_ptr<norm::Campaign> campaign;
    // Ctrl-C or a SIGTERM while the archive's downloads come in: the temporary folder goes.
    common::StopSignals stopSignals;
    // An empty archive means file mode, since parseArguments accepts archive only together with
    // place.
    if (parsed->archive.isEmpty())
        campaign = norm::Campaign::open(parsed->selectionFiles, parsed->window, &error);
    else {
        // Only archive mode calls watch(); file mode never does.
        stopSignals.watch();
        campaign = archivedCampaign(*parsed, pulled.emplace(), stopSignals, err);
        if (!campaign)
            return stopSignals.arrived() ? ExitStatus::Stopped : ExitStatus::Failed;
    }
    // In file mode Campaign::open may return null with its reason in error; the report step is
    // then skipped and that reason is printed.
    const auto report = campaign ? norm::CampaignReport::make(*campaign, &error) : std::nullopt;
    if (!report) {
        err << error << Qt::endl;
        return ExitStatus::Failed;
    }
    // The PDF is written before anything goes to stdout, so a failed write fails the command with
    // stdout left empty.
    if (!parsed->pdf.isEmpty() &&
        print::CampaignReportPdf(*campaign, *report).write(parsed->pdf, &error) !=
            print::CampaignReportPdf::Outcome::Written) {
        err << error << Qt::endl;
        return ExitStatus::Failed;
    }
    if (parsed->json) {
        out << QString::fromUtf8(norm::CampaignJson::of(*campaign, *report)) << '\n';
        out.flush();
    } else
        printReportText(out, report->text);
    return ExitStatus::Done;
}

} // namespace kapstat::cli
