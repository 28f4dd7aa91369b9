#pragma once

#include "common/guardedfiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::common {

// The files the program writes for the recorder's world: Windows-1250, CR LF line ends.
class Windows1250Text
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::common::Windows1250Text)

public:
    static QByteArray encode(const QString& text); // characters it cannot carry become '?'
    static QString decode(const QByteArray& bytes);

    // The lines of the file (CR LF or LF ends); nullopt with a message when it cannot be read.
    static std::optional<QStringList> readLines(const QString& path, QString* error = nullptr);
    // Every line ended by CR LF, written whole or not at all (OutputFile); a file of the open
    // database is refused.
    static bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr,
                           const GuardedFiles& guarded = GuardedFiles::none());
};

} // namespace kapstat::common
