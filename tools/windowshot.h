#pragma once

// What the screenshot programs share: their set-up and their way of saving a window as it shows
// now, to folder/fileName, saying on stdout what was saved.
#include "common/interfacelanguage.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>
#include <optional>

// Before the application object: the pictures need no screen, unless one is asked for.
inline void drawOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After the application object: the windows in the language "--lang pl|en" (after the folder)
// asks for, else in the locale's, as the programs themselves choose it.
inline void speakTheChosenLanguage()
{
    using kapstat::common::InterfaceLanguage;
    QStringList arguments = QCoreApplication::arguments();
    QString error;
    InterfaceLanguage::apply(InterfaceLanguage::takeOption(arguments, &error)
                                 .value_or(kapstat::common::Language::Polish));
}

// The folder named by the first argument (default "screenshots"), created; none if it cannot be.
inline std::optional<QDir> shotFolder(int argc, char** argv)
{
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    if (!QDir().mkpath(folder.path()))
        return std::nullopt;
    return folder;
}

// The set-up of a screenshot program, to be made first in main: the application, drawn without a
// screen unless one is asked for and speaking the chosen language, and the pictures' folder.
class ShotProgram
{
public:
    ShotProgram(int& argc, char** argv) : m_app(argc, argv), m_folder(shotFolder(argc, argv))
    {
        speakTheChosenLanguage();
    }

    const std::optional<QDir>& folder() const { return m_folder; }

private:
    struct OffscreenUnlessTold
    {
        OffscreenUnlessTold() { drawOffscreenUnlessTold(); }
    };

    OffscreenUnlessTold m_offscreen; // made before the application object
    QApplication m_app;
    std::optional<QDir> m_folder;
};

inline bool saveWindowShot(QWidget& window, const QDir& folder, const QString& fileName)
{
    QApplication::processEvents();
    const QString path = folder.filePath(fileName);
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "zapisano" : "nie zapisano", qPrintable(path));
    return saved;
}
