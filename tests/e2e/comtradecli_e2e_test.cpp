// kapstat-cli export --comtrade over databases downloaded from kapstat-sim in every measuring
// system, read back by the reader written from the standard and compared with what the quick
// preview draws for the same records.
#include "cliprocess.h"
#include "browse/browsestate.h"
#include "browse/recordpreview.h"
#include "common/datetimetext.h"
#include "comtradereader.h"
#include "config/configurationmodel.h"
#include "downloadeddatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kapstat;
using device::MeasuringSystem;
using download::TableKind;

namespace {

struct SystemCase
{
    MeasuringSystem system;
    QStringList channels;
};

class ComtradeCliTest : public ::testing::TestWithParam<SystemCase>
{
};

// What the preview draws for the channel's samples column in the record.
QList<double> drawn(const browse::RecordValues& record, const QString& channel)
{
    const auto preview =
        browse::rmsColumnPreview(record, QStringLiteral("Probki") + channel, QString());
    if (!preview)
        return {};
    QList<double> values;
    const int slot =
        channel.startsWith(QLatin1Char('U')) ? browse::VoltageLine : browse::CurrentLine;
    for (const QPointF& point : preview->slots[slot].points)
        values << point.y();
    return values;
}

} // namespace

TEST_P(ComtradeCliTest, EveryRecordReadsBackAsThePreviewDrawsIt)
{
    QTemporaryDir dir;
    const QString pom = fixtures::downloadRichDatabase(dir.path(), GetParam().system, 40);
    ASSERT_FALSE(pom.isEmpty());
    config::ConfigurationModel configuration;
    browse::BrowseState state(configuration);
    ASSERT_EQ(state.open(pom), std::nullopt);
    const browse::PagedTableModel& model = *state.model(TableKind::Rms);
    ASSERT_GT(model.rowCount(), 0);

    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "BINARY" : "ASCII");
        const QString folder = dir.filePath(binary ? QStringLiteral("bin") : QStringLiteral("txt"));
        QStringList arguments{"export", "--pom", pom, "--comtrade", folder};
        if (binary)
            arguments << QStringLiteral("--binary");
        const CliRun run = runCli(arguments);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QStringList files = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(files.size(), model.rowCount()) << "one record for each, in the table's order";
        for (int row = 0; row < files.size(); ++row) {
            const fixtures::ComtradeFile record = fixtures::readComtrade(files[row]);
            const browse::RecordValues values = model.recordValues(row);
            EXPECT_EQ(record.fileType, binary ? QStringLiteral("BINARY") : QStringLiteral("ASCII"));
            EXPECT_EQ(record.trigger, common::DateTimeText::parseDateTime(
                                          values.value(QStringLiteral("DiC")).toString()));
            EXPECT_EQ(record.station, state.selection().place);
            QStringList channels;
            const browse::StationRatios& ratios =
                state.norm().stations[values.value(QStringLiteral("NrSt")).toInt() - 1];
            for (const fixtures::ComtradeAnalog& analog : record.analogs) {
                channels << analog.id;
                EXPECT_EQ(analog.values, drawn(values, analog.id)) << analog.id.toStdString();
                EXPECT_EQ(analog.primary,
                          analog.unit == QLatin1String("V") ? ratios.vtPrimary : ratios.ctPrimary);
            }
            EXPECT_EQ(channels, GetParam().channels);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EverySystem, ComtradeCliTest,
    ::testing::Values(SystemCase{MeasuringSystem::Star, {"UL1", "UL2", "UL3", "IL1", "IL2", "IL3"}},
                      SystemCase{MeasuringSystem::Delta, {"UL1", "UL2", "IL1", "IL2"}},
                      SystemCase{MeasuringSystem::SinglePhase, {"UL1", "IL1"}}),
    [](const ::testing::TestParamInfo<SystemCase>& info) {
        return std::string(info.param.system == MeasuringSystem::Star    ? "Star"
                           : info.param.system == MeasuringSystem::Delta ? "Delta"
                                                                         : "SinglePhase");
    });
