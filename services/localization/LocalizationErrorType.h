/*
 * Gives failure kinds and request locations fixed numbers and pairs each with its text through the
 * EnumNames tables. A new enumerator needs a pair in its table and a larger array size as well.
 */
#pragma once
// What went wrong in the localization library, as its log handlers receive it.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/utils/EnumNameTable.h"

namespace localization {

enum class LocalizationErrorType : std::int32_t {
    // The Type of a LocalizationError that was built without arguments.
    LocalizationErrorNotInitialized = 0,
    LocalizationNotFound = 1,
    CouldNotUpdateLocalizationAsync = 2,
    CouldNotUpdateLocalizationCache = 3,
    LanguageNotFoundInEmbeddedFile = 4,
    LocalizationEntryNotFound = 5,
    CouldNotImportRemoteLocalization = 6,
    CouldNotReadCache = 7,
    XmlDownloadedWasNotValid = 8,
};

// Which web request of the remote update a request event is about.
enum class RequestLocation : std::int32_t { DownloadRemote = 0, CacheValidation = 1 };

}  // namespace localization

// Written outside the localization namespace because a specialization of an engine template has to
// be declared in a scope that encloses engine.
template <>
struct engine::EnumNames<localization::LocalizationErrorType> {
    using E = localization::LocalizationErrorType;
    // The size is given by hand. More pairs than 9 do not compile, while a size above the number
    // of pairs compiles and adds an entry with value 0 and an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 9> values{{
        {E::LocalizationErrorNotInitialized, "LocalizationErrorNotInitialized"},
        {E::LocalizationNotFound, "LocalizationNotFound"},
        {E::CouldNotUpdateLocalizationAsync, "CouldNotUpdateLocalizationAsync"},
        {E::CouldNotUpdateLocalizationCache, "CouldNotUpdateLocalizationCache"},
        {E::LanguageNotFoundInEmbeddedFile, "LanguageNotFoundInEmbeddedFile"},
        {E::LocalizationEntryNotFound, "LocalizationEntryNotFound"},
        {E::CouldNotImportRemoteLocalization, "CouldNotImportRemoteLocalization"},
        {E::CouldNotReadCache, "CouldNotReadCache"},
        {E::XmlDownloadedWasNotValid, "XmlDownloadedWasNotValid"},
    }};
};

template <>
struct engine::EnumNames<localization::RequestLocation> {
    using E = localization::RequestLocation;
    // These texts show up in the request log lines, as in "[Request - DownloadRemote]", so
    // changing one changes the log.
    static constexpr std::array<std::pair<E, std::string_view>, 2> values{{
        {E::DownloadRemote, "DownloadRemote"},
        {E::CacheValidation, "CacheValidation"},
    }};
};
