#pragma once

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace kapstat::common {

// A kind of file a save dialog offers: its filter ("Pliki PDF (*.pdf *.PDF)") and the extension
// a name typed without one gets ("pdf").
struct SaveFileType
{
    QString filter;
    QString suffix;
};

struct SaveFileChoice
{
    QString path;
    int type = 0; // the index of the type whose filter was chosen
};

// The save dialog of every window: starts in folder with the first type's filter chosen; a name
// typed without an extension gets the chosen filter's. nullopt when cancelled.
std::optional<SaveFileChoice> askSaveFile(QWidget* parent, const QString& title,
                                          const QString& folder, const QList<SaveFileType>& types);

} // namespace kapstat::common
