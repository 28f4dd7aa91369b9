#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace kapstat::config {

// A settings file shipped with the program: a configuration an engineer starts from.
struct ShippedSetting
{
    QString name;        // what --preset takes; the file is name + ".ust"
    QString description; // one line, Polish
};

// The shipped settings files. They are built into the programs, so that the emulator finds them
// wherever it runs, and installed beside them, so that the configuration window can open them.
class ShippedSettings
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::config::ShippedSettings)

public:
    static const QList<ShippedSetting>& all();
    // The built-in file of the setting, readable with QFile; empty for an unknown name.
    static QString path(const QString& name);
    // Where an installation keeps the files, relative to the folder of the programs.
    static QString installedFolder(const QString& programFolder);
};

} // namespace kapstat::config
