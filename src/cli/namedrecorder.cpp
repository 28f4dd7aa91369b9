/*
 * Reads a named recorder's settings file from the configuration folder and merges its settings
 * into the download command's arguments. load validates the name before building the path, opens
 * the file as text and passes its UTF-8 contents to parse. parse reads "key = value" lines, skips
 * blank lines and '#' comments, and stops at the first wrong line with a message that shows at
 * most that line's key. argumentsOf touches only download and adds a setting only where the
 * command line left the option out.
 */
#include "cli/namedrecorder.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace kapstat::cli {

namespace {

// A name is a file name and nothing else: no folders, no hidden files.
bool isPlainName(const QString& name)
{
    // The first character must be a letter, digit or underscore, and later characters may also be
    // '.' or '-'. So "site-1.a" passes, while ".hidden", "a/b" and the empty name fail.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    return plain.match(name).hasMatch();
}

// A wrong line's key as a message may name it: only what has a key's form. The rest of a line
// (its value, or a line mistyped without its '=') may hold a password.
QString keyShown(const QString& line, qsizetype equals)
{
    // When the line has no '=', equals is -1; clamping it to 0 gives an empty key and the "no
    // valid key" wording. Only 1 to 20 letters, digits, '_' or '-' are shown, so "port" is named
    // but "my pass" is not.
    static const QRegularExpression keyForm(QStringLiteral("^[A-Za-z0-9_-]{1,20}$"));
    const QString key = line.left(std::max<qsizetype>(equals, 0)).trimmed();
    return keyForm.match(key).hasMatch() ? NamedRecorder::tr("z kluczem „%1”").arg(key)
                                         : NamedRecorder::tr("bez poprawnego klucza");
}

} // namespace

// Each option is checked as an exact argument token and added only when absent. A --continue
// already given stays even when the file says "continue = no".
QStringList NamedRecorder::argumentsOf(const QString& command, QStringList arguments) const
{
    if (command != QLatin1String("download"))
        return arguments;
    if (!arguments.contains(QLatin1String("--db")) && !db.isEmpty())
        arguments << QStringLiteral("--db") << db;
    if (continuing && !arguments.contains(QLatin1String("--continue")))
        arguments << QStringLiteral("--continue");
    if (!arguments.contains(QLatin1String("--archive")) && !archive.isEmpty())
        arguments << QStringLiteral("--archive") << archive;
    if (!arguments.contains(QLatin1String("--place")) && !place.isEmpty())
        arguments << QStringLiteral("--place") << place;
    if (!arguments.contains(QLatin1String("--notify")) && !notify.isEmpty())
        arguments << QStringLiteral("--notify") << notify;
    return arguments;
}

QString NamedRecorder::folder()
{
    // The folder sits under the generic writable configuration location, with the name's file as
    // NAME.conf.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kapstat/recorders");
}

QString NamedRecorder::fileOf(const QString& name)
{
    return folder() + QLatin1Char('/') + name + QStringLiteral(".conf");
}

std::optional<NamedRecorder> NamedRecorder::load(const QString& name, QString* error)
{
    // The name is checked before any path is built from it, so a name cannot lead outside the
    // folder.
    if (!isPlainName(name)) {
        *error =
            tr("Niepoprawna nazwa rejestratora: %1 (dozwolone litery, cyfry, _ . -).").arg(name);
        return std::nullopt;
    }
    QFile file(fileOf(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = tr("Nie ma rejestratora o nazwie %1: nie można odczytać pliku %2 (%3).")
                     .arg(name, file.fileName(), file.errorString());
        return std::nullopt;
    }
    return parse(name, QString::fromUtf8(file.readAll()), file.fileName(), error);
}

std::optional<NamedRecorder> NamedRecorder::parse(const QString& name, const QString& text,
                                                  const QString& file, QString* error)
{
    NamedRecorder recorder;
    recorder.name = name;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes a trailing '\r' and the spaces around the line.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // With no '=', equals is -1, and line.left(-1) returns the whole line. valid then fails on
        // equals > 0, which also rejects a line starting with '='.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        bool valid = equals > 0 && !value.isEmpty();
        if (valid && key == QLatin1String("port"))
            recorder.port = value;
        else if (valid && key == QLatin1String("db"))
            recorder.db = value;
        else if (valid && key == QLatin1String("archive"))
            recorder.archive = value;
        else if (valid && key == QLatin1String("place"))
            recorder.place = value;
        else if (valid && key == QLatin1String("notify"))
            recorder.notify = value;
        else if (valid && key == QLatin1String("retry-rounds"))
            recorder.retryRounds = value.toInt(&valid);
        else if (valid && key == QLatin1String("continue")) {
            // Only "yes" or "no" is accepted; continuing is assigned even for a wrong value, but
            // the run then stops with the error.
            valid = value == QLatin1String("yes") || value == QLatin1String("no");
            recorder.continuing = value == QLatin1String("yes");
        } else
            valid = false;
        // The first wrong line ends the parse with its 1-based line number. A key given twice
        // keeps its last value.
        if (!valid || recorder.retryRounds.value_or(0) < 0) {
            *error = tr("Plik %1, wiersz %2: oczekiwano \"port = …\", \"db = …\", "
                        "\"archive = …\", \"place = …\", \"notify = …\", \"retry-rounds = N\" "
                        "albo \"continue = yes|no\"; jest wiersz %3.")
                         .arg(file)
                         .arg(i + 1)
                         .arg(keyShown(line, equals));
            return std::nullopt;
        }
    }
    // A file without a port is refused even when all its lines are valid.
    if (recorder.port.isEmpty()) {
        *error = tr("Plik %1 nie podaje portu rejestratora (port = …).").arg(file);
        return std::nullopt;
    }
    return recorder;
}

} // namespace kapstat::cli
