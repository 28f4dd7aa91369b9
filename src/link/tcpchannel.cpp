#include "link/tcpchannel.h"

#include <QUrl>
#include <algorithm>

namespace kapstat::link {

namespace {
// A device server answers within milliseconds, one behind a mobile modem within seconds;
// longer is a wrong address, and the program waits no longer than it must.
constexpr int ConnectTimeoutMs = 5000;
constexpr int WriteTimeoutMs = 100;
const QString Scheme = QStringLiteral("tcp://");
} // namespace

TcpChannel::TcpChannel(QObject* parent) : ByteChannel(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &ByteChannel::bytesArrived);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &TcpChannel::onError);
    connect(&m_socket, &QTcpSocket::disconnected, this, &TcpChannel::onDisconnected);
}

bool TcpChannel::isAddress(const QString& portName)
{
    return portName.startsWith(Scheme, Qt::CaseInsensitive);
}

bool TcpChannel::open(const QString& portName)
{
    close();
    const QUrl url(portName);
    m_address = portName.mid(Scheme.size());
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0 || !url.path().isEmpty()) {
        m_error = tr("adres musi mieć postać tcp://HOST:PORT");
        return false;
    }
    m_socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    if (!m_socket.waitForConnected(ConnectTimeoutMs)) {
        m_error = m_socket.errorString();
        m_socket.abort();
        return false;
    }
    // Each command frame is a whole request: send it now, not after the previous one's answer.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_error.clear();
    m_connected = true;
    return true;
}

void TcpChannel::close()
{
    m_connected = false;
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        return;
    // Our own close is no failure of the line.
    const QSignalBlocker quiet(m_socket);
    m_socket.abort();
}

bool TcpChannel::isOpen() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool TcpChannel::write(const QByteArray& bytes)
{
    if (!isOpen() || m_socket.write(bytes) != bytes.size())
        return false;
    m_socket.flush();
    return m_socket.bytesToWrite() == 0 || m_socket.waitForBytesWritten(WriteTimeoutMs);
}

QByteArray TcpChannel::read(qint64 maxBytes)
{
    // Never more than is there: QIODevice::read sizes its buffer by the maximum asked.
    return m_socket.read(std::min(maxBytes, m_socket.bytesAvailable()));
}

void TcpChannel::discardInput()
{
    m_socket.readAll();
}

void TcpChannel::onError(QAbstractSocket::SocketError)
{
    lose(m_socket.errorString());
}

void TcpChannel::onDisconnected()
{
    lose(tr("połączenie zamknięte przez drugą stronę"));
}

void TcpChannel::lose(const QString& reason)
{
    // Errors while connecting are open()'s to report; an error is followed by the
    // disconnection: one failure, reported once.
    if (!m_connected)
        return;
    m_connected = false;
    m_error = m_address + QStringLiteral(": ") + reason;
    close();
    Q_EMIT failed(m_error);
}

} // namespace kapstat::link
