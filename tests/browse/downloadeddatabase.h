#pragma once

#include "device/measuringsystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

namespace kapstat::browse {
class BrowseTable;
}

namespace kapstat::fixtures {

// Downloads from kapstat-sim, through kapstat-cli, a database whose records carry plain values,
// storage conditions, waveform samples, harmonics and phasors, and events; returns the
// selection file of its first station ("" when the download failed).
QString downloadRichDatabase(const QString& folder, device::MeasuringSystem system,
                             int records = 300);

// The same with the recorder set for the compliance test with the default norm, so that the
// database makes a report.
QString downloadNormDatabase(const QString& folder, int records = 150,
                             device::MeasuringSystem system = device::MeasuringSystem::Star);

// The first columns of the table, shown and not leading, whose names start with the prefix.
QStringList columnsStarting(const browse::BrowseTable& table, const QString& prefix, int count);

// Every file under the folder, at any depth, by path, with a digest of its bytes: what a test
// compares to show that a command changed no file.
std::map<QString, QByteArray> fileDigests(const QString& folder);

} // namespace kapstat::fixtures
