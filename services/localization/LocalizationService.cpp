/*
 * Holds one table of texts, fills it from the embedded import, lays remote texts over it and
 * answers lookups from it. TryInitializeLocalizationMap picks the language and loads the embedded
 * texts; StartUpdate then runs the remote import and records it as an UpdateTask, which
 * WaitForCompletedLocalization awaits. Import and lookup failures are caught here, logged unless
 * silenced, and turned into false or the fallback. An update asks for the language set by the
 * latest initialization, so that call has to come first.
 */
#include "services/localization/LocalizationService.h"

#include <algorithm>
#include <exception>

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "services/localization/DefaultLocalizationLogHandler.h"
#include "services/localization/LanguageCode.h"
#include "services/localization/LocalizationLogger.h"

namespace localization {
namespace {

std::unique_ptr<LocalizationService>& Slot() {
    static std::unique_ptr<LocalizationService> service;
    return service;
}

// Scans for a backslash directly followed by an n. In `one\ntwo` the pair at indexes 3 and 4
// becomes one line break and the scan goes on at 5, so 8 characters become 7. A backslash at the
// very end, or before another character, is copied as it is.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

LocalizationService& LocalizationService::Instance() {
    std::unique_ptr<LocalizationService>& slot = Slot();
    if (slot == nullptr) {
        // The constructor is private, which std::make_unique could not call.
        slot.reset(new LocalizationService(LocalizationSettings::Load()));
    }
    return *slot;
}

void LocalizationService::ResetInstance() {
    Slot().reset();
}

// `settings` is empty once moved from, so the importer is built from the member. That works
// because _settings is declared before _importer and is therefore initialized first.
LocalizationService::LocalizationService(std::shared_ptr<LocalizationSettings> settings)
    : _settings(std::move(settings)), _importer(_settings) {
    if (_settings == nullptr) {
        engine::Log::Error(std::string("No localization settings could be loaded (") + LocalizationSettings::AssetKey +
                               "): every text shows its fallback",
                           DefaultLocalizationLogHandler::LogTag);
    }
}

bool LocalizationService::TryInitializeLocalizationMap(const std::string& language) {
    _currentLanguage = LanguageCode::OrDefault(language, GetSupportedLanguages());
    if (_currentLanguage != language) {
        engine::Log::Warning(
            "Language code '" + language + "' is neither well formed nor supported; using '" + _currentLanguage + "'",
            DefaultLocalizationLogHandler::LogTag);
    }
    bool initialized = false;
    try {
        // A throwing import never reaches Include, so the table keeps its former texts;
        // _currentLanguage has already changed by then.
        _localizationMap.Include(_importer.ImportEmbeddedLocalization(_currentLanguage));
        initialized = true;
    } catch (...) {
        LocalizationLogger::LogLocalizationError(
            LocalizationError(LocalizationErrorType::LocalizationErrorNotInitialized, std::current_exception()));
    }
    // Runs even when the embedded texts failed, since the remote ones may still fill the table. It
    // comes after the embedded Include so that remote texts end up on top.
    if (_settings != nullptr && !_settings->SkipRemote()) {
        StartUpdate();
    }
    return initialized;
}

std::string LocalizationService::TryGetLocalizedString(const std::string& key, const std::string& fallbackText) const {
    return TryGetLocalizedString(key, fallbackText, false);
}

std::string LocalizationService::TryGetLocalizedStringWithSilentFail(const std::string& key,
                                                                     const std::string& fallbackText) const {
    return TryGetLocalizedString(key, fallbackText, true);
}

std::string LocalizationService::TryGetLocalizedString(const std::string& key, const std::string& fallbackText,
                                                       bool failSilently) const {
    try {
        return WithLineBreaks(_localizationMap.Get(key));
    } catch (...) {
        if (failSilently) {
            return fallbackText;
        }
        // Kept in a variable because both log calls below report the same exception.
        std::exception_ptr error = std::current_exception();
        LocalizationLogger::LogLocalizationError(
            LocalizationError(LocalizationErrorType::LocalizationEntryNotFound, error,
                              "Localization entry: " + key + " key not found in the dictionary."));
        engine::Log::Error("Localization entry: " + key + " error - " + engine::ExceptionMessage(error));
        return fallbackText;
    }
}

std::vector<std::string> LocalizationService::GetSupportedLanguages() const {
    return _settings != nullptr ? _settings->SupportedLanguages() : std::vector<std::string>{};
}

bool LocalizationService::IsLanguageSupported(const std::string& language) const {
    std::vector<std::string> supported = GetSupportedLanguages();
    return std::find(supported.begin(), supported.end(), language) != supported.end();
}

engine::Task<bool> LocalizationService::TryUpdateLocalizationAsync() {
    try {
        LocalizationMap remote = co_await _importer.ImportUpdatedLocalization(_currentLanguage);
        _localizationMap.Include(remote);
        co_return true;
    } catch (...) {
        LocalizationLogger::LogLocalizationError(
            LocalizationError(LocalizationErrorType::CouldNotUpdateLocalizationAsync, std::current_exception()));
    }
    co_return false;
}

void LocalizationService::DispatchLocalizationUpdate() {
    StartUpdate();
}

engine::Task<bool> LocalizationService::WaitForCompletedLocalization() {
    if (_localizationUpdateTask == nullptr || _localizationUpdateTask->faulted) {
        StartUpdate();
    }
    // The local copy keeps this update alive and stays with it, even if StartUpdate replaces the
    // recorded one during the wait.
    std::shared_ptr<UpdateTask> update = _localizationUpdateTask;
    co_return co_await update->completion.GetTask();
}

void LocalizationService::StartUpdate() {
    auto update = std::make_shared<UpdateTask>();
    _localizationUpdateTask = update;
    RunUpdate(this, std::move(update)).Forget();
}

// The coroutine owns a share of `update`, so the result can still be delivered after a newer
// update has taken its place in the service.
engine::Task<void> LocalizationService::RunUpdate(LocalizationService* service, std::shared_ptr<UpdateTask> update) {
    try {
        bool updated = co_await service->TryUpdateLocalizationAsync();
        update->completion.TrySetResult(updated);
    } catch (...) {
        // Reached only by an exception that leaves TryUpdateLocalizationAsync. An import failure
        // is caught there and completes the update with false, so a later wait gets that same
        // false without a new download.
        update->faulted = true;
        update->completion.TrySetException(std::current_exception());
    }
}

}  // namespace localization
