#pragma once

#include <QMap>
#include <QString>

// Every row of every table below the folder, keyed by table kind, station, time and phase (what
// identifies a record whatever download brought it), without the harmonics row numbers: two
// folders hold the same records when their rows are equal.
using Rows = QMap<QString, QString>;
Rows readRows(const QString& folder);
