#include "link/connectconversation.h"

#include "link/commandtable.h"
#include "link/framecodec.h"
#include "link/prompter.h"
#include "link/recorderlink.h"

#include <QCoreApplication>

namespace kapstat::link {

namespace {
constexpr int MessageSeconds = 3;
}

ConnectConversation::ConnectConversation(RecorderLink& link, QObject* parent)
    : QObject(parent), m_link(link)
{
    ResponseRouter& router = link.router();
    router.on(Command::ReadCalibration, OperationName::Connect, 1,
              [this](const device::ResponseBytes&, const Operation&) {
                  Q_EMIT recorderActionsEnabled();
                  m_link.send({OperationName::Connect, 2},
                              framecodec::payload(Command::ReadConfiguration));
              });
    router.on(Command::ReadConfiguration, OperationName::Connect, 2,
              [this](const device::ResponseBytes&, const Operation&) {
                  m_link.prompter().show(tr("Nawiązano komunikację z rejestratorem."),
                                         MessageSeconds, 0);
                  Q_EMIT recorderActionsEnabled();
                  Q_EMIT connected();
              });
}

void ConnectConversation::start()
{
    m_link.prompter().show(tr("Próba komunikacji..."), MessageSeconds, 0);
    m_link.send({OperationName::Connect, 1}, framecodec::payload(Command::ReadCalibration));
}

} // namespace kapstat::link
