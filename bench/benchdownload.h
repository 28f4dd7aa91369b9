#pragma once

#include "download/downloadconversation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Downloads for the benchmarks: against the emulator in this process (program time), and
// against kapstat-sim over a pseudo-terminal (line time), both with the small record layout.
namespace kapstat::bench {

// The emulator's default image with only Pav and Umin recorded: the small layout of the budget.
QByteArray smallLayoutImage(QByteArray image);

struct InProcessDownload
{
    double totalMs = 0;
    double recorderMs = 0; // of it, the emulator's time
    int recordLength = 0;
    download::DownloadConversation::Outcome outcome =
        download::DownloadConversation::Outcome::Failed;
};

// The whole download on one thread, every command answered at once by an emulator set up by
// kapstat-sim's options, into the database folder.
InProcessDownload downloadInProcess(
    const QStringList& simOptions, const QString& databaseFolder,
    download::DownloadConversation::Mode mode = download::DownloadConversation::Mode::Everything);

struct LineDownload
{
    double ms = -1; // from the start of the download to its end; -1 when it did not start
    int recordLength = 0;
    int recordRequests = 0; // 0x10 commands sent
    QString planned;        // continuing: the line that says what the download does
    download::DownloadConversation::Outcome outcome =
        download::DownloadConversation::Outcome::Failed;
};

// kapstat-sim (at the path, with the options) as its own process, sent the small layout first
// as a user would send it; the download runs here over the pseudo-terminal.
LineDownload downloadOverLine(
    const QString& simPath, const QStringList& simOptions, const QString& databaseFolder,
    download::DownloadConversation::Mode mode = download::DownloadConversation::Mode::Everything);

// The line time of so many request and response bytes, ten bits each at 19 200 baud.
double lineTimeMs(qint64 bytes);
// The bytes of the status (0x01) and configuration image (0x0A) requests and responses.
qint64 statusAndConfigurationBytes();
// The bytes of a record request (0x10) and its response of the length.
qint64 recordRequestBytes(int recordLength);

} // namespace kapstat::bench
