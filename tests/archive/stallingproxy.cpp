/*
 * Runs a loopback TCP proxy whose background thread accepts clients, opens a connection to the
 * server's Unix socket for each one, and copies bytes both ways in a single poll loop. Each client
 * socket and its server socket form a Pair. When a client chunk contains the stall marker and the
 * server then answers on that pair, the shared m_stalled flag stops all reading, so the peers'
 * buffers fill. The constructor publishes the port before starting the thread, and the destructor
 * stops the loop through m_stopping before closing the listener.
 */
#include "stallingproxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// This is the poll timeout, so the loop notices m_stopping at most about one tick after the
// destructor sets it.
constexpr int TickMilliseconds = 20;

// Write calls may take only part of the data, so the loop advances past each written part until
// all is written. It gives up on an error or a zero-length write.
bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// qstrncpy cuts a path that is too long to fit sun_path and always ends it with a null byte. A
// failed connect closes the socket and yields -1.
int connectUnix(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    qstrncpy(address.sun_path, bytes.constData(), sizeof address.sun_path);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One client's connection and the server's for it.
struct Pair
{
    // Set to -1 once closed. A closed pair stays in the vector, so the indexes in run's poll list
    // stay aligned.
    int client;
    int server;
    // Set when a client chunk contains m_stallAfter. The next server chunk on this pair then sets
    // the stall.
    bool sawStatement = false;
};

} // namespace

StallingProxy::StallingProxy(const QString& serverSocket, const QByteArray& stallAfter)
    : m_serverSocket(serverSocket), m_stallAfter(stallAfter)
{
    // The address is zero-filled, so sin_port is 0 and the kernel picks a free port; getsockname
    // reads it back into m_port.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 8);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    // The thread starts last because run uses m_listener and m_port.
    m_thread = std::thread([this] { run(); });
}

StallingProxy::~StallingProxy()
{
    // Joining before closing the listener keeps the thread from polling a closed descriptor.
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
}

QString StallingProxy::url(const QString& database, const QString& user) const
{
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(user).arg(m_port).arg(database);
}

void StallingProxy::run()
{
    std::vector<Pair> pairs;
    char buffer[65536];
    while (!m_stopping) {
        // The listener is always entry 0. Pair k's client is entry 2k+1 and its server is entry
        // 2k+2, which is why the pair index below is (i - 1) / 2. Closed pairs still add their -1
        // descriptors, and poll ignores those.
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        // Stalled, nothing is read any more: the peers' buffers fill and they wait.
        if (!m_stalled)
            for (const Pair& pair : pairs)
                watched.insert(watched.end(), {{pair.client, POLLIN, 0}, {pair.server, POLLIN, 0}});
        // On a timeout or an error the loop goes round again to recheck m_stopping.
        if (::poll(watched.data(), watched.size(), TickMilliseconds) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = connectUnix(m_serverSocket);
            // A pair is kept only when both the accept and the Unix connect succeed.
            if (client >= 0 && server >= 0)
                pairs.push_back({client, server});
        }
        for (size_t i = 1; i < watched.size(); ++i) {
            // POLLHUP is included so that a hang-up reaches read, which returns 0 and closes the
            // pair. The m_stalled check stops the rest of the current pass once an earlier entry
            // has set the stall.
            if (!(watched[i].revents & (POLLIN | POLLHUP)) || m_stalled)
                continue;
            Pair& pair = pairs[(i - 1) / 2];
            const bool fromClient = watched[i].fd == pair.client;
            // A client of -1 means the pair was closed earlier in this pass, so the size is taken
            // as 0 and the pair is cleared again without reading.
            const ssize_t size = pair.client < 0 ? 0 : ::read(watched[i].fd, buffer, sizeof buffer);
            if (size <= 0) { // one side went: so does the other
                for (int* fd : {&pair.client, &pair.server}) {
                    if (*fd >= 0)
                        ::close(*fd);
                    *fd = -1;
                }
                continue;
            }
            // The chunk is forwarded before the stall test, so the server's answer that triggers
            // the stall still reaches the client. Only later traffic is held back.
            writeAll(fromClient ? pair.server : pair.client, buffer, size);
            if (fromClient && QByteArray::fromRawData(buffer, size).contains(m_stallAfter))
                pair.sawStatement = true;
            else if (!fromClient && pair.sawStatement)
                m_stalled = true;
        }
    }
    // After the stop, every descriptor that is still open is closed. The listener is closed by the
    // destructor.
    for (const Pair& pair : pairs)
        for (const int fd : {pair.client, pair.server})
            if (fd >= 0)
                ::close(fd);
}
