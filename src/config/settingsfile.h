#pragma once

#include "common/guardedfiles.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::config {

class ConfigurationModel;
struct RecorderConfiguration;

// The configuration as a settings file (.ust): 406 lines of Windows-1250 text with CR LF ends,
// one value a line, its meaning given by its position.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::config::SettingsFile)

public:
    static constexpr int LineCount = 406;

    // Creates or replaces the file, whole or not at all; the error text when it cannot be
    // written or is a file of the open database.
    static std::optional<QString>
    save(const RecorderConfiguration& configuration, const QString& path,
         const common::GuardedFiles& guarded = common::GuardedFiles::none());

    // Assigns the lines in file order through the model's rules. On a line that does not
    // convert it stops with a message naming the line; what came before it stays.
    static std::optional<QString> load(ConfigurationModel& model, const QString& path);
    // The same for the lines of a file already read; path only names it in a message.
    static std::optional<QString> apply(ConfigurationModel& model, const QStringList& lines,
                                        const QString& path);
};

} // namespace kapstat::config
