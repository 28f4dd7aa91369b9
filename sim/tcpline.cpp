#include "sim/tcpline.h"

#include "sim/simlog.h"

#include <algorithm>

namespace kapstat::sim {

TcpLine::~TcpLine()
{
    close();
}

bool TcpLine::open(const QString& listenAddress)
{
    close();
    const qsizetype colon = listenAddress.lastIndexOf(QLatin1Char(':'));
    QString host = colon < 0 ? QStringLiteral("127.0.0.1") : listenAddress.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool isNumber = false;
    const uint port = listenAddress.mid(colon + 1).toUInt(&isNumber);
    const QHostAddress address(host);
    if (!isNumber || port > 65535 || address.isNull()) {
        m_error = tr("Niepoprawny adres %1: oczekiwano [ADRES:]PORT, np. 127.0.0.1:4001")
                      .arg(listenAddress);
        return false;
    }
    if (!m_server.listen(address, static_cast<quint16>(port))) {
        m_error = tr("Nie można nasłuchiwać na %1: %2").arg(listenAddress, m_server.errorString());
        return false;
    }
    connect(&m_server, &QTcpServer::newConnection, this, &TcpLine::acceptClient,
            Qt::UniqueConnection);
    return true;
}

void TcpLine::close()
{
    dropClient();
    m_server.close();
}

QString TcpLine::address() const
{
    const QHostAddress host = m_server.serverAddress();
    const QString name = host.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + host.toString() + QLatin1Char(']')
                             : host.toString();
    return QStringLiteral("tcp://%1:%2").arg(name).arg(m_server.serverPort());
}

void TcpLine::acceptClient()
{
    while (QTcpSocket* incoming = m_server.nextPendingConnection()) {
        if (m_client) {
            qCInfo(simLog) << "turned away" << incoming->peerAddress().toString();
            incoming->abort();
            incoming->deleteLater();
            continue;
        }
        m_client = incoming;
        m_client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(m_client, &QTcpSocket::readyRead, this, &ByteChannel::bytesArrived);
        connect(m_client, &QTcpSocket::disconnected, this, &TcpLine::dropClient);
        qCInfo(simLog) << "client" << m_client->peerAddress().toString();
    }
}

// The next client starts on a clean line; the recorder keeps its memory and state.
void TcpLine::dropClient()
{
    if (!m_client)
        return;
    m_client->disconnect(this);
    m_client->abort();
    m_client->deleteLater();
    m_client = nullptr;
}

bool TcpLine::write(const QByteArray& bytes)
{
    if (m_client)
        m_client->write(bytes);
    return true;
}

QByteArray TcpLine::read(qint64 maxBytes)
{
    // Never more than is there: QIODevice::read sizes its buffer by the maximum asked.
    return m_client ? m_client->read(std::min(maxBytes, m_client->bytesAvailable())) : QByteArray();
}

void TcpLine::discardInput()
{
    if (m_client)
        m_client->readAll();
}

} // namespace kapstat::sim
