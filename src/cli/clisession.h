#pragma once

#include "cli/cliprompter.h"
#include "device/calibrationset.h"
#include "link/calibrationreader.h"
#include "link/portchannel.h"
#include "link/qttimer.h"
#include "link/recorderlink.h"

#include <QCoreApplication>
#include <QTextStream>
#include <functional>
#include <optional>

namespace kapstat::cli {

// Everything a command talks to the recorder with: the port, the link, the message window and
// the program's single instances.
class CliSession
{
    Q_DECLARE_TR_FUNCTIONS(kapstat::cli::CliSession)

public:
    CliSession(int retryRounds, bool yes);

    // Opens the port; false with the message printed when it cannot be opened.
    bool open(const QString& port);
    // Runs the event loop until finish() is called; returns the status given to it.
    int run();
    void finish(int status);
    // Ends the run when the link gives the operation up (the retry question answered "Nie").
    void endWhenGivenUp(link::OperationName operation);
    // Ends the run of an operation the recorder did not answer: stopped when a question was
    // answered "Nie", else failed; or with the status a command's contract gives a link failure.
    void giveUp();
    void setGivenUpStatus(int status) { m_givenUpStatus = status; }
    // A lost port ends the run at once (status 1), unless the operation ends it itself.
    void setFinishOnPortLoss(bool finish) { m_finishOnPortLoss = finish; }

    link::RecorderLink& link() { return m_link; }
    CliPrompter& prompter() { return m_prompter; }
    device::CalibrationSet& calibration() { return m_calibration; }
    device::RangeScale& rangeScale() { return m_rangeScale; }
    QTextStream& out() { return m_out; }
    QTextStream& err() { return m_err; }

private:
    link::PortChannel m_channel;
    link::QtTimer m_timer;
    CliPrompter m_prompter;
    link::RecorderLink m_link;
    device::CalibrationSet m_calibration;
    device::RangeScale m_rangeScale;
    link::CalibrationReader m_calibrationReader;
    QTextStream m_out;
    QTextStream m_err;
    int m_status = 0;
    std::optional<int> m_givenUpStatus;
    bool m_finished = false;
    bool m_finishOnPortLoss = true;
};

} // namespace kapstat::cli
