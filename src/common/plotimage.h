#pragma once

#include "common/guardedfiles.h"

#include <QString>
#include <optional>

class QCustomPlot;

namespace kapstat::common {

enum class PlotImageFormat
{
    Bitmap,
    Png,
    Pdf
};

// "bmp", "png" or "pdf".
QString imageSuffix(PlotImageFormat format);
// The format a file's extension asks for: ".png" PNG, ".pdf" PDF, anything else a bitmap.
PlotImageFormat plotImageFormat(const QString& path);
// The path with the format's extension added when its name ends in none of the three (a name
// typed without one in a save dialog), so the file is what its name says.
QString withImageExtension(const QString& path, PlotImageFormat format);

// The chart as it shows on the screen, at its on-screen size, as an image or a one-page PDF;
// written whole or not at all, never over a guarded file. nullopt when written, else the message.
std::optional<QString> writePlotImage(QCustomPlot& plot, PlotImageFormat format,
                                      const QString& path, const GuardedFiles& guarded);

} // namespace kapstat::common
