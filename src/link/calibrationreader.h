#pragma once

#include "device/calibrationset.h"

#include <QObject>

namespace kapstat::link {
class RecorderLink;
}

namespace kapstat::link {

// Keeps the program's calibration set and range scale filled from every calibration block the
// recorder sends, whatever operation asked for it, before that operation's own rows run.
class CalibrationReader : public QObject
{
    Q_OBJECT

public:
    CalibrationReader(link::RecorderLink& link, device::CalibrationSet& set,
                      device::RangeScale& scale, QObject* parent = nullptr);

Q_SIGNALS:
    void calibrationRead();
};

} // namespace kapstat::link
