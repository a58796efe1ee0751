/*
 * Builds a temporary project folder, points the assets setting at it, and checks the lookup inside
 * the project, in the cache, and for a package that is not there.
 */
#include "foundation/utils/PackageUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Settings.h"
#include "tests/support/TempDir.h"

namespace foundation {
namespace {

TEST(PackageUtils, FindsThePackageInTheProjectOrItsCache) {
    testsupport::TempDir project;
    std::filesystem::create_directories(project.Path() / "Assets");
    engine::Settings::Set("assets_dir", (project.Path() / "Assets").string());
    std::string root = project.Path().string() + "/";

    EXPECT_EQ(PackageUtils::GetPackagePath("com.zentari.core", "Packages/core", true), root + "Packages/core");
    // Must run before the cache folder is created below, since the missing folder is what makes
    // the listing throw.
    EXPECT_THROW(PackageUtils::GetPackagePath("com.zentari.core", "", false), std::filesystem::filesystem_error);

    std::filesystem::create_directories(project.Path() / "Library/PackageCache/com.zentari.core@1.2.0");
    // A second package, so the search has to choose by name.
    std::filesystem::create_directories(project.Path() / "Library/PackageCache/com.other@3.0.0");
    EXPECT_EQ(PackageUtils::GetPackagePath("com.zentari.core", "", false),
              root + "Library/PackageCache/com.zentari.core@1.2.0");
    EXPECT_EQ(PackageUtils::GetPackagePath("com.missing", "", false), "");
    engine::Settings::Reset();
}

}  // namespace
}  // namespace foundation
