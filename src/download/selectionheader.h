#pragma once

#include "download/downloadinformation.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::download {

// What the download information text at the head of a selection file (.POM) says, by name: the
// six lines the status gave at download start, as written, then what the download adds of itself
// (DownloadInformation). Missing lines read as empty texts.
struct SelectionHeader
{
    QString totalMemory;  // line 1, as the status window shows it
    QString calibrated;   // line 2: the calibration date
    QString serialNumber; // line 3: the recorder's
    QString received;     // line 4: the PC's date and time of the download
    QString records;      // line 5: measurement records, as the status window shows them
    QString events;       // line 6: event records
    // What a download cut short by the link says of itself; nullopt for a complete one.
    std::optional<QString> incompleteNote;
    // The earlier download this one took up after; nullopt when it did not continue one.
    std::optional<DownloadInformation::Continuation> continuation;

    static SelectionHeader of(const QStringList& lines);
    // nullopt with *error when the file cannot be read.
    static std::optional<SelectionHeader> read(const QString& selectionFile,
                                               QString* error = nullptr);

    bool isIncomplete() const { return incompleteNote.has_value(); }
    // How much of an incomplete download arrived, as its note says.
    std::optional<DownloadInformation::Arrived> arrived() const;
    // The date of the download; invalid when line 4 does not begin with one (its time follows
    // in the form of the platform that wrote it, so only the date is read).
    QDate receivedDate() const;
};

} // namespace kapstat::download
