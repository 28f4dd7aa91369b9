#pragma once

#include "link/serialchannel.h"
#include "link/tcpchannel.h"

namespace kapstat::link {

// The line the user's port names: a serial port ("/dev/ttyUSB0", "COM1") or a serial device
// server ("tcp://HOST:PORT"). The link holds this one channel whichever the user picks.
class PortChannel : public ByteChannel
{
    Q_OBJECT

public:
    explicit PortChannel(QObject* parent = nullptr);

    bool open(const QString& portName) override;
    void close() override { m_current->close(); }
    bool isOpen() const override { return m_current->isOpen(); }
    QString errorText() const override { return m_current->errorText(); }
    bool write(const QByteArray& bytes) override { return m_current->write(bytes); }
    QByteArray read(qint64 maxBytes) override { return m_current->read(maxBytes); }
    void discardInput() override { m_current->discardInput(); }

private:
    SerialChannel m_serial;
    TcpChannel m_tcp;
    ByteChannel* m_current = &m_serial;
};

} // namespace kapstat::link
