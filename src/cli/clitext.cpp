#include "cli/clitext.h"

#include <QCoreApplication>

namespace kapstat::cli {

QString tr(const char* text)
{
    return QCoreApplication::translate("kapstat-cli", text);
}

QString systemName(device::MeasuringSystem system)
{
    switch (system) {
    case device::MeasuringSystem::Star:
        return tr("gwiazda");
    case device::MeasuringSystem::Delta:
        return tr("trójkąt");
    case device::MeasuringSystem::SinglePhase:
        break;
    }
    return tr("1 faza");
}

} // namespace kapstat::cli
