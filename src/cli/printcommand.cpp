/*
 * Runs the print command. It parses the options, opens the .pom selection through a
 * DatabaseSession, selects the requested columns on the chosen table as the print toggles would,
 * sets the time range, and writes the paged measurement report to a PDF, printing the page count.
 * Argument errors and refused columns return Usage. A file that will not open, a missing table, an
 * empty or unreadable table, and a failed PDF return Failed. The checks run in that order, so a
 * later check may assume the table exists.
 */
#include "cli/printcommand.h"

#include "cli/clioptions.h"
#include "cli/clitext.h"
#include "cli/databasesession.h"
#include "print/pagedreport.h"
#include "print/printsourcetimes.h"

#include <QDir>
#include <algorithm>
#include <optional>

namespace kapstat::cli {

namespace {

using download::TableKind;

// table defaults to Rms, but parse still requires --table to be given explicitly.
struct PrintArguments
{
    QString pom;
    TableKind table = TableKind::Rms;
    QStringList columns;
    QString pdf;
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    print::PrintOptions options;
};

QString usage()
{
    return CliText::tr(
        "Użycie: print --pom PLIK.pom --table rms|harm|events --columns NAZWA[,NAZWA...] "
        "--pdf PLIK.pdf [--from \"rrrr-MM-dd gg:mm:ss\" --to \"rrrr-MM-dd gg:mm:ss\"] "
        "[--title TYTUŁ] [--author AUTOR] [--shading]");
}

// Reads one option and its value into the arguments; false with the message when it is wrong.
bool takeOption(const QString& option, const QString& value, PrintArguments& parsed, QString* error)
{
    // Repeating an option overwrites its earlier value. Columns are split on commas with empty
    // parts dropped, so "a,,b" gives a and b.
    if (option == QLatin1String("--pom"))
        parsed.pom = value;
    else if (option == QLatin1String("--pdf"))
        parsed.pdf = value;
    else if (option == QLatin1String("--title"))
        parsed.options.title = value;
    else if (option == QLatin1String("--author"))
        parsed.options.author = value;
    else if (option == QLatin1String("--columns"))
        parsed.columns = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    else if (option == QLatin1String("--table")) {
        const auto kind = tableKind(value, error);
        if (!kind)
            return false;
        parsed.table = *kind;
    } else if (option == QLatin1String("--from") || option == QLatin1String("--to")) {
        const auto time = moment(value, error);
        if (!time)
            return false;
        (option == QLatin1String("--from") ? parsed.from : parsed.to) = time;
    } else {
        *error = CliText::tr("Nieznana opcja: %1").arg(option);
        return false;
    }
    return true;
}

// --shading is the only option that takes no value; any other option at the end of the list fails.
// The count limit is checked before duplicates, so "a,a" counts as two columns.
std::optional<PrintArguments> parse(QStringList arguments, QString* error)
{
    PrintArguments parsed;
    bool tableGiven = false;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--shading")) {
            parsed.options.shading = true;
            continue;
        }
        if (arguments.isEmpty()) {
            *error = CliText::tr("Opcja %1 wymaga wartości.").arg(option);
            return std::nullopt;
        }
        tableGiven |= option == QLatin1String("--table");
        if (!takeOption(option, arguments.takeFirst(), parsed, error))
            return std::nullopt;
    }
    if (parsed.pom.isEmpty() || parsed.pdf.isEmpty() || !tableGiven || parsed.columns.isEmpty()) {
        *error = CliText::tr("Podaj --pom, --table, --columns i --pdf.");
        return std::nullopt;
    }
    if (parsed.columns.size() > browse::PrintSelection::SlotCount) {
        *error = browse::BrowseState::printFullMessage();
        return std::nullopt;
    }
    // removeDuplicates returns how many entries it removed, so any repeated column name fails.
    if (parsed.columns.removeDuplicates() > 0) {
        *error = CliText::tr("Każdą kolumnę można wybrać tylko raz.");
        return std::nullopt;
    }
    return parsed;
}

