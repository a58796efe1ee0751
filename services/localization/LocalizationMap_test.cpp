/*
 * Checks which entries LocalizationMap reads from XML, which documents it refuses, and how lookups
 * and merging treat keys. Small samples are parsed one by one and compared through Entries as
 * whole maps, so an unexpected entry fails a case just as a missing one does. Separate tests cover
 * very deep nesting, refused documents and the inclusion of one map in another.
 */
#include "services/localization/LocalizationMap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace localization {
namespace {

// Copies the unordered entries into a std::map, so a failed comparison prints them in key order.
std::map<std::string, std::string> Entries(const std::string& xml) {
    LocalizationMap map = LocalizationMap::FromRawData(xml);
    return {map.EntriesMap.begin(), map.EntriesMap.end()};
}

struct ParseCase {
    const char* what;
    const char* xml;
    std::map<std::string, std::string> expected;
};

TEST(LocalizationMapTest, ReadsEachNamedChildOfTheRootAsOneEntry) {
    const ParseCase cases[] = {
        {"any root and child names",
         R"(<texts><a name="Play">Play</a><b name="Go">GO!</b></texts>)",
         {{"Play", "Play"}, {"Go", "GO!"}}},
        {"a child without a name or with an empty one is skipped",
         R"(<r><e>lost</e><e name="">lost too</e><e name="Kept">kept</e></r>)",
         {{"Kept", "kept"}}},
        {"a later duplicate wins", R"(<r><e name="K">first</e><e name="K">second</e></r>)", {{"K", "second"}}},
        {"keys keep their letter case",
         R"(<r><e name="key">lower</e><e name="Key">upper</e></r>)",
         {{"key", "lower"}, {"Key", "upper"}}},
        {"deeper text belongs to its child, in order", R"(<r><e name="K">a<b>b<i>c</i></b>d</e></r>)", {{"K", "abcd"}}},
        {"a backslash and an n stay two characters", R"(<r><e name="K">one\ntwo</e></r>)", {{"K", "one\\ntwo"}}},
        {"entities and CDATA are text", R"(<r><e name="K">a &amp; b <![CDATA[<c>]]></e></r>)", {{"K", "a & b <c>"}}},
        {"comments are not text", R"(<r><e name="K">a<!-- note -->b</e></r>)", {{"K", "ab"}}},
        {"an empty element is an empty text", R"(<r><e name="K"/></r>)", {{"K", ""}}},
        {"white space between inline elements keeps the words apart",
         R"(<r><e name="K"><b>Run</b> <i>far</i>
	<u>now</u></e></r>)",
         {{"K", "Run far\n\tnow"}}},
        {"a value of only white space is kept whole",
         R"(<r><e name="Blank"> </e><e name="Tab">	 </e><e name="Lines">
</e></r>)",
         {{"Blank", " "}, {"Tab", "\t "}, {"Lines", "\n"}}},
        {"leading and trailing white space stay", R"(<r><e name="K">  a <b>b</b>  </e></r>)", {{"K", "  a b  "}}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Entries(c.xml), c.expected) << c.what;
    }
}

TEST(LocalizationMapTest, TextNestedFarDeeperThanTheStackIsStillRead) {
    // AppendText climbs back through parent links instead of recursing, so this depth costs it no
    // call stack. The x sits in the innermost element and the y after the last closing tag: "xy"
    // shows that the walk returns all the way up and carries on, and "n" that it does not run past
    // the end of its own entry.
    const int depth = 200000;
    std::string xml = "<L><e name=\"K\">";
    for (int i = 0; i < depth; ++i) {
        xml += "<a>";
    }
    xml += "x";
    for (int i = 0; i < depth; ++i) {
        xml += "</a>";
    }
    xml += "y</e><e name=\"Next\">n</e></L>";
    EXPECT_EQ(Entries(xml), (std::map<std::string, std::string>{{"K", "xy"}, {"Next", "n"}}));
}

TEST(LocalizationMapTest, RefusesWhatIsNotOneWellFormedDocumentWithoutDoctype) {
    // The unclosed element is stopped by pugixml itself. Two roots or a DOCTYPE get through the
    // parser and are refused by SingleRoot, before any entry is read.
    const char* invalid[] = {
        "",
        "not xml at all",
        R"(<r><e name="K">unclosed</r>)",
        R"(<r/><r/>)",
        R"(<!DOCTYPE r><r><e name="K">x</e></r>)",
        R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY big "boom">]><r><e name="K">&big;</e></r>)",
    };
    for (const char* xml : invalid) {
        EXPECT_THROW(LocalizationMap::FromRawData(xml), InvalidLocalizationXml) << xml;
    }
}

TEST(LocalizationMapTest, ReadingAMissingKeyFailsAndIncludeOverwritesKeyByKey) {
    LocalizationMap embedded =
        LocalizationMap::FromRawData(R"(<r><e name="Both">embedded</e><e name="Own">own</e></r>)");
    // Keys are compared exactly, so "both" does not find "Both".
    EXPECT_THROW(embedded.Get("both"), LocalizationKeyNotFound);

    embedded.Include(LocalizationMap::FromRawData(R"(<r><e name="Both">remote</e><e name="New">new</e></r>)"));
    EXPECT_EQ(embedded.Get("Both"), "remote");
    EXPECT_EQ(embedded.Get("Own"), "own");
    EXPECT_EQ(embedded.Get("New"), "new");
}

}  // namespace
}  // namespace localization
