// Renders the quick preview window with hand-made records to PNG files:
// preview_window_shots [folder].
#include "browse/recordpreview.h"
#include "previewrecords.h"
#include "print/quickpreviewwindow.h"
#include "windowshot.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

using namespace kapstat;
using namespace kapstat::browse;
using namespace previewrecords;
using enum device::MeasuringSystem;

namespace {

const QString SelectionFile = QStringLiteral("240305-102030_1_Hala produkcyjna.POM");

// Builds on the RMS record: I0ch is set to 2.1, and for L1..L3 it adds voltage and current
// samples. The voltage's second argument steps 0, -120, -240. The current's first argument steps
// 1200, 1500, 1800 and its second 0-25, -145, -265.
RecordValues waveformRecord()
{
    RecordValues record = rmsRecord({0.2, 0.2, 0.2, 0.005, 0.005, 0.005});
    record.insert(QStringLiteral("I0ch"), 2.1);
    for (int phase = 0; phase < 3; ++phase) {
        const QString suffix = QStringLiteral("L") + QString::number(phase + 1);
        record.insert(QStringLiteral("ProbkiU") + suffix, sineSamples(1600, -120 * phase));
        record.insert(QStringLiteral("ProbkiI") + suffix,
                      sineSamples(1200 + 300 * phase, -120 * phase - 25, 0.3));
    }
    return record;
}

RecordValues spectrumRecord()
{
    RecordValues record = harmonicsRecord(QStringLiteral("L2"));
    // Odd orders start at 4.0 and even ones at 0.8, both shrinking with order: order 5 gives
    // 4/(1+5/6)≈2.18, order 6 gives 0.8/2=0.4.
    const auto level = [](int order) { return (order % 2 ? 4.0 : 0.8) / (1 + order / 6.0); };
    // The min spectrum is half of sr and max is 1.6 times it; since level is positive, min < sr <
    // max holds at every order.
    addSpectrum(record, QStringLiteral("UH"), QStringLiteral("min"),
                [&](int order) { return 0.5 * level(order); });
    addSpectrum(record, QStringLiteral("UH"), QStringLiteral("sr"), level);
    addSpectrum(record, QStringLiteral("UH"), QStringLiteral("max"),
                [&](int order) { return 1.6 * level(order); });
    return record;
}

RecordValues phasorRecord()
{
    // Phase k gets a voltage of 231-2k at 35-120k and a current of 18+4k at 5-120k. So L3 has 227
    // at -205 and 26 at -235.
    RecordValues record = harmonicsRecord(QStringLiteral("L1"));
    for (int phase = 0; phase < 3; ++phase) {
        const QString suffix = QStringLiteral("L") + QString::number(phase + 1);
        addPhasor(record, QStringLiteral("U") + suffix,
                  polarDegrees(231 - 2 * phase, 35 - 120 * phase));
        addPhasor(record, QStringLiteral("I") + suffix,
                  polarDegrees(18 + 4 * phase, 5 - 120 * phase));
    }
    return record;
}

// A delta system stores the line voltages U13 and U23.
RecordValues deltaRecord()
{
    // Only L1 and L2 phasors are added here, and L3 has none: UL1 400 at 10, UL2 398 at 70, IL1 20
    // at -5, IL2 22 at 110.
    RecordValues record = harmonicsRecord(QStringLiteral("L1"));
    addPhasor(record, QStringLiteral("UL1"), polarDegrees(400, 10));
    addPhasor(record, QStringLiteral("UL2"), polarDegrees(398, 70));
    addPhasor(record, QStringLiteral("IL1"), polarDegrees(20, -5));
    addPhasor(record, QStringLiteral("IL2"), polarDegrees(22, 110));
    return record;
}

// A preview that could not be made is reported on stdout and counts as a failed shot. Otherwise it
// replaces the window's content and is saved as podglad-<name>.png.
bool save(print::QuickPreviewWindow& window, const std::optional<PreviewContent>& content,
          const QDir& folder, const QString& name)
{
    if (!content) {
        std::printf("brak podglądu %s\n", qPrintable(name));
        return false;
    }
    window.showContent(*content);
    return saveWindowShot(window, folder, QStringLiteral("podglad-%1.png").arg(name));
}

} // namespace

int main(int argc, char** argv)
{
    const ShotProgram program(argc, argv);
    const auto& folder = program.folder();
    if (!folder)
        return 1;

    // One window is reused for every shot; each showContent replaces what the previous one showed.
    print::QuickPreviewWindow window{common::GuardedFiles::none()};
    const RecordValues waveforms = waveformRecord();
    // All previews are built before any is saved; a missing one shows up only when save reaches
    // it, and the rest are still saved.
    const struct
    {
        const char* name;
        std::optional<PreviewContent> content;
    } shots[] = {
        {"przebiegi", rmsColumnPreview(waveforms, QStringLiteral("ProbkiUL2"), SelectionFile)},
        {"prad-zerowy", rmsColumnPreview(waveforms, QStringLiteral("I0ch"), SelectionFile)},
        {"harmoniczne",
         harmonicsColumnPreview(spectrumRecord(), QStringLiteral("UH5sr"), Star, SelectionFile)},
        {"wskazy-gwiazda",
         harmonicsColumnPreview(phasorRecord(), QStringLiteral("BUL1"), Star, SelectionFile)},
        {"wskazy-trojkat",
         harmonicsColumnPreview(deltaRecord(), QStringLiteral("BUL1"), Delta, SelectionFile)},
    };
    bool saved = true;
    // Saving before "&& saved" lets every shot be attempted after a failure.
    for (const auto& shot : shots)
        saved = save(window, shot.content, *folder, QString::fromLatin1(shot.name)) && saved;
    return saved ? 0 : 1;
}
