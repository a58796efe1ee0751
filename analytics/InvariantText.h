#pragma once
// Lower-casing that does not depend on the device's language: the same text gives the same
// parameter value on every device.

#include <string>
#include <string_view>

namespace analytics {

class InvariantText {
public:
    // ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic capitals to their small letters;
    // everything else (and malformed UTF-8) unchanged.
    static std::string ToLower(std::string_view utf8);
};

}  // namespace analytics
