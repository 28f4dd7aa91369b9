// Renders the calibration window to PNG files: calibration_window_shots [folder].
#include "calibrationwindowharness.h"
#include "windowshot.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace kapstat;

namespace {

bool shoot(CalibrationWindowHarness& h, const QDir& folder, const char* name)
{
    // Waits for two frames beyond the count so far, so the picture shows the window after the
    // change just made; with the && no picture is taken if the frames never come.
    return h.waitForFrames(h.frames + 2) &&
           saveWindowShot(h.window, folder, QString::fromLatin1(name));
}

} // namespace

int main(int argc, char** argv)
{
    const ShotProgram program(argc, argv);
    const auto& folder = program.folder();
    if (!folder)
        return 1;
    CalibrationWindowHarness h;
    h.window.show();
    h.conversation.readCoefficients();
    bool saved = shoot(h, *folder, "kalibracja-dc.png");
    // A fixed range puts the emulator's calibration generator on the inputs.
    h.window.gainMode()->setChecked(true);
    h.window.fixRangeField()->setValue(1);
    h.window.fixRangeButton()->click();
    // Putting shoot first keeps each later picture attempted after an earlier failure.
    saved = shoot(h, *folder, "kalibracja-wzmocnienia.png") && saved;
    h.window.loop()->setChecked(true);
    saved = shoot(h, *folder, "kalibracja-petla.png") && saved;
    h.window.closeNow();
    return saved ? 0 : 1;
}
