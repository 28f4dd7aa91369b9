#pragma once

#include "link/bytechannel.h"

#include <QTcpSocket>

namespace kapstat::link {

// A recorder behind a serial device server in raw TCP mode, named "tcp://HOST:PORT". The link's
// framing and time-outs run over it unchanged; a connection that breaks is a failed line.
class TcpChannel : public ByteChannel
{
    Q_OBJECT

public:
    explicit TcpChannel(QObject* parent = nullptr);
    // Closes quietly: the socket's own destructor would report the closing as a lost line.
    ~TcpChannel() override { close(); }

    // Whether a port name is such an address rather than a serial port.
    static bool isAddress(const QString& portName);

    bool open(const QString& portName) override;
    void close() override;
    bool isOpen() const override;
    QString errorText() const override { return m_error; }
    bool write(const QByteArray& bytes) override;
    QByteArray read(qint64 maxBytes) override;
    void discardInput() override;

private:
    void onError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void lose(const QString& reason);

    QTcpSocket m_socket;
    QString m_address;
    QString m_error;
    bool m_connected = false;
};

} // namespace kapstat::link
