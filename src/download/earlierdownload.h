#pragma once

#include "download/carriedstate.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::download {

// The last measurement record or event of a download, as the recorder numbered it.
struct RecordMark
{
    int number = 0;
    int station = 1;
    QString time;       // "yyyy-MM-dd hh:mm:ss"
    int condition = -1; // War; events have none
};

// What an earlier download of a recorder left in a database folder, read from its download
// folder (and, for what a continued download did not bring anew, from the download it continued):
// where it ends in the recorder's numbering, the state it carries on, its settings copy.
struct EarlierDownload
{
    QString folder; // the download folder, ending in '/'
    QString name;   // its name
    std::optional<QString> incompleteNote;
    int lastRecord = 0; // K; 0 when it holds none
    std::optional<RecordMark> record;
    int lastEvent = 0; // E
    std::optional<RecordMark> event;
    CarriedState carried;
    QString settingsCopy; // a station's .CONF.ust

    // One download folder by its name; nullopt when it holds no database.
    static std::optional<EarlierDownload> read(const QString& databaseFolder, const QString& name);
};

// The newest download of the recorder with a serial number (as the status shows it) in a
// database folder. Downloads still running, or killed, are not looked at.
struct EarlierDownloadSearch
{
    std::optional<EarlierDownload> newest;
    bool otherRecorders = false; // downloads of other recorders are there

    static EarlierDownloadSearch find(const QString& databaseFolder, const QString& serialNumber);
};

} // namespace kapstat::download
