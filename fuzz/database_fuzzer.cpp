// Opens a measurement database made of arbitrary bytes, as a user opens one from a damaged disk
// or a hand edit: the selection file, the settings file, the three table files and a journal
// beside the RMS table, each taken from the input between separators, then reads it the ways
// the commands do.
#include "browse/browsestate.h"
#include "config/configurationmodel.h"
#include "download/downloadlayout.h"
#include "download/measurementtables.h"
#include "fuzzinput.h"
#include "norm/compliancestatistics.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <cstdint>

using namespace kapstat;

namespace {

// Between the parts of an input; scripts/fuzz.sh joins a real database's files with it.
constexpr char Separator[] = "\n#KAPSTAT-PLIK#\n";

const QString Name = QStringLiteral("231213-120000_1_Stacja");

// The files in the order of the input's parts; a part the input lacks leaves its file out.
std::array<QString, 6> filePaths(const QString& folder)
{
    const QString base = folder + QLatin1Char('/') + Name + QStringLiteral("_SP/") + Name;
    return {folder + QLatin1Char('/') + Name + QStringLiteral(".POM"),
            base + QStringLiteral(".CONF.ust"),
            base + download::DownloadLayout::tableSuffix(download::TableKind::Rms),
            base + download::DownloadLayout::tableSuffix(download::TableKind::Harm),
            base + download::DownloadLayout::tableSuffix(download::TableKind::Events),
            base + download::DownloadLayout::tableSuffix(download::TableKind::Rms) +
                QStringLiteral("-journal")};
}

void writeParts(const QByteArray& input, const QString& folder)
{
    const QByteArray separator(Separator);
    qsizetype from = 0;
    for (const QString& path : filePaths(folder)) {
        QFile::remove(path);
        if (from > input.size())
            continue;
        qsizetype to = input.indexOf(separator, from);
        if (to < 0)
            to = input.size();
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(input.mid(from, to - from));
        from = to + separator.size();
    }
}

void readDatabase(const QString& selectionFile)
{
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    if (state.open(selectionFile))
        return;
    state.checkTables();
    for (download::TableKind kind :
         {download::TableKind::Rms, download::TableKind::Harm, download::TableKind::Events})
        if (browse::BrowseTable* table = state.table(kind)) {
            table->rows(state.filter(), browse::BrowseTable::Direction::Backward, std::nullopt, 0,
                        50);
            table->recordTimes(state.filter());
        }
    QString error;
    norm::ComplianceStatistics::compute(norm::ComplianceSource::of(state, true), &error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const bool folderMade = QDir(dir.path()).mkpath(Name + QStringLiteral("_SP"));
    if (!folderMade)
        return 0;
    writeParts(fuzzBytes(data, size), dir.path());
    readDatabase(filePaths(dir.path())[0]);
    return 0;
}
