#pragma once

#include "download/selectionheader.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::browse {

// What the name and the first lines of a database's selection file (.pom) say.
struct SelectionFile
{
    QString path;
    int station = 1; // the digit at position 15 of the name
    QString place;   // the name without extension from position 17 on
    download::SelectionHeader header;

    QString serialNumber() const { return header.serialNumber; }
    QString received() const { return header.received; }
    // Where the tables and the settings file add their suffixes (DownloadLayout::stationBase).
    QString databaseBase() const;

    // nullopt with a message when the file cannot be read or its name carries no station.
    static std::optional<SelectionFile> read(const QString& path, QString* error);
    // The station digit of a selection file's name, 1..8; nullopt when there is none.
    static std::optional<int> stationOf(const QString& fileName);

    Q_DECLARE_TR_FUNCTIONS(kapstat::browse::SelectionFile)
};

} // namespace kapstat::browse
