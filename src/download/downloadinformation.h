#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::download {

// The lines a download adds to its information text (.POM) after the six the status gives: that
// it continued an earlier download, and that it is incomplete. They are file contents, the same in
// every language, since later downloads read them back.
class DownloadInformation
{
public:
    // Where a continued download took up: after the download folder named, from these numbers.
    struct Continuation
    {
        QString earlierFolder; // the folder's name, not its path
        int firstRecord = 1;   // as the recorder numbers them
        int firstEvent = 1;
    };
    // How much of a download ended by a link failure arrived.
    struct Arrived
    {
        int records = 0;
        int recordsToCome = 0;
        int events = 0;
        int eventsToCome = 0;
    };

    static QString continuationLine(const Continuation& continuation);
    static QString incompleteLine(const Arrived& arrived);

    static std::optional<Continuation> continuation(const QStringList& lines);
    // The incomplete line, when the download is incomplete.
    static std::optional<QString> incompleteNote(const QStringList& lines);
    // What its incomplete line says arrived, when the download is incomplete.
    static std::optional<Arrived> arrived(const QStringList& lines);
};

} // namespace kapstat::download
