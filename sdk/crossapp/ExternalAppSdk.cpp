/*
 * Plays the app opener for the game: a Java call names a package, and the answer goes back as a
 * message to the scene object named in the same call. Install resets the shared State and
 * registers the class; the registered method then reads the options and adds to the openings. The
 * State has no lock, so calls and readers must stay on one thread.
 */
#include "sdk/crossapp/ExternalAppSdk.h"

#include <utility>

#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"

namespace sdk {
namespace {

struct State {
    bool installed = false;
    ExternalAppOptions options;
    std::vector<ExternalAppOpening> openings;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void ExternalAppSdk::Install(ExternalAppOptions options) {
    // Drops the openings and options of an earlier Install.
    S() = State{};
    S().options = std::move(options);
    S().installed = true;
    engine::JavaClassDefinition opener;
    opener.StaticMethod("callExternalApp", [](const engine::JavaArgs& args) {
        ExternalAppOpening opening;
        // Arguments by position: 0 is the object to answer, 1 its success method, 2 its error
        // method, 3 the package and 4 the map of extras.
        opening.packageName = args.at(3).As<std::string>();
        for (const auto& [key, value] : engine::NativeBridge::MapEntries(args.at(4).As<engine::JavaObject>())) {
            opening.extras[key.value_or("")] = value.value_or("");
        }
        // Looked up at call time, so a package added through Options() counts from the next call.
        opening.opened = S().options.installedPackages.contains(opening.packageName);
        // Stored before the answer is sent, and also when the package is not installed.
        S().openings.push_back(opening);
        std::string object = args.at(0).As<std::string>();
        if (opening.opened) {
            engine::Log::Info("Opening " + opening.packageName, "ExternalAppSdk");
            engine::NativeBridge::SendMessage(object, args.at(1).As<std::string>(), "opened");
        } else {
            engine::NativeBridge::SendMessage(object, args.at(2).As<std::string>(),
                                              "No app of the package " + opening.packageName + " is installed");
        }
    });
    engine::NativeBridge::RegisterJavaClass(ClassName, std::move(opener));
}

void ExternalAppSdk::Uninstall() {
    if (S().installed) {
        engine::NativeBridge::UnregisterJavaClass(ClassName);
        S() = State{};
    }
}

bool ExternalAppSdk::IsInstalled() {
    return S().installed;
}

ExternalAppOptions& ExternalAppSdk::Options() {
    // A reference to the live options: changing it changes later answers, and Install or Uninstall
    // resets what it shows.
    return S().options;
}

const std::vector<ExternalAppOpening>& ExternalAppSdk::Openings() {
    return S().openings;
}

}  // namespace sdk
