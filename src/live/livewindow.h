#pragma once

#include "device/calibrationset.h"
#include "device/measuringsystem.h"
#include "link/closeguardeddialog.h"
#include "live/livestore.h"

class QPushButton;
class QTabWidget;

namespace kapstat::config {
class ConfigurationModel;
}
namespace kapstat::link {
struct RecorderStatus;
}

namespace kapstat::live {

class HarmonicsPage;
class LiveLoop;
class LiveValuePages;
class PhasorPage;
class WaveformPage;
class WiringPage;

// "Pomiary chwilowe": what the recorder measures now, frame after frame, on six pages.
class LiveWindow : public link::CloseGuardedDialog
{
    Q_OBJECT

public:
    // The pages, in order.
    enum Page
    {
        Waveforms,
        Totals,
        Phases,
        Phasors,
        Harmonics,
        Wiring,
    };

    // status: the status read last, whoever read it; the wiring check judges against its
    // station's nominal values.
    LiveWindow(LiveLoop& loop, const LiveStore& store, const device::RangeScale& scale,
               const config::ConfigurationModel& model, const link::RecorderStatus& status,
               QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    LiveValuePages* valuePages() const { return m_values; }
    WaveformPage* waveformPage() const { return m_waveforms; }
    PhasorPage* phasorPage() const { return m_phasors; }
    HarmonicsPage* harmonicsPage() const { return m_harmonics; }
    WiringPage* wiringPage() const { return m_wiring; }
    QPushButton* comparisonButton() const { return m_comparisonButton; }

Q_SIGNALS:
    // "Porównanie" (on the value pages): the counters window's comparison of the frames, while
    // the loop runs on.
    void comparisonRequested();

protected:
    bool requestClose() override;
    void showEvent(QShowEvent* event) override;

private:
    void fitAllCaptions();
    void createComparisonButton();
    void reset();
    void adaptTo(device::MeasuringSystem system);
    void showFrame();

    LiveLoop& m_loop;
    const LiveStore& m_store;
    const device::RangeScale& m_scale;
    const config::ConfigurationModel& m_model;
    const link::RecorderStatus& m_status;
    device::MeasuringSystem m_system = device::MeasuringSystem::Star;
    QTabWidget* m_pages = nullptr;
    LiveValuePages* m_values = nullptr;
    WaveformPage* m_waveforms = nullptr;
    PhasorPage* m_phasors = nullptr;
    HarmonicsPage* m_harmonics = nullptr;
    WiringPage* m_wiring = nullptr;
    QPushButton* m_comparisonButton = nullptr;
};

} // namespace kapstat::live
