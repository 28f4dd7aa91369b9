#include "link/statusconversation.h"

#include "link/commandtable.h"
#include "link/framecodec.h"
#include "link/recorderlink.h"
#include "link/timer.h"

namespace kapstat::link {

namespace {

constexpr int PollStep = 1;
constexpr int BatteryStep = 2;
constexpr int ClosingStep = 3;
constexpr int ConfigurationStep = 4;

} // namespace

StatusConversation::StatusConversation(RecorderLink& link, Timer& batteryTimer, QObject* parent)
    : QObject(parent), m_link(link), m_batteryTimer(batteryTimer)
{
    connect(&m_batteryTimer, &Timer::timeout, this, [this] {
        m_batteryTimer.stop();
        setBatteries(BatteryReport::prompt());
    });
    registerRows();
}

void StatusConversation::registerRows()
{
    ResponseRouter& router = m_link.router();
    router.on(Command::ReadConfiguration, OperationName::Status,
              [this](const device::ResponseBytes&, const Operation&) {
                  m_link.send({OperationName::Status, PollStep},
                              framecodec::payload(Command::ReadStatus));
              });
    // Whoever asked for the status (a download too), the window shows it.
    router.onCode(Command::ReadStatus,
                  [this](const device::ResponseBytes& response, const Operation&) {
                      m_status = RecorderStatus::decode(response, m_system);
                      Q_EMIT statusChanged(m_status);
                  });
    router.on(Command::ReadStatus, OperationName::Status,
              [this](const device::ResponseBytes&, const Operation& outstanding) {
                  if (outstanding.step == PollStep)
                      pollAgainIfPolling();
                  else
                      m_link.finishOperation();
              });
    router.onCode(Command::TestBatteries,
                  [this](const device::ResponseBytes& response, const Operation& outstanding) {
                      if (outstanding != Operation{OperationName::Status, BatteryStep}) {
                          m_link.finishOperation();
                          return;
                      }
                      setBatteries(BatteryReport::decode(response));
                      m_batteryTimer.start(BatteryResultMs);
                      pollAgainIfPolling();
                  });
    router.onFinish(OperationName::Status, ClosingStep,
                    [this](const Operation&) { Q_EMIT closeReady(); });
}

void StatusConversation::start()
{
    m_polling = true;
    m_batteryTimer.stop();
    setBatteries(BatteryReport::prompt());
    // Values of an earlier showing, perhaps of another recorder, are not shown as current.
    m_status = {};
    Q_EMIT statusChanged(m_status);
    m_link.send({OperationName::Status, ConfigurationStep},
                framecodec::payload(Command::ReadConfiguration));
}

void StatusConversation::pollAgainIfPolling()
{
    if (m_polling)
        m_link.send({OperationName::Status, PollStep}, framecodec::payload(Command::ReadStatus));
}

void StatusConversation::testBatteries()
{
    // The poll in flight is given up; the test goes out once the link has ended it.
    m_link.setPending({OperationName::Status, BatteryStep});
    m_link.requestAbort();
    m_link.sendCommand(framecodec::payload(Command::TestBatteries));
}

bool StatusConversation::requestClose()
{
    m_polling = false;
    m_batteryTimer.stop();
    if (!m_link.isBusy())
        return true;
    m_link.requestAbort();
    m_link.setOutstanding({OperationName::Status, ClosingStep});
    return false;
}

void StatusConversation::setBatteries(const BatteryReport& report)
{
    m_batteries = report;
    Q_EMIT batteriesChanged(m_batteries);
}

} // namespace kapstat::link
