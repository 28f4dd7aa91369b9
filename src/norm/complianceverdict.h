#pragma once

#include "device/measuringsystem.h"

#include <array>
#include <optional>
#include <vector>

namespace kapstat::browse {
struct NormParameterSet;
}

namespace kapstat::norm {

struct ComplianceStatistics;

// Which results of the compliance report reach their required share: each entry is true exactly
// when the report prints that result without its "*" mark.
struct ComplianceVerdict
{
    bool freqNarrow = false;
    bool freqWide = false;
    std::vector<bool> voltage;                   // per result column (delta: L31, L23, l12)
    std::optional<bool> unbalance;               // none in a single-phase system
    std::vector<bool> thd;                       // per phase
    std::array<std::vector<bool>, 25> harmonics; // orders 2..24, per phase

    static ComplianceVerdict of(device::MeasuringSystem system,
                                const browse::NormParameterSet& norm,
                                const ComplianceStatistics& statistics);

    // Every result compliant.
    bool pass() const;
    // Every phase of the order, or of THD, compliant: the whole-line mark.
    static bool all(const std::vector<bool>& entries);

    static constexpr int FirstOrder = 2;
    static constexpr int LastOrder = 24;
};

} // namespace kapstat::norm