// A column is printable only when the table has a column of that name and it is not hidden.
bool isPrintable(const browse::BrowseTable& table, const QString& name)
{
    return std::any_of(table.columns().begin(), table.columns().end(),
                       [&](const browse::DisplayColumn& c) { return c.name == name && !c.hidden; });
}

// Chooses the columns as the table windows' print toggles do; the message of the first refused.
std::optional<QString> selectColumns(browse::BrowseState& state, TableKind kind,
                                     const QStringList& columns)
{
    // runPrintCommand has already checked that the table exists before this dereference. The loop
    // stops at the first refused column; the columns toggled before it stay selected, but the
    // command then exits with Usage.
    const browse::BrowseTable& table = *state.table(kind);
    for (const QString& column : columns)
        if (!isPrintable(table, column) ||
            state.togglePrint(kind, 0, column) != browse::ToggleOutcome::Added)
            return CliText::tr("Kolumny %1 nie można wydrukować z tej tabeli.").arg(column);
    return std::nullopt;
}

// A measurement table without records has nothing to print; the events table prints empty.
// A table whose rows cannot be read says why rather than seeming empty.
std::optional<QString> emptyTable(const browse::BrowseState& state, TableKind kind)
{
    // A read failure is reported before the row count is checked, so an unreadable table is not
    // reported as empty.
    if (const auto& failure = state.model(kind)->readFailure())
        return *failure;
    if (kind == TableKind::Events || state.model(kind)->rowCount() > 0)
        return std::nullopt;
    return CliText::tr("Tabela „%1” nie zawiera żadnego rekordu - nie ma czego wydrukować.")
        .arg(QDir::toNativeSeparators(state.table(kind)->path()));
}

// Without a range every record prints; a range given by one end only reaches to the first or
// the last record on the other.
void setRange(const browse::BrowseState& state, const PrintArguments& parsed,
              print::PrintOptions& options)
{
    // allRecords is set only when neither end is given. A missing end takes the first or last
    // source time; without source times it becomes an invalid QDateTime. With only --from given,
    // to becomes times->last.
    options.allRecords = !parsed.from && !parsed.to;
    const auto times = print::printSourceTimes(state);
    options.from = parsed.from.value_or(times ? times->first : QDateTime());
    options.to = parsed.to.value_or(times ? times->last : QDateTime());
}

} // namespace

bool isPrintCommand(const QString& command)
{
    return command == QLatin1String("print");
}

// The session is created before parsing so that its error stream can print the usage text.
int runPrintCommand(const QStringList& arguments)
{
    DatabaseSession session;
    QString error;
    auto parsed = parse(arguments, &error);
    if (!parsed) {
        session.err() << error << '\n' << usage() << Qt::endl;
        return ExitStatus::Usage;
    }
    if (!session.open(parsed->pom))
        return ExitStatus::Failed;
    browse::BrowseState& state = session.browse();
    if (!state.table(parsed->table)) {
        session.err() << missingTable(parsed->pom) << Qt::endl;
        return ExitStatus::Failed;
    }
    if (const auto empty = emptyTable(state, parsed->table)) {
        session.err() << *empty << Qt::endl;
        return ExitStatus::Failed;
    }
    if (const auto refused = selectColumns(state, parsed->table, parsed->columns)) {
        session.err() << *refused << Qt::endl;
        return ExitStatus::Usage;
    }
    setRange(state, *parsed, parsed->options);
    print::ShadingSequence shading;
    // writePdf returns the page count, or nothing with the message in error.
    const auto pages = print::PagedReport::measurements(state, parsed->options, shading)
                           .writePdf(parsed->pdf, &error, state.databaseFiles());
    if (!pages) {
        session.err() << error << Qt::endl;
        return ExitStatus::Failed;
    }
    session.out()
        << CliText::tr("Zapisano wydruk w pliku %1, stron: %2.").arg(parsed->pdf).arg(*pages)
        << Qt::endl;
    return ExitStatus::Done;
}

} // namespace kapstat::cli
