#include "sim/quittriggers.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <unistd.h>

namespace kapstat::sim {

QuitTriggers::QuitTriggers(QObject* parent) : QObject(parent)
{
    connect(&m_signals, &common::StopSignals::received, this, [] { QCoreApplication::quit(); });
}

bool QuitTriggers::watchSignals()
{
    return m_signals.watch();
}

void QuitTriggers::watchStandardInputClose()
{
    m_inputNotifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_inputNotifier, &QSocketNotifier::activated, this, &QuitTriggers::drainStandardInput);
}

// Whatever is typed is ignored; only the end of the input counts.
void QuitTriggers::drainStandardInput()
{
    char buffer[256];
    if (::read(STDIN_FILENO, buffer, sizeof buffer) > 0)
        return;
    m_inputNotifier->setEnabled(false);
    QCoreApplication::quit();
}

} // namespace kapstat::sim
