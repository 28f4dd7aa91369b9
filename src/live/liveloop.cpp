#include "live/liveloop.h"

#include "config/configurationmodel.h"
#include "link/commandtable.h"
#include "link/framecodec.h"
#include "link/prompter.h"
#include "link/recorderlink.h"
#include "live/sampleanalysis.h"

namespace kapstat::live {

namespace {

using link::OperationName;
using link::Command::InstantFrame;
using link::Command::ReadConfiguration;
using link::Command::ReadCounters;

constexpr int FrameStep = 1;
constexpr int FirstFrameStep = 2;
constexpr int ClosingStep = 3;
constexpr int CountersStep = 4;

} // namespace

LiveLoop::LiveLoop(link::RecorderLink& link, const config::ConfigurationModel& model,
                   LiveStore& store, QObject* parent)
    : QObject(parent), m_link(link)
{
    link::ResponseRouter& router = link.router();
    router.on(ReadConfiguration, OperationName::Live,
              [this, &model](const device::ResponseBytes&, const link::Operation&) {
                  m_system = model.configuration().measuringSystem;
                  Q_EMIT systemRead(m_system);
                  requestFrame(FirstFrameStep);
              });
    router.on(InstantFrame, OperationName::Live,
              [this, &store](const device::ResponseBytes&, const link::Operation&) {
                  analyseSamples(store, m_system, store.periodTicks, store.imax);
                  Q_EMIT frameAnalysed();
                  if (!m_running)
                      return;
                  if (m_countersWanted)
                      m_link.send({OperationName::Live, CountersStep},
                                  link::framecodec::payload(ReadCounters));
                  else
                      requestFrame(FrameStep);
              });
    // The counters themselves are shown by the counters' own handler of every 0x18 answer.
    router.on(ReadCounters, OperationName::Live,
              [this](const device::ResponseBytes&, const link::Operation&) {
                  if (m_running)
                      requestFrame(FrameStep);
              });
    router.onFinish(OperationName::Live, [this](const link::Operation& outstanding) {
        m_running = false;
        if (outstanding.step == ClosingStep)
            m_link.prompter().close();
        Q_EMIT finished();
    });
}

void LiveLoop::start()
{
    m_running = true;
    m_link.send({OperationName::Live, FrameStep}, link::framecodec::payload(ReadConfiguration));
}

void LiveLoop::requestFrame(int step)
{
    m_link.send({OperationName::Live, step}, link::framecodec::payload(InstantFrame));
}

bool LiveLoop::requestClose()
{
    m_running = false;
    return m_link.abortForClosing({OperationName::Live, ClosingStep});
}

} // namespace kapstat::live
