/*
 * Turns the command line into WebOptions. Each option except --help and --version takes the next
 * argument as its value, and parseListen splits an address from its port. The checks after the
 * loop refuse a missing archive URL and a non-loopback address without a users file. --help or
 * --version skips those checks, so either works on its own.
 */
#include "web/weboptions.h"

namespace kapstat::web {

namespace {

// "HOST:PORT", "[IPv6]:PORT" or "localhost:PORT"; false when it is none of them.
bool parseListen(const QString& text, QHostAddress* address, quint16* port)
{
    // The last colon separates the port, so the colons of an IPv6 host stay in it: '[::1]:8640'
    // gives host '::1' and port 8640. A colon at index 0, or no colon at all, means there is no
    // host.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool numeric = false;
    const uint number = text.mid(colon + 1).toUInt(&numeric);
    // Port 0, values above 65535 and anything that is not a number are refused.
    if (!numeric || number == 0 || number > 65535)
        return false;
    *port = static_cast<quint16>(number);
    if (host == QLatin1String("localhost")) {
        *address = QHostAddress::LocalHost;
        return true;
    }
    // Any other host must be a literal address; setAddress parses text and does not resolve names.
    return address->setAddress(host);
}

} // namespace

std::optional<WebOptions> WebOptions::parse(QStringList arguments, QString* error)
{
    WebOptions options;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--help") || option == QLatin1String("--version")) {
            (option == QLatin1String("--help") ? options.help : options.version) = true;
            continue;
        }
        // Every other option needs a value after it. A trailing option without one gets the same
        // message as an unknown option.
        if (arguments.isEmpty()) {
            *error = tr("Nieznana lub niepełna opcja: %1").arg(option);
            return std::nullopt;
        }
        const QString value = arguments.takeFirst();
        if (option == QLatin1String("--db"))
            options.databaseUrl = value;
        else if (option == QLatin1String("--users"))
            options.usersFile = value;
        else if (option == QLatin1String("--listen")) {
            if (!parseListen(value, &options.address, &options.port)) {
                *error =
                    tr("Adres do nasłuchu ma postać ADRES:PORT, np. 127.0.0.1:8640: %1").arg(value);
                return std::nullopt;
            }
        } else if (option == QLatin1String("--lang")) {
            options.language = common::InterfaceLanguage::fromCode(value);
            if (!options.language) {
                *error = tr("Nieznany język: %1 (pl lub en)").arg(value);
                return std::nullopt;
            }
        } else {
            *error = tr("Nieznana lub niepełna opcja: %1").arg(option);
            return std::nullopt;
        }
    }
    if (options.help || options.version)
        return options;
    if (options.databaseUrl.isEmpty()) {
        *error = tr("Brak adresu archiwum (--db URL).");
        return std::nullopt;
    }
    // The default address is loopback, so without --listen no users file is needed.
    if (!options.address.isLoopback() && options.usersFile.isEmpty()) {
        *error = tr("Bez pliku użytkowników (--users PLIK) kapstat-web słucha tylko na tym "
                    "komputerze: na adresie %1 archiwum zobaczyłby każdy w sieci.")
                     .arg(options.address.toString());
        return std::nullopt;
    }
    return options;
}

QString WebOptions::usage()
{
    return tr("Użycie: kapstat-web --db URL [--listen ADRES:PORT] [--users PLIK] [--lang pl|en]\n"
              "  --db URL             archiwum PostgreSQL (rola z samym prawem SELECT)\n"
              "  --listen ADRES:PORT  gdzie słuchać (domyślnie 127.0.0.1:8640); adres spoza tego\n"
              "                       komputera wymaga --users\n"
              "  --users PLIK         wiersze nazwa:skrót (mkpasswd -m yescrypt); hasło w "
              "HTTP Basic\n"
              "  --lang pl|en         język stron (domyślnie ten, o który prosi przeglądarka)\n"
              "  --help, --version\n");
}

} // namespace kapstat::web
