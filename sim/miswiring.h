#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kapstat::sim {

// How the recorder's voltage leads and current clamps sit on the network, as --miswire gives
// it: each lead on a phase of the supply or off it, each clamp round a phase's conductor and
// which way round, and whether the supply itself runs in the reversed sequence. Phases 0..2.
struct Miswiring
{
    std::array<int, 3> leadPhase{0, 1, 2};
    std::array<bool, 3> leadLost{};
    std::array<int, 3> clampPhase{0, 1, 2};
    std::array<bool, 3> clampReversed{};
    bool reversedSequence = false;

    // "KIND[,KIND...]" with the kinds reverse-ct:Lp, swap-ct:Lp:Lq, reverse-sequence,
    // lose-voltage:Lp and swap-voltage:Lp:Lq, applied in their order; nullopt for anything else.
    static std::optional<Miswiring> parse(const QString& text);
    // The kinds as the option's help lists them.
    static QString kinds();

    bool operator==(const Miswiring&) const = default;
};

} // namespace kapstat::sim
