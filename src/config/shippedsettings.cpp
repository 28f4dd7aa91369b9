#include "config/shippedsettings.h"

#include <QCoreApplication>
#include <QDir>

namespace kapstat::config {

const QList<ShippedSetting>& ShippedSettings::all()
{
    static const QList<ShippedSetting> settings{
        {QStringLiteral("norma"), tr("badanie zgodności z PN-EN 50160: tryb normy, zapis co 10 "
                                     "minut, przerwy i przepięcia")},
        {QStringLiteral("pelna"),
         tr("wszystkie wielkości i statystyki, harmoniczne, wykresy wskazowe, kształty przebiegów "
            "napięć i prądów, przerwy i przepięcia, zapis co 10 minut")},
    };
    return settings;
}

QString ShippedSettings::path(const QString& name)
{
    for (const ShippedSetting& setting : all())
        if (setting.name == name)
            return QStringLiteral(":/ustawienia/") + name + QStringLiteral(".ust");
    return {};
}

QString ShippedSettings::installedFolder(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/kapstat/ustawienia"));
}

} // namespace kapstat::config
