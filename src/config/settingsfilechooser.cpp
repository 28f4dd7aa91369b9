#include "config/settingsfilechooser.h"

#include "common/dialogfolder.h"
#include "common/savefiledialog.h"
#include "common/settingsstore.h"
#include "config/shippedsettings.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace kapstat::config {

using common::SettingsStore;

SettingsFileChooser::SettingsFileChooser(SettingsStore& settings, QWidget* parent)
    : m_settings(settings), m_parent(parent),
      m_dialog(
          [this](Purpose purpose, const QString& folder) { return runFileDialog(purpose, folder); })
{
}

QString SettingsFileChooser::filter()
{
    // Both spellings: the recorder's own files are often named in capitals.
    return tr("Pliki ustawien (*.ust *.UST)");
}

QString SettingsFileChooser::choose(Purpose purpose)
{
    // Before any file was chosen, the shipped settings files are where a newcomer starts.
    const common::DialogFolder folder(
        m_settings, SettingsStore::Name::SettingsFilePath,
        ShippedSettings::installedFolder(QCoreApplication::applicationDirPath()));
    const QString path = m_dialog(purpose, folder.start());
    if (path.isEmpty())
        return {};
    m_settings.setString(SettingsStore::Name::SettingsFilePath,
                         QFileInfo(path).absolutePath() + QLatin1Char('/'));
    m_settings.sync();
    return path;
}

QString SettingsFileChooser::runFileDialog(Purpose purpose, const QString& folder) const
{
    if (purpose == Purpose::Save) {
        const auto chosen =
            common::askSaveFile(m_parent, {}, folder, {{filter(), QStringLiteral("ust")}});
        return chosen ? chosen->path : QString();
    }
    QFileDialog dialog(m_parent, {}, folder, filter());
    dialog.setDefaultSuffix(QStringLiteral("ust"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace kapstat::config
