#include "link/calibrationreader.h"

#include "device/calibrationblock.h"
#include "link/commandtable.h"
#include "link/recorderlink.h"

namespace kapstat::link {

CalibrationReader::CalibrationReader(link::RecorderLink& link, device::CalibrationSet& set,
                                     device::RangeScale& scale, QObject* parent)
    : QObject(parent)
{
    link.router().onCode(
        link::Command::ReadCalibration,
        [this, &set, &scale](const device::ResponseBytes& response, const link::Operation&) {
            device::calibrationblock::decode(response, set, scale);
            Q_EMIT calibrationRead();
        });
}

} // namespace kapstat::link
