#include "common/plotoutput.h"

#include "common/customplot.h"
#include "common/savefiledialog.h"

namespace kapstat::common {

PlotOutput::PlotOutput(QCustomPlot& plot, const GuardedFiles& guarded, QWidget* parent)
    : m_plot(plot), m_guarded(guarded), m_parent(parent)
{
}

std::optional<QString> PlotOutput::saveImage(const QString& title,
                                             const QList<PlotImageType>& types)
{
    const QString folder = m_folder ? m_folder->start() : QString();
    const auto choice = m_dialog ? m_dialog(folder, types) : runDialog(title, folder, types);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;
    if (m_folder)
        m_folder->remember(choice->path);
    const QString path = withImageExtension(choice->path, choice->format);
    return writePlotImage(m_plot, plotImageFormat(path), path, m_guarded);
}

std::optional<PlotOutput::Choice> PlotOutput::runDialog(const QString& title, const QString& folder,
                                                        const QList<PlotImageType>& types) const
{
    QList<SaveFileType> offered;
    for (const PlotImageType& type : types)
        offered.append({type.filter, imageSuffix(type.format)});
    const auto chosen = askSaveFile(m_parent, title, folder, offered);
    if (!chosen)
        return std::nullopt;
    return Choice{chosen->path, types[chosen->type].format};
}

bool PlotOutput::paint(QPaintDevice& device, const QRectF& area, QSize size) const
{
    QCPPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    const double scale = std::min(area.width() / size.width(), area.height() / size.height());
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    m_plot.toPainter(&painter, size.width(), size.height());
    return painter.end();
}

} // namespace kapstat::common
