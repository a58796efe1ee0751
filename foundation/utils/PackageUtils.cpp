/*
 * Finds a package's folder from the assets setting, either under the project folder or by
 * searching the package cache by name.
 */
#include "foundation/utils/PackageUtils.h"

#include <filesystem>

#include "engine/core/Application.h"  // the assets folder

namespace foundation {

std::string PackageUtils::GetPackagePath(std::string_view packageName, std::string_view packageBasePath,
                                         bool isInPackageProject) {
    std::filesystem::path assets = engine::Application::AssetsPath();
    if (!assets.has_filename()) {
        assets = assets.parent_path();  // a setting written with a trailing separator
    }
    std::string root = assets.parent_path().string() + "/";
    if (isInPackageProject) {
        // The base path is appended as given, without checking that the folder exists.
        return root + std::string(packageBasePath);
    }
    // Looks one level deep, and the listing order is unspecified, so with two matching versions
    // either may be returned.
    for (const auto& entry : std::filesystem::directory_iterator(root + "Library/PackageCache/")) {
        if (entry.is_directory() && entry.path().filename().string().find(packageName) != std::string::npos) {
            return std::filesystem::absolute(entry.path()).string();
        }
    }
    return {};
}

}  // namespace foundation
