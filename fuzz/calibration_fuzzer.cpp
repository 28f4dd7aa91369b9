// Feeds arbitrary bytes to the readers of calibration data: a calibration file (.kal) as it is
// loaded from disk, and a calibration block as the recorder sends it.
#include "device/calibrationblock.h"
#include "fuzzinput.h"
#include "service/calibrationfile.h"

using namespace kapstat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    device::CalibrationSet blockSet;
    device::RangeScale scale;
    device::calibrationblock::decode(device::ResponseBytes(bytes), blockSet, scale);

    const QString path = fuzzFile(bytes, QStringLiteral("fuzz.kal"));
    device::CalibrationSet fileSet;
    if (!path.isEmpty())
        service::calibrationfile::load(fileSet, path);
    return 0;
}
