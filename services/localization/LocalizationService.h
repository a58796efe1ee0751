#pragma once
// The one live table of texts for the language chosen at start-up, and every text lookup of
// the game. The table is filled from the embedded texts and later overwritten, key by key, by
// the remote texts of the same language. A lookup never fails: a missing key answers the
// caller's fallback and is logged. Main thread only; the service lives for the whole process.

#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "services/localization/LocalizationImporter.h"
#include "services/localization/LocalizationMap.h"
#include "services/localization/LocalizationSettings.h"

namespace localization {

class LocalizationService {
public:
    // Created on first use over the current settings. Without any settings asset the service
    // still answers every lookup with its fallback (and says why once, in the log).
    static LocalizationService& Instance();
    // Tests only: the next Instance() builds a new service over the settings then current.
    static void ResetInstance();

    // Loads the embedded texts of `language` into the table (over what it holds) and, unless
    // the settings skip it, starts the remote update without waiting for it. False when the
    // embedded texts could not be loaded. A code that is neither well formed nor supported is
    // taken as the default language.
    bool TryInitializeLocalizationMap(const std::string& language);

    // The text of the key with every backslash-n turned into a line break, else the fallback
    // unchanged (logged, unless silent).
    std::string TryGetLocalizedString(const std::string& key, const std::string& fallbackText) const;
    std::string TryGetLocalizedStringWithSilentFail(const std::string& key, const std::string& fallbackText) const;
    std::string TryGetLocalizedString(const std::string& key, const std::string& fallbackText, bool failSilently) const;

    std::vector<std::string> GetSupportedLanguages() const;
    bool IsLanguageSupported(const std::string& language) const;
    const std::string& CurrentLanguage() const { return _currentLanguage; }

    // One remote update of the current language: its texts go over the table. False (logged)
    // when it fails; the table is then unchanged.
    engine::Task<bool> TryUpdateLocalizationAsync();
    // Starts a new update and records it, whatever the settings say.
    void DispatchLocalizationUpdate();
    // The recorded update's result, starting a new one first when there is none or the last
    // one ended in failure.
    engine::Task<bool> WaitForCompletedLocalization();

private:
    // The running or finished remote update; tasks of ours are single-owner, so the result is
    // shared through a completion.
    struct UpdateTask {
        engine::TaskCompletionSource<bool> completion;
        bool faulted = false;
    };

    explicit LocalizationService(std::shared_ptr<LocalizationSettings> settings);

    void StartUpdate();
    static engine::Task<void> RunUpdate(LocalizationService* service, std::shared_ptr<UpdateTask> update);

    std::shared_ptr<LocalizationSettings> _settings;
    LocalizationImporter _importer;
    LocalizationMap _localizationMap;
    std::string _currentLanguage;
    std::shared_ptr<UpdateTask> _localizationUpdateTask;
};

}  // namespace localization
