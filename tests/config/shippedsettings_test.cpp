#include "config/configurationmodel.h"
#include "config/settingsfile.h"
#include "config/shippedsettings.h"

#include <gtest/gtest.h>

using namespace kapstat::config;

namespace {

// What an engineer gets by hand in the configuration window.
RecorderConfiguration normConfiguration()
{
    ConfigurationModel model;
    model.setStoragePeriod(10);
    EXPECT_FALSE(model.clickIndicator(entries::NormMode));
    return model.configuration();
}

RecorderConfiguration fullConfiguration()
{
    ConfigurationModel model;
    model.setStoragePeriod(10);
    for (int entry = entries::FirstQuantity; entry < entries::Count; ++entry)
        if (model.isEnabled(entry))
            model.setSelected(entry, true);
    return model.configuration();
}

RecorderConfiguration loaded(const QString& name)
{
    ConfigurationModel model;
    const QString path = ShippedSettings::path(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    const auto error = SettingsFile::load(model, path);
    EXPECT_FALSE(error) << error->toStdString();
    return model.configuration();
}

} // namespace

TEST(ShippedSettings, EachFileHoldsTheConfigurationItIsNamedFor)
{
    const RecorderConfiguration norm = loaded(QStringLiteral("norma"));
    EXPECT_EQ(norm, normConfiguration());
    EXPECT_TRUE(norm.isDefaultNorm());
    EXPECT_EQ(loaded(QStringLiteral("pelna")), fullConfiguration());
    QStringList names;
    for (const ShippedSetting& setting : ShippedSettings::all())
        names << setting.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("norma"), QStringLiteral("pelna")}));
    EXPECT_TRUE(ShippedSettings::path(QStringLiteral("../norma")).isEmpty());
}
