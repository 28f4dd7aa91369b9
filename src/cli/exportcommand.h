#pragma once

#include <QStringList>

namespace kapstat::cli {

// "export --pom FILE.pom --out NAME.prn [--conditions-only]": the tables of the database as
// "Eksportuj dane do pliku TXT" writes them. "--csv FILE.csv [--table rms|harm|events]": one table
// as CSV; "--comtrade FOLDER [--binary]": the stored waveforms as COMTRADE records. CSV and
// COMTRADE are narrowed by --from and --to. The written files on stdout, one a line (for
// COMTRADE the .cfg of each record).
int runExportCommand(const QStringList& arguments);

} // namespace kapstat::cli
