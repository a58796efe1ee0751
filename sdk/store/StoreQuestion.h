#pragma once
// The store stand-in's question in the window: a full-screen canvas with the question and a
// Yes and a No button, built from engine UI objects in the persistent scene.

#include <string>

namespace sdk {

class StoreQuestion {
public:
    static void Show(const std::string& question);
    static void Hide();
    static bool IsShowing();
    // The question shown, "" when none.
    static std::string Question();
};

}  // namespace sdk
