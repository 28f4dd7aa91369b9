#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

// A TCP proxy to the test server's Unix socket that stops forwarding, as a link that stalls: once
// the client has sent a statement holding `stallAfter` and the server's answer to it has gone
// back, nothing more passes either way, while both connections stay open.
class StallingProxy
{
public:
    StallingProxy(const QString& serverSocket, const QByteArray& stallAfter);
    ~StallingProxy();
    StallingProxy(const StallingProxy&) = delete;
    StallingProxy& operator=(const StallingProxy&) = delete;

    // The address to reach the server through it, as the user of a URL names it.
    QString url(const QString& database, const QString& user) const;
    bool stalled() const { return m_stalled; }

private:
    void run();

    int m_listener = -1;
    int m_port = 0;
    QString m_serverSocket;
    QByteArray m_stallAfter;
    std::atomic<bool> m_stalled{false};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
