/*
 * Pins the lookup's rules: the first match wins, codes compare with their case, and a miss is both
 * logged and thrown.
 */
#include "services/localization/SerializedLocalizationData.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/localization/LocalizationError.h"

namespace localization {
namespace {

TEST(SerializedLocalizationDataTest, FindsTheFirstDocumentWhoseCodeMatchesExactly) {
    SerializedLocalizationData data;
    data._rawLocalizations = {{"pt", "<first/>"}, {"pt", "<second/>"}, {"en", "<en/>"}};
    EXPECT_EQ(data.FetchRawLocalization("pt"), "<first/>");

    engine::LogCapture log;
    // "pt" is present twice, yet "PT" misses, because codes are compared by plain equality.
    EXPECT_THROW(data.FetchRawLocalization("PT"), SupportedLanguageException);
    EXPECT_EQ(log.Count("Language PT found no data in the embedded localization file"), 1);
}

}  // namespace
}  // namespace localization
