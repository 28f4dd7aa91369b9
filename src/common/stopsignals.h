#pragma once

#include <QObject>

class QSocketNotifier;

namespace kapstat::common {

// SIGTERM and SIGINT (Ctrl-C) delivered as a Qt signal on the event loop, so that a program can
// stop what it does and clean up instead of dying half-way. One watcher at a time; the default
// handling comes back when it is destroyed.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // False when the signals could not be taken over.
    bool watch();
    // Whether a signal came, for work that runs without the event loop: asked, it delivers a
    // signal that waits. Stays true once one came.
    bool arrived();

Q_SIGNALS:
    void received(int signal);

private:
    static void onSignal(int signal);
    void deliver();

    QSocketNotifier* m_notifier = nullptr;
    bool m_arrived = false;
};

} // namespace kapstat::common
