#pragma once

#include "norm/compliancereport.h"

#include <QStringList>
#include <QTextStream>

namespace kapstat::cli {

// "report --pom FILE.pom [--service] [--pdf OUT.pdf]": the compliance report of a database, as
// the main window's action makes it with every table window shown.
int runReportCommand(const QStringList& arguments);

// Whether the arguments (without the program name) ask for a printed report or campaign report,
// which needs the GUI application object.
bool wantsPrintedReport(const QStringList& arguments);

// The title, a form feed, the main report, a form feed and the additional statistics.
void printReportText(QTextStream& out, const norm::ComplianceReport& report);

} // namespace kapstat::cli
