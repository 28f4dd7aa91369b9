#pragma once

#include "../link/linkfixture.h"
#include "config/configurationmodel.h"
#include "device/rangecodes.h"
#include "link/calibrationreader.h"
#include "live/instantframereader.h"
#include "service/calibrationconversation.h"

#include <QSignalSpy>
#include <initializer_list>

// The calibration conversation on a link over an in-memory line, with the program's single
// instances it reads and fills, and the message boxes and finished steps it reported.
class CalibrationFixture : public LinkFixture
{
protected:
    static kapstat::service::AutoCalibrationSettings
    ticking(std::initializer_list<int> channels, int entry,
            kapstat::device::Transducer transducer = kapstat::device::Transducer::Clamps,
            kapstat::service::CalibrationMode mode = kapstat::service::CalibrationMode::Dc)
    {
        kapstat::service::AutoCalibrationSettings settings;
        settings.selection = {transducer, mode, entry};
        for (int c : channels)
            settings.ticked[c] = true;
        return settings;
    }

    kapstat::device::CalibrationSet set;
    kapstat::device::RangeScale scale;
    kapstat::link::CalibrationReader reader{link, set, scale};
    kapstat::config::ConfigurationModel model;
    kapstat::live::LiveStore store;
    kapstat::live::InstantFrameReader frames{link, model, scale, store};
    kapstat::service::CalibrationConversation conversation{link, set, model, store};
    QSignalSpy messages{&conversation,
                        &kapstat::service::CalibrationConversation::messageBoxRequested};
    QSignalSpy done{&conversation, &kapstat::service::CalibrationConversation::stepDone};
};
