#include "common/plotimage.h"

#include "common/customplot.h"
#include "common/outputfile.h"
#include "common/programversion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>

namespace kapstat::common {

namespace {

struct PlotImage
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::common::PlotImage)
};

// The resolution the chart is drawn at, so that its texts keep their on-screen size.
constexpr int ScreenDpi = 96;
constexpr double InchesPerMetre = 1 / 0.0254;

bool writeRaster(QCustomPlot& plot, const char* format, QIODevice& file)
{
    QImage image = plot.toPixmap(plot.width(), plot.height()).toImage();
    image.setDotsPerMeterX(qRound(ScreenDpi * InchesPerMetre));
    image.setDotsPerMeterY(qRound(ScreenDpi * InchesPerMetre));
    return image.save(&file, format);
}

// One page the size of the chart, drawn as vectors.
bool writePdf(QCustomPlot& plot, QIODevice& file)
{
    QPdfWriter pdf(&file);
    pdf.setCreator(ProgramVersion::madeBy());
    pdf.setResolution(ScreenDpi);
    const QSizeF points = QSizeF(plot.size()) * 72.0 / ScreenDpi;
    pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, {}, QPageSize::ExactMatch),
                                  QPageLayout::Portrait, QMarginsF()));
    QCPPainter painter;
    if (!painter.begin(&pdf))
        return false;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    plot.toPainter(&painter, plot.width(), plot.height());
    return painter.end();
}

} // namespace

PlotImageFormat plotImageFormat(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PlotImageFormat::Png;
    if (suffix == QLatin1String("pdf"))
        return PlotImageFormat::Pdf;
    return PlotImageFormat::Bitmap;
}

QString imageSuffix(PlotImageFormat format)
{
    switch (format) {
    case PlotImageFormat::Png:
        return QStringLiteral("png");
    case PlotImageFormat::Pdf:
        return QStringLiteral("pdf");
    case PlotImageFormat::Bitmap:
        break;
    }
    return QStringLiteral("bmp");
}

QString withImageExtension(const QString& path, PlotImageFormat format)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* known : {"bmp", "png", "pdf"})
        if (suffix == QLatin1String(known))
            return path;
    return path + QLatin1Char('.') + imageSuffix(format);
}

std::optional<QString> writePlotImage(QCustomPlot& plot, PlotImageFormat format,
                                      const QString& path, const GuardedFiles& guarded)
{
    OutputFile file(path, guarded);
    if (!file.create())
        return file.errorText();
    bool drawn = false;
    switch (format) {
    case PlotImageFormat::Bitmap:
        drawn = writeRaster(plot, "BMP", file);
        break;
    case PlotImageFormat::Png:
        drawn = writeRaster(plot, "PNG", file);
        break;
    case PlotImageFormat::Pdf:
        drawn = writePdf(plot, file);
        break;
    }
    if (drawn && file.commit())
        return std::nullopt;
    if (file.failed())
        return file.errorText();
    return OutputFile::writeFailure(path, PlotImage::tr("nie udało się utworzyć obrazu wykresu"));
}

} // namespace kapstat::common
