#include "common/dialogfolder.h"

#include "common/settingsstore.h"

#include <QFileInfo>

namespace kapstat::common {

DialogFolder::DialogFolder(SettingsStore& settings, QString lastUsedName, QString preferred,
                           DefaultFolders places)
    : m_settings(settings), m_lastUsedName(std::move(lastUsedName)),
      m_preferred(std::move(preferred)), m_places(std::move(places))
{
}

QString DialogFolder::start() const
{
    const QString candidates[] = {
        m_settings.string(m_lastUsedName).value_or(QString()), m_preferred,
        m_places.databaseFolder(m_settings.string(SettingsStore::Name::DatabaseFolder))};
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return m_places.documents();
}

void DialogFolder::remember(const QString& chosenFile)
{
    if (!chosenFile.isEmpty())
        m_settings.setString(m_lastUsedName, QFileInfo(chosenFile).absolutePath());
}

} // namespace kapstat::common
