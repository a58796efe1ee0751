#pragma once
// Where an editor package lives: inside the project itself while the package is being
// developed, else in the project's package cache. Paths are answered as the editor answers
// them, from the project folder (the folder that holds the assets folder).

#include <string>
#include <string_view>

namespace foundation {

class PackageUtils {
public:
    // With `isInPackageProject`: project folder + `packageBasePath`. Otherwise the first folder
    // directly under Library/PackageCache/ whose name contains `packageName`, in listing
    // order, or the empty text when there is none. A failed listing (no such cache folder)
    // throws std::filesystem::filesystem_error.
    static std::string GetPackagePath(std::string_view packageName, std::string_view packageBasePath,
                                      bool isInPackageProject);
};

}  // namespace foundation
