/*
 * Gives the rewarded machine its vocabulary and pairs each state and signal with its text through
 * specialisations of engine::EnumNames. Enumerators and name lists are kept by hand, so an
 * addition has to be made in both.
 */
#pragma once
// The states and signals of the rewarded machine, apart from the machine so that its
// context can speak of them.

#include <array>
#include <string_view>
#include <utility>

namespace ads {

enum class RewardedAdMachineState { Idle = 0, Loading = 1, LoadingFallback = 2, Loaded = 3, LoadingFailedDowntime = 4, Showing = 5 };
// Several names also occur as states, but a signal is a request or a report and not a place:
// Loaded sent from Idle or Loading leads to the state Loaded, and sent from Showing it does
// nothing.
enum class RewardedAdMachineSignal {
    Load = 0,
    Show = 1,
    LoadingDefaultFailed = 2,
    LoadingFailedDowntime = 3,
    Loaded = 4,
    Idle = 5,
    Expired = 6,
    // Unlike Idle, which has rows only for LoadingFailedDowntime and Showing, this is accepted in
    // every state.
    ForceIdle = 7,
    // The machine's test loops from 0 up to this value, so it has to remain the last one or the
    // loop bound must change with it.
    LoadFallback = 8
};

}  // namespace ads

namespace engine {
// Declared without a body, so asking for the names of an enum that has no specialisation fails to
// compile.
template <class E>
struct EnumNames;

template <>
struct EnumNames<ads::RewardedAdMachineState> {
    using E = ads::RewardedAdMachineState;
    // The size must follow the enum. With too many entries it does not compile, but with too few
    // the rest is filled with zero values, which here means Idle paired with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 6> values{{{E::Idle, "Idle"},
                                                                           {E::Loading, "Loading"},
                                                                           {E::LoadingFallback, "LoadingFallback"},
                                                                           {E::Loaded, "Loaded"},
                                                                           {E::LoadingFailedDowntime, "LoadingFailedDowntime"},
                                                                           {E::Showing, "Showing"}}};
};

template <>
struct EnumNames<ads::RewardedAdMachineSignal> {
    using E = ads::RewardedAdMachineSignal;
    // Nine entries for the values 0 to 8, in the order of the enum.
    static constexpr std::array<std::pair<E, std::string_view>, 9> values{{{E::Load, "Load"},
                                                                           {E::Show, "Show"},
                                                                           {E::LoadingDefaultFailed, "LoadingDefaultFailed"},
                                                                           {E::LoadingFailedDowntime, "LoadingFailedDowntime"},
                                                                           {E::Loaded, "Loaded"},
                                                                           {E::Idle, "Idle"},
                                                                           {E::Expired, "Expired"},
                                                                           {E::ForceIdle, "ForceIdle"},
                                                                           {E::LoadFallback, "LoadFallback"}}};
};
}  // namespace engine
