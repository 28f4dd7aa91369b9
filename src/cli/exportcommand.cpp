#include "cli/exportcommand.h"

#include "browse/comtradeexport.h"
#include "browse/csvexport.h"
#include "browse/textexport.h"
#include "cli/clioptions.h"
#include "cli/clitext.h"
#include "cli/databasesession.h"

#include <optional>

namespace kapstat::cli {

namespace {

using download::TableKind;

enum class Format
{
    Text,
    Csv,
    Comtrade
};

struct ExportRequest
{
    QString selectionFile;
    std::optional<Format> format;
    QString target; // the --out name, the --csv file or the --comtrade folder
    std::optional<TableKind> table;
    bool binary = false;
    bool conditionsOnly = false;
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
};

QString usage()
{
    return CliText::tr(
        "Użycie: export --pom PLIK.pom (--out NAZWA.prn | --csv PLIK.csv [--table "
        "rms|harm|events] | --comtrade FOLDER [--binary]) [--conditions-only] [--from "
        "\"rrrr-MM-dd gg:mm:ss\"] [--to \"rrrr-MM-dd gg:mm:ss\"]");
}

bool takeTarget(ExportRequest& request, Format format, const QString& target, QString* error)
{
    if (request.format) {
        *error = CliText::tr("Podaj dokładnie jedno z: --out, --csv albo --comtrade.");
        return false;
    }
    request.format = format;
    request.target = target;
    return true;
}

// Reads one option and its value into the request; false with the message when it is wrong.
bool takeOption(const QString& option, const QString& value, ExportRequest& request, QString* error)
{
    if (option == QLatin1String("--pom")) {
        request.selectionFile = value;
    } else if (option == QLatin1String("--out")) {
        return takeTarget(request, Format::Text, value, error);
    } else if (option == QLatin1String("--csv")) {
        return takeTarget(request, Format::Csv, value, error);
    } else if (option == QLatin1String("--comtrade")) {
        return takeTarget(request, Format::Comtrade, value, error);
    } else if (option == QLatin1String("--table")) {
        request.table = tableKind(value, error);
        return request.table.has_value();
    } else if (option == QLatin1String("--from") || option == QLatin1String("--to")) {
        const auto time = moment(value, error);
        (option == QLatin1String("--from") ? request.from : request.to) = time;
        return time.has_value();
    } else {
        *error = CliText::tr("Nieznana opcja: %1").arg(option);
        return false;
    }
    return true;
}

// The options that only some formats take.
bool fitsTheFormat(const ExportRequest& request, QString* error)
{
    if (request.table && request.format != Format::Csv)
        *error = CliText::tr("Opcja --table dotyczy tylko --csv.");
    else if (request.binary && request.format != Format::Comtrade)
        *error = CliText::tr("Opcja --binary dotyczy tylko --comtrade.");
    else if ((request.from || request.to) && request.format == Format::Text)
        *error = CliText::tr("Opcje --from i --to nie dotyczą --out.");
    return error->isEmpty();
}

std::optional<ExportRequest> parse(QStringList arguments, QString* error)
{
    ExportRequest request;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--conditions-only") || option == QLatin1String("--binary")) {
            (option == QLatin1String("--binary") ? request.binary : request.conditionsOnly) = true;
            continue;
        }
        if (arguments.isEmpty()) {
            *error = CliText::tr("Opcja %1 wymaga wartości.").arg(option);
            return std::nullopt;
        }
        if (!takeOption(option, arguments.takeFirst(), request, error))
            return std::nullopt;
    }
    if (request.selectionFile.isEmpty() || !request.format) {
        *error = CliText::tr("Podaj --pom i jedno z: --out, --csv albo --comtrade.");
        return std::nullopt;
    }
    if (!fitsTheFormat(request, error))
        return std::nullopt;
    return request;
}

// The records between --from and --to, both inclusive; a missing end leaves the range open.
browse::ExportSelection selection(const browse::BrowseState& state, const ExportRequest& request)
{
    browse::ExportSelection rows{.filter = state.filter()};
    if (request.from || request.to)
        rows.limits = browse::ExportLimits{
            request.from.value_or(QDateTime()), request.to.value_or(QDateTime()), {}};
    return rows;
}

browse::ExportOutcome exportCsv(DatabaseSession& session, const ExportRequest& request)
{
    browse::BrowseTable* table = session.browse().table(request.table.value_or(TableKind::Rms));
    if (!table)
        return {{}, missingTable(request.selectionFile)};
    return browse::CsvExport::exportTable(*table, selection(session.browse(), request),
                                          request.target, session.browse().databaseFiles());
}

browse::ExportOutcome exportComtrade(DatabaseSession& session, const ExportRequest& request)
{
    using DataFormat = browse::ComtradeExport::DataFormat;
    return browse::ComtradeExport::exportRecords(
        session.browse(), selection(session.browse(), request), request.target,
        request.binary ? DataFormat::Binary : DataFormat::Ascii);
}

browse::ExportOutcome exportText(DatabaseSession& session, const ExportRequest& request)
{
    return browse::TextExport::exportTables(
        session.browse(), {TableKind::Rms, TableKind::Harm, TableKind::Events}, request.target);
}

using Exporter = browse::ExportOutcome (*)(DatabaseSession&, const ExportRequest&);

Exporter exporter(Format format)
{
    switch (format) {
    case Format::Csv:
        return exportCsv;
    case Format::Comtrade:
        return exportComtrade;
    case Format::Text:
        break;
    }
    return exportText;
}

} // namespace

int runExportCommand(const QStringList& arguments)
{
    DatabaseSession session;
    QString error;
    const auto request = parse(arguments, &error);
    if (!request) {
        session.err() << error << '\n' << usage() << Qt::endl;
        return ExitStatus::Usage;
    }
    if (!session.open(request->selectionFile))
        return ExitStatus::Failed;
    session.browse().setConditionFilter(request->conditionsOnly);
    const browse::ExportOutcome outcome = exporter(*request->format)(session, *request);
    for (const QString& file : outcome.files)
        session.out() << file << '\n';
    session.out().flush();
    if (outcome.error) {
        session.err() << *outcome.error << Qt::endl;
        return ExitStatus::Failed;
    }
    return ExitStatus::Done;
}

} // namespace kapstat::cli
