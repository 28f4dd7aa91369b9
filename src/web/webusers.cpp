/*
 * Checks HTTP basic-authentication credentials against a table of user names and password hashes
 * read from a file. load only opens the file and hands its bytes to parse. parse refuses the whole
 * file at its first malformed line, or when no user is left after skipping blank and comment
 * lines. admits decodes the header, looks the name up, and has the crypt library rehash the given
 * password with the stored hash as its setting. The result is then compared in a time that does
 * not depend on where it differs.
 */
#include "web/webusers.h"

#include <QFile>
#include <crypt.h>
#include <memory>

namespace kapstat::web {

namespace {

// Equal texts compared in a time that does not tell how much of them matched.
bool sameText(QByteArrayView a, QByteArrayView b)
{
    // Texts of different lengths return at once; texts of one length have every byte visited,
    // whatever the first difference.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

bool passwordMatches(const QByteArray& password, const QByteArray& hash)
{
    // crypt_data is large (32 kB); one per check keeps the checks free of shared state.
    const auto data = std::make_unique<crypt_data>();
    // The stored hash is passed as the setting, so crypt_rn takes its method and salt from it, and
    // a right password makes the same text again. A null result, crypt's failure, counts as no
    // match.
    const char* made = crypt_rn(password.constData(), hash.constData(), data.get(),
                                static_cast<int>(sizeof(crypt_data)));
    return made != nullptr && sameText(QByteArrayView(made), hash);
}

} // namespace

std::optional<WebUsers> WebUsers::load(const QString& file, QString* error)
{
    QFile users(file);
    if (!users.open(QIODevice::ReadOnly)) {
        *error = tr("Nie można odczytać pliku użytkowników %1: %2").arg(file, users.errorString());
        return std::nullopt;
    }
    return parse(users.readAll(), error);
}

std::optional<WebUsers> WebUsers::parse(QByteArrayView text, QString* error)
{
    WebUsers users;
    int lineNumber = 0;
    // Each line is trimmed, so a trailing carriage return from a CRLF file goes too.
    for (const QByteArray& rawLine : text.toByteArray().split('\n')) {
        ++lineNumber;
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon);
        const QByteArray hash = line.mid(colon + 1);
        // A line without a colon gives colon -1, and one starting with it gives 0; both fail, as
        // does a hash not starting with $, and the error carries the line's number. A repeated
        // name replaces the earlier hash.
        if (colon <= 0 || !hash.startsWith('$')) {
            *error = tr("Wiersz %1 pliku użytkowników nie ma postaci nazwa:skrót (skrót z "
                        "mkpasswd -m yescrypt).")
                         .arg(lineNumber);
            return std::nullopt;
        }
        users.m_hashes.insert(name, hash);
    }
    // A file of only comments and blank lines is refused as well.
    if (users.m_hashes.isEmpty()) {
        *error = tr("Plik użytkowników nie zawiera nikogo.");
        return std::nullopt;
    }
    return users;
}

bool WebUsers::admits(QByteArrayView authorization) const
{
    constexpr QByteArrayView Scheme = "Basic ";
    if (!authorization.startsWith(Scheme))
        return false;
    const auto decoded =
        QByteArray::fromBase64Encoding(authorization.sliced(Scheme.size()).toByteArray().trimmed(),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QByteArray credentials = *decoded;
    const qsizetype colon = credentials.indexOf(':');
    // The password is everything after the first colon, so it may hold colons itself; an empty
    // name or no colon is refused.
    if (colon <= 0)
        return false;
    const auto hash = m_hashes.constFind(credentials.left(colon));
    // An unknown name returns false before any hashing is done.
    return hash != m_hashes.cend() && passwordMatches(credentials.mid(colon + 1), *hash);
}

} // namespace kapstat::web
