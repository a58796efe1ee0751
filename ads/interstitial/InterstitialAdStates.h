/*
 * Defines the values that drive the interstitial machine and a compile-time table of printable
 * names for them. A state says where the machine is and a signal asks it to move; some names occur
 * in both enums, such as Idle and Loaded, so the type tells them apart.
 */
#pragma once
// The states and signals of the interstitial machine, apart from the machine so that its
// context can speak of them.

#include <array>
#include <string_view>
#include <utility>

namespace ads {

// The values run from 0 without gaps, and the table test counts from 0 to Showing, so a state
// added after Showing needs that bound moved.
enum class InterstitialAdMachineState { Idle = 0, Loading = 1, LoadingFailedDowntime = 2, Loaded = 3, Showing = 4 };
enum class InterstitialAdMachineSignal { Idle = 0, Load = 1, LoadingFailedDowntime = 2, Loaded = 3, Show = 4, Expired = 5 };

}  // namespace ads

namespace engine {
// Declared without a body, so using it for an enum that has no specialisation fails to compile.
template <class E>
struct EnumNames;

template <>
struct EnumNames<ads::InterstitialAdMachineState> {
    using E = ads::InterstitialAdMachineState;
    // The size 5 must follow the enum: with a row too few, the last entry would silently become
    // value 0, Idle, with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 5> values{{{E::Idle, "Idle"},
                                                                           {E::Loading, "Loading"},
                                                                           {E::LoadingFailedDowntime, "LoadingFailedDowntime"},
                                                                           {E::Loaded, "Loaded"},
                                                                           {E::Showing, "Showing"}}};
};

template <>
struct EnumNames<ads::InterstitialAdMachineSignal> {
    using E = ads::InterstitialAdMachineSignal;
    static constexpr std::array<std::pair<E, std::string_view>, 6> values{{{E::Idle, "Idle"},
                                                                           {E::Load, "Load"},
                                                                           {E::LoadingFailedDowntime, "LoadingFailedDowntime"},
                                                                           {E::Loaded, "Loaded"},
                                                                           {E::Show, "Show"},
                                                                           {E::Expired, "Expired"}}};
};
}  // namespace engine
