#pragma once

#include "common/defaultfolders.h"

#include <QString>

namespace kapstat::common {

class SettingsStore;

// Where the file dialogs of one kind start: the folder the user last took such a file from (kept
// in the settings under its name), else a folder of the kind's own, else the database folder,
// else the user's documents. Only a folder that exists is offered, so a dialog never opens in
// the program's working folder by default.
class DialogFolder
{
public:
    // preferred: the kind's own folder before the database folder (e.g. the shipped settings
    // files); may be empty.
    DialogFolder(SettingsStore& settings, QString lastUsedName, QString preferred = {},
                 DefaultFolders places = DefaultFolders::ofThisProgram());

    QString start() const;
    // The folder of a file the user chose becomes the start of the next dialog.
    void remember(const QString& chosenFile);

private:
    SettingsStore& m_settings;
    QString m_lastUsedName;
    QString m_preferred;
    DefaultFolders m_places;
};

} // namespace kapstat::common
