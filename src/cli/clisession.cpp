/*
 * Owns the port, link and prompter a recorder command uses, and runs Qt's event loop until a
 * command, a lost port or a given-up operation calls finish(). The first status given to finish()
 * becomes the exit code.
 */
#include "cli/clisession.h"

#include "cli/clioptions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>

namespace kapstat::cli {

// Members are built in declaration order, so the channel, timer and prompter exist before m_link
// takes them, and m_link exists before the calibration reader.
CliSession::CliSession(int retryRounds, bool yes)
    : m_prompter(retryRounds, yes), m_link(m_channel, m_timer, m_prompter),
      m_calibrationReader(m_link, m_calibration, m_rangeScale), m_out(stdout), m_err(stderr)
{
    QObject::connect(&m_channel, &link::ByteChannel::failed, [this](const QString& reason) {
        m_err << tr("Utracono połączenie z rejestratorem: %1").arg(reason) << Qt::endl;
        if (m_finishOnPortLoss)
            finish(ExitStatus::Failed);
    });
}

bool CliSession::open(const QString& port)
{
    if (m_channel.open(port))
        return true;
    if (link::TcpChannel::isAddress(port))
        m_err << tr("Nie można połączyć się z rejestratorem pod adresem %1 (%2).")
                     .arg(port, m_channel.errorText())
              << Qt::endl;
    else
        m_err << tr("Wybrany port jest niedostępny! Proszę wybrać inny COM.") << " (" << port
              << ": " << m_channel.errorText() << ")" << Qt::endl;
    return false;
}

int CliSession::run()
{
    // Blocks in processEvents until events arrive, and m_finished is checked again after each
    // batch.
    while (!m_finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_out.flush();
    m_err.flush();
    return m_status;
}

void CliSession::endWhenGivenUp(link::OperationName operation)
{
    m_link.router().onFinish(operation, [this](const link::Operation&) { giveUp(); });
}

void CliSession::giveUp()
{
    m_err << tr("Rejestrator nie odpowiada.") << Qt::endl;
    // A status set with setGivenUpStatus wins; otherwise a question answered "Nie" makes the
    // status Stopped, else Failed.
    finish(m_givenUpStatus.value_or(m_prompter.wasRefused() ? ExitStatus::Stopped
                                                            : ExitStatus::Failed));
}

void CliSession::finish(int status)
{
    // Later calls are ignored, so the first status given is kept.
    if (m_finished)
        return;
    m_status = status;
    m_finished = true;
}

} // namespace kapstat::cli
