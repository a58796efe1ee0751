#pragma once
// The device as the game sees it: screen size and density, model, system, and a stable id.
// Desktop values come from Settings ("screen.*", "device.*"), so a run can pose as a phone.

#include <string>

#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    // Pixels: the window's size once it has set one, else the settings'.
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    // The part of the screen clear of notches and rounded corners, in pixels from the bottom
    // left: the whole screen unless a device (or a test) says otherwise.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);
    static void Reset();
};

class SystemInfo {
public:
    static std::string DeviceModel();
    static std::string OperatingSystem();
    // 32 lower-case hex digits, made once and kept in the data folder as "device_id".
    static std::string DeviceUniqueIdentifier();
    static void Reset();
};

}  // namespace engine
