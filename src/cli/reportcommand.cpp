/*
 * Runs the report command: opens a selection file, builds a ComplianceReport from its browse
 * state, optionally writes it to a PDF, and prints the report's text with form feeds between its
 * parts. wantsPrintedReport lets main choose a GUI application whenever a report or campaign will
 * write a PDF.
 */
#include "cli/reportcommand.h"

#include "cli/clioptions.h"
#include "cli/clitext.h"
#include "cli/databasesession.h"
#include "norm/pccounterslots.h"
#include "print/reporttextdocument.h"

#include <optional>

namespace kapstat::cli {

namespace {

struct ReportArguments
{
    QString selectionFile;
    bool service = false;
    QString pdf;
};

// --pom is required. --pom and --pdf fail without a following value, and a repeated option keeps
// its last value.
std::optional<ReportArguments> parseArguments(QStringList arguments)
{
    ReportArguments parsed;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--service"))
            parsed.service = true;
        else if (argument == QLatin1String("--pom") && !arguments.isEmpty())
            parsed.selectionFile = arguments.takeFirst();
        else if (argument == QLatin1String("--pdf") && !arguments.isEmpty())
            parsed.pdf = arguments.takeFirst();
        else
            return std::nullopt;
    }
    if (parsed.selectionFile.isEmpty())
        return std::nullopt;
    return parsed;
}

void printLines(QTextStream& out, const QStringList& lines)
{
    for (const QString& line : lines)
        out << line << '\n';
}

// The ASCII form feed that separates the title, the main part and the additional part in the text
// output.
const QChar FormFeed(0x0C);

} // namespace

// --pdf must come after the command word. "report --pom a.pom --pdf r.pdf" returns true, while
// "--pdf r.pdf report" returns false.
bool wantsPrintedReport(const QStringList& arguments)
{
    for (const char* name : {"report", "campaign"}) {
        const qsizetype command = arguments.indexOf(QLatin1String(name));
        if (command >= 0 && arguments.indexOf(QLatin1String("--pdf"), command) > command)
            return true;
    }
    return false;
}

void printReportText(QTextStream& out, const norm::ComplianceReport& report)
{
    out << report.title << '\n' << FormFeed << '\n';
    printLines(out, report.main.plainLines());
    out << FormFeed << '\n';
    printLines(out, report.additional.plainLines());
    out.flush();
}

int runReportCommand(const QStringList& arguments)
{
    DatabaseSession session;
    const auto parsed = parseArguments(arguments);
    if (!parsed) {
        session.err() << CliText::tr("Użycie: report --pom PLIK.pom [--service] [--pdf PLIK.pdf]")
                      << Qt::endl;
        return ExitStatus::Usage;
    }
    if (!session.open(parsed->selectionFile))
        return ExitStatus::Failed;
    // failure carries the message shown when the report cannot be made.
    norm::PcCounterSlots slots;
    norm::ReportConditions conditions;
    conditions.serviceMode = parsed->service;
    norm::ComplianceReport::Failure failure;
    const auto report = norm::ComplianceReport::make(session.browse(), conditions, slots, &failure);
    if (!report) {
        session.err() << failure.message << Qt::endl;
        return ExitStatus::Failed;
    }
    // The PDF is written before the text is printed; if writing fails, the command returns Failed
    // and prints no text.
    if (!parsed->pdf.isEmpty()) {
        QString error;
        if (!print::ReportTextDocument::writePdf(session.browse(), *report, parsed->pdf, &error)) {
            session.err() << error << Qt::endl;
            return ExitStatus::Failed;
        }
    }
    printReportText(session.out(), *report);
    return ExitStatus::Done;
}

} // namespace kapstat::cli
