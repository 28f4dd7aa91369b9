#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <optional>

namespace kapstat::web {

// Who may look: a file of lines "name:hash", the hashes as `mkpasswd -m yescrypt` (or any other
// method of the system's crypt library) makes them. A browser answers with HTTP basic
// authentication; its password is checked by the crypt library and never kept.
class WebUsers
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::web::WebUsers)

public:
    // nullopt with the message in *error: a file that cannot be read, a line that is not
    // "name:hash", or a file naming nobody. Empty lines and lines starting with # are skipped.
    static std::optional<WebUsers> load(const QString& file, QString* error);
    static std::optional<WebUsers> parse(QByteArrayView text, QString* error);

    // Whether the Authorization header's "Basic" credentials name a user with the right password.
    bool admits(QByteArrayView authorization) const;

private:
    QHash<QByteArray, QByteArray> m_hashes; // name → hash
};

} // namespace kapstat::web
