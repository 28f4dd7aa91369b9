#include "common/stopsignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kapstat::common {

namespace {

// A signal handler may only write to a descriptor; the event loop reads the other end.
int signalPipe[2] = {-1, -1};

constexpr int Watched[] = {SIGTERM, SIGINT};

} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {}

StopSignals::~StopSignals()
{
    if (!m_notifier)
        return;
    for (const int signal : Watched)
        std::signal(signal, SIG_DFL);
    for (int& fd : signalPipe) {
        ::close(fd);
        fd = -1;
    }
}

void StopSignals::onSignal(int signal)
{
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

bool StopSignals::watch()
{
    if (m_notifier || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::deliver);
    struct sigaction action = {};
    action.sa_handler = &StopSignals::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool taken = true;
    for (const int signal : Watched)
        taken = sigaction(signal, &action, nullptr) == 0 && taken;
    return taken;
}

bool StopSignals::arrived()
{
    pollfd waiting{signalPipe[0], POLLIN, 0};
    if (m_notifier && !m_arrived && ::poll(&waiting, 1, 0) > 0)
        deliver();
    return m_arrived;
}

void StopSignals::deliver()
{
    char signal = 0;
    if (::read(signalPipe[0], &signal, 1) == 1) {
        m_arrived = true;
        Q_EMIT received(signal);
    }
}

} // namespace kapstat::common
