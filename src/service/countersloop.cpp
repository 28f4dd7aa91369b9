#include "service/countersloop.h"

#include "link/commandtable.h"
#include "link/framecodec.h"
#include "link/prompter.h"
#include "link/recorderlink.h"
#include "service/counterstext.h"

namespace kapstat::service {

namespace {

using link::OperationName;
using link::Command::InstantFrame;
using link::Command::ReadCounters;

constexpr int FrameStep = 1;
constexpr int CountersStep = 2;
constexpr int ClosingStep = 3;

} // namespace

CountersLoop::CountersLoop(link::RecorderLink& link, const norm::PcCounterSlots& pc,
                           const device::RangeScale& scale, const live::LiveStore& store,
                           QObject* parent)
    : QObject(parent), m_link(link)
{
    link::ResponseRouter& router = link.router();
    router.on(InstantFrame, OperationName::Counters,
              [this](const device::ResponseBytes&, const link::Operation&) {
                  if (m_running)
                      requestCounters();
              });
    router.onCode(ReadCounters, [this, &pc, &scale, &store](const device::ResponseBytes& response,
                                                            const link::Operation&) {
        Q_EMIT countersShown(CountersText(pc, scale, store.ranges).lines(CountersFrame(response)));
        if (m_running)
            requestCounters();
    });
    router.onFinish(OperationName::Counters, [this](const link::Operation& outstanding) {
        m_running = false;
        if (outstanding.step == ClosingStep)
            m_link.prompter().close();
        Q_EMIT finished();
    });
}

void CountersLoop::start()
{
    m_running = true;
    m_link.send({OperationName::Counters, FrameStep}, link::framecodec::payload(InstantFrame));
}

void CountersLoop::requestCounters()
{
    m_link.send({OperationName::Counters, CountersStep}, link::framecodec::payload(ReadCounters));
}

bool CountersLoop::requestClose()
{
    m_running = false;
    return m_link.abortForClosing({OperationName::Counters, ClosingStep});
}

void CountersLoop::setFrozen(bool frozen)
{
    m_link.setHoldResults(frozen);
}

} // namespace kapstat::service
