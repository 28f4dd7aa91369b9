#pragma once

#include "link/bytechannel.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace kapstat::sim {

// The recorder behind a serial device server in raw TCP mode: listens on [ADDRESS:]PORT and
// serves one client at a time, as such a server does; others are turned away while one is on.
class TcpLine : public link::ByteChannel
{
    Q_OBJECT

public:
    using ByteChannel::ByteChannel;
    ~TcpLine() override;

    // Listens on "[ADDRESS:]PORT" (127.0.0.1 unless given; port 0 lets the system choose).
    bool open(const QString& listenAddress) override;
    void close() override;
    bool isOpen() const override { return m_server.isListening(); }
    QString errorText() const override { return m_error; }
    // With no client on, the bytes go nowhere, as on a line with nothing plugged in.
    bool write(const QByteArray& bytes) override;
    QByteArray read(qint64 maxBytes) override;
    void discardInput() override;

    // What a PC opens: "tcp://ADDRESS:PORT" with the port actually listened on.
    QString address() const;

private:
    void acceptClient();
    void dropClient();

    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    QString m_error;
};

} // namespace kapstat::sim
