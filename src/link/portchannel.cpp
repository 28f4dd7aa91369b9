#include "link/portchannel.h"

namespace kapstat::link {

PortChannel::PortChannel(QObject* parent) : ByteChannel(parent)
{
    for (ByteChannel* line :
         {static_cast<ByteChannel*>(&m_serial), static_cast<ByteChannel*>(&m_tcp)}) {
        connect(line, &ByteChannel::bytesArrived, this, &ByteChannel::bytesArrived);
        connect(line, &ByteChannel::failed, this, &ByteChannel::failed);
    }
}

bool PortChannel::open(const QString& portName)
{
    m_current->close();
    m_current = TcpChannel::isAddress(portName) ? static_cast<ByteChannel*>(&m_tcp)
                                                : static_cast<ByteChannel*>(&m_serial);
    return m_current->open(portName);
}

} // namespace kapstat::link
