#pragma once

#include "common/dialogfolder.h"
#include "common/guardedfiles.h"
#include "common/plotimage.h"

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QCustomPlot;
class QPaintDevice;
class QRectF;
class QWidget;

namespace kapstat::common {

// A picture format a chart offers in its save dialog, under the window's own filter text.
struct PlotImageType
{
    QString filter;
    PlotImageFormat format;
};

// Saving a chart as a picture and painting it on a printed page, as the time chart and the quick
// preview both offer them.
class PlotOutput
{
public:
    struct Choice
    {
        QString path;
        PlotImageFormat format = PlotImageFormat::Bitmap; // of the filter chosen
    };
    // Asks for a picture's file; nullopt when cancelled. Tests answer it themselves.
    using Dialog = std::function<std::optional<Choice>(const QString& folder,
                                                       const QList<PlotImageType>& types)>;

    // Never writes over one of the guarded files; parent: the dialog's window.
    PlotOutput(QCustomPlot& plot, const GuardedFiles& guarded, QWidget* parent);

    // Where the dialog starts, and what remembers the folder chosen.
    void setDialogFolder(DialogFolder folder) { m_folder.emplace(std::move(folder)); }
    void setDialog(Dialog dialog) { m_dialog = std::move(dialog); }

    // Asks for a file of one of the types and writes the chart there as it shows on the screen.
    // A name typed without an extension gets the chosen type's; the file is written in the
    // format its name says. The message when it could not be written, else nullopt (also when
    // cancelled).
    std::optional<QString> saveImage(const QString& title, const QList<PlotImageType>& types);

    // The chart drawn at the given size, scaled to fit the area of the device with its
    // proportions kept; false when the device cannot be painted on.
    bool paint(QPaintDevice& device, const QRectF& area, QSize size) const;

private:
    std::optional<Choice> runDialog(const QString& title, const QString& folder,
                                    const QList<PlotImageType>& types) const;

    QCustomPlot& m_plot;
    const GuardedFiles& m_guarded;
    QWidget* m_parent;
    std::optional<DialogFolder> m_folder;
    Dialog m_dialog;
};

} // namespace kapstat::common
