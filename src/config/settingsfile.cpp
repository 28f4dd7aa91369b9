#include "config/settingsfile.h"

#include "common/printabletext.h"
#include "common/windows1250text.h"
#include "config/configurationmodel.h"
#include "config/settingslines.h"

#include <QCoreApplication>
#include <QStringList>

namespace kapstat::config {

std::optional<QString> SettingsFile::save(const RecorderConfiguration& configuration,
                                          const QString& path, const common::GuardedFiles& guarded)
{
    QStringList lines;
    for (const SettingsLine& line : settingsLines())
        lines << line.write(configuration);
    QString error;
    if (common::Windows1250Text::writeLines(path, lines, &error, guarded))
        return std::nullopt;
    return error;
}

std::optional<QString> SettingsFile::load(ConfigurationModel& model, const QString& path)
{
    QString error;
    const auto text = common::Windows1250Text::readLines(path, &error);
    if (!text)
        return error;
    return apply(model, *text, path);
}

std::optional<QString> SettingsFile::apply(ConfigurationModel& model, const QStringList& text,
                                           const QString& path)
{
    const QList<SettingsLine>& lines = settingsLines();
    for (int i = 0; i < lines.size(); ++i) {
        if (i >= text.size())
            return tr("Plik ustawień %1 jest niekompletny: brak wiersza %2.").arg(path).arg(i + 1);
        if (!lines[i].read(model, text.at(i)))
            return tr("Błąd w wierszu %1 pliku ustawień %2: „%3” nie jest poprawną wartością.")
                .arg(i + 1)
                .arg(path, common::printableText(text.at(i)));
    }
    model.applyStoragePeriodRules();
    return std::nullopt;
}

} // namespace kapstat::config
