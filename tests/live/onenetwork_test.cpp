// One network, one picture: the emulated recorder's first live frame and its first stored record
// come from the same moment of its mains, so the live phasor page, the wiring page and the
// preview of the downloaded record must draw every phasor at the same angle to the first voltage,
// and the emulator's right network as engineers draw it: L1 up, L2 lower right, L3 lower left
// (U23 60° clockwise from U13), each lagging current clockwise of its voltage. The angles are
// read from the arrows' end points as each picture draws them.
#include "browse/recordpreview.h"
#include "config/configurationmodel.h"
#include "config/selectionentries.h"
#include "config/settingslines.h"
#include "download/downloadconversation.h"
#include "download/sqlitedatabase.h"
#include "live/liveloop.h"
#include "live/phasordiagram.h"
#include "live/wiringcheck.h"
#include "live/wiringdiagram.h"
#include "recorderonline.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>

using namespace kapstat;
using device::MeasuringSystem;

namespace {

// Degrees clockwise from straight up, by channel ("UL2", "U23", "IL3"), relative to the first
// voltage.
using Angles = std::map<QString, double>;

struct Drawn
{
    QString label;
    QPointF from;
    QPointF to;
};

double clockwiseFromUp(QPointF from, QPointF to)
{
    const QPointF d = to - from;
    return std::atan2(d.x(), d.y()) * 180 / std::numbers::pi;
}

// The delta's triangle draws U32 from the second voltage's tip back to the origin, which is U23
// reversed; U21 follows from the other two.
Angles anglesOf(const QList<Drawn>& arrows)
{
    Angles angles;
    for (const Drawn& a : arrows) {
        const double angle = clockwiseFromUp(a.from, a.to);
        if (a.label == QLatin1String("U32"))
            angles[QStringLiteral("U23")] = angle + 180;
        else if (a.label != QLatin1String("U21"))
            angles[a.label] = angle;
    }
    const double first = angles.count(QStringLiteral("UL1")) ? angles[QStringLiteral("UL1")]
                                                             : angles[QStringLiteral("U13")];
    for (auto& [name, angle] : angles)
        angle = std::remainder(angle - first, 360.0);
    return angles;
}

Angles livePhasorPage(const live::LiveStore& store, const device::RangeScale& scale,
                      MeasuringSystem system)
{
    const live::PhasorDiagram d = live::phasorDiagram(store, scale, system);
    QList<Drawn> arrows;
    for (const auto* list : {&d.voltages, &d.currents})
        for (const live::PhasorArrow& a : *list)
            arrows.append({a.label, a.from, a.to});
    return anglesOf(arrows);
}

Angles wiringPage(const live::LiveStore& store, const config::RecorderConfiguration& configuration)
{
    const live::WiringDiagram d = live::wiringDiagram(
        live::WiringCheck::check(store, live::WiringSettings::of(configuration, 0)));
    QList<Drawn> arrows;
    for (const live::WiringArrow& a : d.measured)
        arrows.append({a.label, {}, a.tip});
    return anglesOf(arrows);
}

Angles storedRecordPreview(const browse::RecordValues& record, MeasuringSystem system)
{
    const auto content = browse::harmonicsColumnPreview(record, QStringLiteral("BUL1"), system, {});
    if (!content)
        return {};
    QList<Drawn> arrows;
    for (const int slot : {browse::VoltageArrows, browse::CurrentArrows})
        for (const browse::PreviewArrow& a : content->slots[slot].arrows)
            arrows.append({a.label, a.from, a.to});
    return anglesOf(arrows);
}

// The phasor columns of the first harmonics row of the download in the folder.
browse::RecordValues firstStoredPhasors(const QString& folder)
{
    QDirIterator files(folder, {QStringLiteral("*.HARM.db")}, QDir::Files,
                       QDirIterator::Subdirectories);
    if (!files.hasNext())
        return {};
    download::SqliteDatabase db;
    if (!db.open(files.next(), download::SqliteDatabase::Mode::ReadOnly))
        return {};
    auto select = db.prepare(QStringLiteral("SELECT * FROM tabela ORDER BY rowid LIMIT 1"));
    browse::RecordValues record;
    if (!select || !select->step())
        return record;
    auto names = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info('tabela')"));
    for (int c = 0; names && names->step(); ++c)
        record.insert(names->column(0).toString(), select->column(c));
    return record;
}

// The emulated recorder records phasors with every record.
sim::SimOptions recorderOf(MeasuringSystem system)
{
    config::ConfigurationModel model;
    model.setSelected(config::entries::Phasors, true);
    sim::SimOptions options;
    for (const config::SettingsLine& line : config::settingsLines())
        options.settingsLines << line.write(model.configuration());
    options.system = system;
    options.scenario.records = 2;
    options.scenario.events = 0;
    return options;
}

} // namespace

TEST(OneNetwork, LivePhasorsWiringPageAndStoredPreviewDrawTheSameAngles)
{
    struct Case
    {
        MeasuringSystem system;
        Angles right;     // the voltages of a right network, clockwise from the first
        double il1Lowest; // IL1 lags its reference, lying between these angles
        double il1Highest;
        int arrows; // voltages and currents the wiring page draws
    };
    // Under delta IL1's reference, the star-equivalent U1, lies 30° counter-clockwise of U13.
    for (const Case& c : {Case{MeasuringSystem::Star,
                               {{QStringLiteral("UL2"), 120}, {QStringLiteral("UL3"), -120}},
                               0,
                               40,
                               6},
                          Case{MeasuringSystem::Delta, {{QStringLiteral("U23"), 60}}, -30, 10, 5},
                          Case{MeasuringSystem::SinglePhase, {}, 0, 40, 2}}) {
        SCOPED_TRACE(int(c.system));
        RecorderOnLine recorder(recorderOf(c.system));
        live::LiveLoop loop{recorder.link, recorder.model, recorder.store};
        Angles live, wiring;
        // The pictures of the first frame, before the next one replaces it.
        QObject::connect(&loop, &live::LiveLoop::frameAnalysed, [&] {
            if (!live.empty())
                return;
            live = livePhasorPage(recorder.store, recorder.scale, c.system);
            wiring = wiringPage(recorder.store, recorder.model.configuration());
            loop.requestClose();
        });
        loop.start();
        ASSERT_TRUE(recorder.waitFor([&] { return !live.empty() && !recorder.link.isBusy(); }));

        QTemporaryDir folder;
        download::DownloadConversation download{recorder.link, recorder.model, recorder.reader};
        bool finished = false;
        QObject::connect(&download, &download::DownloadConversation::finished,
                         [&finished] { finished = true; });
        download.start(folder.path());
        ASSERT_TRUE(recorder.waitFor([&] { return finished; }));
        const Angles stored = storedRecordPreview(firstStoredPhasors(folder.path()), c.system);

        ASSERT_EQ(int(wiring.size()), c.arrows);
        for (const auto& [name, angle] : wiring) {
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(live.count(name));
            ASSERT_TRUE(stored.count(name));
            EXPECT_NEAR(std::remainder(live.at(name) - angle, 360.0), 0, 0.5);
            EXPECT_NEAR(std::remainder(stored.at(name) - angle, 360.0), 0, 0.5);
        }
        for (const auto& [name, angle] : c.right)
            EXPECT_NEAR(wiring.at(name), angle, 1) << name.toStdString();
        EXPECT_GT(wiring.at(QStringLiteral("IL1")), c.il1Lowest);
        EXPECT_LT(wiring.at(QStringLiteral("IL1")), c.il1Highest);
    }
}
