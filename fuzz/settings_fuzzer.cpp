// Feeds arbitrary bytes to the readers of configuration data: a settings file (.ust) as it is
// loaded from disk, and a configuration image as the recorder sends it.
#include "config/configurationmodel.h"
#include "config/imagedecoder.h"
#include "config/settingsfile.h"
#include "fuzzinput.h"

using namespace kapstat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    config::ConfigurationModel imageModel;
    config::imagedecoder::apply(imageModel, bytes, size % 2 == 0);

    const QString path = fuzzFile(bytes, QStringLiteral("fuzz.ust"));
    config::ConfigurationModel fileModel;
    if (!path.isEmpty())
        config::SettingsFile::load(fileModel, path);
    return 0;
}
