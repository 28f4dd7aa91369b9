#pragma once

#include "live/wiringdiagram.h"
#include "live/wiringresult.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QTableWidget;

namespace kapstat::live {

// The measured phasors over the grey ones of a right connection.
class WiringPhasorView : public QWidget
{
    Q_OBJECT

public:
    explicit WiringPhasorView(QWidget* parent = nullptr);

    void show(const WiringDiagram& diagram);
    const WiringDiagram& diagram() const { return m_diagram; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WiringDiagram m_diagram;
};

// "Kontrola podłączenia": whether the recorder is connected right, what is wrong and what to do,
// the phasors beside those of a right connection, and the channels' RMS values and angles.
class WiringPage : public QWidget
{
    Q_OBJECT

public:
    explicit WiringPage(QWidget* parent = nullptr);

    void reset();
    // station: the index (0..7) of the station whose nominal values the result was judged by.
    void show(const WiringResult& result, int station);

    QLabel* verdict() const { return m_verdict; }
    QLabel* basis() const { return m_basis; }
    QListWidget* findings() const { return m_findings; }
    QTableWidget* channels() const { return m_channels; }
    WiringPhasorView* phasors() const { return m_phasors; }

private:
    void showFindings(const WiringResult& result);
    void showChannels(const WiringResult& result);

    QLabel* m_verdict = nullptr;
    QLabel* m_basis = nullptr;
    QListWidget* m_findings = nullptr;
    WiringPhasorView* m_phasors = nullptr;
    QTableWidget* m_channels = nullptr;
};

} // namespace kapstat::live
