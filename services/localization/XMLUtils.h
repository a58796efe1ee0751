#pragma once
// A cheap check of a downloaded text before it is kept: does it start as an XML document of
// texts would? Only the first node is read, so a text that starts well and breaks later passes
// here and fails when it is parsed. A document type declaration fails: texts never carry one,
// and an error page served with a 200 usually does.

#include <string_view>

namespace localization {

class XMLUtils {
public:
    // False (logged as XmlDownloadedWasNotValid) when the first node is not well formed, is a
    // document type declaration, or is text outside any element.
    static bool IsXMLValid(std::string_view xmlText);
};

}  // namespace localization
