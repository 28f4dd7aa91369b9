#pragma once

#include "common/interfacelanguage.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <optional>

namespace kapstat::web {

// What kapstat-web is started with: the archive, where it listens, who may look, in what language.
struct WebOptions
{
    static constexpr quint16 DefaultPort = 8640;

    QString databaseUrl;
    QHostAddress address{QHostAddress::LocalHost};
    quint16 port = DefaultPort;
    QString usersFile;                        // empty: no password asked (this machine only)
    std::optional<common::Language> language; // none: each browser's Accept-Language decides
    bool help = false;
    bool version = false;

    // nullopt with the message in *error: an unknown or incomplete option, an address that is not
    // one, or an address beyond this machine without a users file.
    static std::optional<WebOptions> parse(QStringList arguments, QString* error);
    static QString usage();

    Q_DECLARE_TR_FUNCTIONS(kapstat::web::WebOptions)
};

} // namespace kapstat::web
