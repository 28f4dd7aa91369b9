#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::cli {

// A recorder of a fleet, known by a name: where it is reached and where its downloads go, for
// unattended downloads (kapstat-cli --recorder NAME download). Kept in
// $XDG_CONFIG_HOME/kapstat/recorders/NAME.conf (~/.config/… by default) as lines "key = value",
// with the keys of the command line's options: port, db, archive, place, retry-rounds, notify, and
// continue = yes|no (yes by default: every download reads only what the folder lacks); '#' starts
// a comment.
struct NamedRecorder
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::cli::NamedRecorder)

public:
    QString name;
    QString port;    // a serial port or tcp://HOST:PORT
    QString db;      // the database folder its downloads go into
    QString archive; // a postgresql:// URL the downloads are pushed to, or empty
    QString place;   // the place its downloads are archived as; empty: the station's description
    QString notify;  // a shell line told the incidents a push brought, or empty
    std::optional<int> retryRounds;
    bool continuing = true; // downloads continue after the recorder's last download in db

    // A command's arguments with what the file supplies and the command line left out: download
    // goes into the recorder's folder, continuing after its last download there unless the file
    // says not to.
    QStringList argumentsOf(const QString& command, QStringList arguments) const;

    static QString folder();
    static QString fileOf(const QString& name);
    // The recorder's file read; nullopt with a message in Polish naming the file, the line's
    // number and its key (never its value, which may hold a password).
    static std::optional<NamedRecorder> load(const QString& name, QString* error);
    static std::optional<NamedRecorder> parse(const QString& name, const QString& text,
                                              const QString& file, QString* error);
};

} // namespace kapstat::cli
