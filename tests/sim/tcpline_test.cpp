// The emulator's TCP line and the program's TCP channel, talking to each other over loopback.
#include "link/tcpchannel.h"
#include "sim/simserver.h"
#include "sim/tcpline.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace kapstat;

namespace {

// The bytes sent verbatim to the simulator in the last test, which checks only the second byte of
// the reply.
const QByteArray StatusCommand = QByteArray::fromHex("1b0b000010");

// Pumps the Qt event loop in slices of at most 5 ms until done() holds or the deadline (2000 ms by
// default) passes, then evaluates done() once more so a condition met right at the deadline still
// counts; given a condition that is never true, it is a plain wait of that length.
template <typename Condition> bool processUntil(Condition done, int milliseconds = 2000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Gathers reads of up to 1 << 20 (1,048,576) bytes per pass until at least size bytes have arrived
// or time runs out; the result can be short or longer, so the tests' exact comparisons catch both
// missing and extra bytes.
QByteArray receive(link::ByteChannel& channel, qsizetype size)
{
    QByteArray bytes;
    processUntil([&] {
        bytes += channel.read(1 << 20);
        return bytes.size() >= size;
    });
    return bytes;
}

// A port on loopback that nothing listens on.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port; the probe closes when it goes out of scope at
    // return, leaving that port with no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

TEST(TcpLine, CarriesBytesBothWaysAndServesOneClientAtATime)
{
    sim::TcpLine line;
    // "0" asks for any free port; address() then reports the one chosen.
    ASSERT_TRUE(line.open(QStringLiteral("0"))) << line.errorText().toStdString();
    EXPECT_TRUE(line.address().startsWith(QStringLiteral("tcp://127.0.0.1:")));

    link::TcpChannel first;
    ASSERT_TRUE(first.open(line.address())) << first.errorText().toStdString();
    ASSERT_TRUE(first.write("request"));
    EXPECT_EQ(receive(line, 7), QByteArray("request"));
    line.write("answer");
    EXPECT_EQ(receive(first, 6), QByteArray("answer"));

    link::TcpChannel second;
    QSignalSpy turnedAway(&second, &link::ByteChannel::failed);
    // Its return value is ignored because the connection succeeds before the line drops it; the
    // refusal shows only as a failed signal.
    second.open(line.address()); // the connection is made, then closed by the other end
    EXPECT_TRUE(processUntil([&] { return turnedAway.count() > 0; }));
    // The refused second client must not disturb the one already being served.
    EXPECT_TRUE(first.isOpen());

    first.close();
    link::TcpChannel third;
    // Without this wait the line may not yet have seen the first client leave and could turn the
    // third away as well.
    processUntil([] { return false; }, 100); // the line sees the first client go
    ASSERT_TRUE(third.open(line.address()));
    third.write("next");
    EXPECT_EQ(receive(line, 4), QByteArray("next"));
}

TEST(TcpChannel, ReportsAnAddressItCannotReachOrReadAndALostConnectionOnce)
{
    link::TcpChannel channel;
    const QString refused = QStringLiteral("tcp://127.0.0.1:%1").arg(closedPort());
    EXPECT_FALSE(channel.open(refused));
    EXPECT_FALSE(channel.errorText().isEmpty());
    // Empty host and port, no port, port 0, a port above 65535 and a trailing path all give the
    // same fixed message.
    for (const char* bad :
         {"tcp://", "tcp://host", "tcp://host:0", "tcp://host:99999", "tcp://host:4001/path"}) {
        EXPECT_FALSE(channel.open(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(channel.errorText(), QStringLiteral("adres musi mieć postać tcp://HOST:PORT"))
            << bad;
    }

    sim::TcpLine line;
    ASSERT_TRUE(line.open(QStringLiteral("127.0.0.1:0")));
    const QString address = line.address();
    QSignalSpy lost(&channel, &link::ByteChannel::failed);
    ASSERT_TRUE(channel.open(address));
    // Lets the line accept the connection before it is closed.
    processUntil([] { return false; }, 100);
    line.close();
    ASSERT_TRUE(processUntil([&] { return lost.count() > 0; }));
    // A second wait after the first report, so that a repeated failed signal would show in the
    // count checked next.
    processUntil([] { return false; }, 100);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(lost.first().first().toString().startsWith(address.mid(6) + QStringLiteral(": ")))
        << lost.first().first().toString().toStdString();
    EXPECT_FALSE(channel.isOpen());
}

TEST(TcpLine, RefusesAnAddressItCannotListenOn)
{
    sim::TcpLine line;
    // An empty string, no port, a non-numeric port, a port above 65535 and a host name that is not
    // an address.
    for (const char* bad : {"", "abc", "127.0.0.1:x", "127.0.0.1:70000", "nie.adres:4001"}) {
        EXPECT_FALSE(line.open(QString::fromLatin1(bad))) << bad;
        EXPECT_FALSE(line.errorText().isEmpty());
    }
}

TEST(SimServer, AnswersOverTcpWhereItSaysItListens)
{
    sim::SimOptions options;
    // As with the line, "0" takes any free port, and portPath() names where the server listens.
    options.tcp = QStringLiteral("0");
    sim::SimServer server(options);
    ASSERT_TRUE(server.start());
    link::TcpChannel pc;
    ASSERT_TRUE(pc.open(server.portPath())) << server.portPath().toStdString();
    pc.write(StatusCommand);
    const QByteArray answer = receive(pc, 2);
    ASSERT_GE(answer.size(), 2);
    EXPECT_EQ(quint8(answer.at(1)), 0x0B);
}
