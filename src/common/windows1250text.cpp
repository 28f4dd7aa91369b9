#include "common/windows1250text.h"

#include "common/fileerror.h"
#include "common/outputfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>

namespace kapstat::common {

namespace {
constexpr auto CodecName = "windows-1250";
}

QByteArray Windows1250Text::encode(const QString& text)
{
    QStringEncoder encoder(CodecName, QStringConverter::Flag::Stateless);
    Q_ASSERT(encoder.isValid());
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

QString Windows1250Text::decode(const QByteArray& bytes)
{
    QStringDecoder decoder(CodecName, QStringConverter::Flag::Stateless);
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

std::optional<QStringList> Windows1250Text::readLines(const QString& path, QString* error)
{
    QFile file(path);
    // A folder opens as a file here and reads as nothing; say what it is instead.
    int failure = QFileInfo(path).isDir() ? EISDIR : 0;
    errno = 0;
    if (failure == 0 && !file.open(QIODevice::ReadOnly))
        failure = errno != 0 ? errno : EIO;
    QByteArray bytes;
    if (failure == 0) {
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            failure = errno != 0 ? errno : EIO;
    }
    if (failure != 0) {
        if (error)
            *error = tr("Nie można odczytać pliku %1: %2.").arg(path, fileErrorReason(failure));
        return std::nullopt;
    }
    QString text = decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool Windows1250Text::writeLines(const QString& path, const QStringList& lines, QString* error,
                                 const GuardedFiles& guarded)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += encode(line) + "\r\n";
    OutputFile file(path, guarded);
    if (file.create() && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorText();
    return false;
}

} // namespace kapstat::common
