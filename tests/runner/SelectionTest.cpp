// MatchName and MatchAttributes, case by case.
#include "model/EntryFlags.h"
#include "platform/FileAttributes.h"
#include "runner/FileSelection.h"

#include <gtest/gtest.h>

namespace {

struct CNameCase {
    std::vector<std::string> lstNames;
    const char* pszName;
    int32_t nKind;
    uint32_t dwFlags;
    bool bSelected;
};

TEST(MatchNameTest, Table)
{
    const CNameCase CASES[] = {
        // File types.
        {{"*.txt"}, "notes.TXT", 0, 0, true},
        {{"*.txt"}, "a.txt", 0, 0, true},
        {{"*.txt"}, ".txt", 0, 0, false},          // the name must be longer than the suffix
        {{"*.txt"}, "txt", 0, 0, false},
        {{"*.txt"}, "a.txt.bak", 0, 0, false},
        {{"*.doc", "*.txt"}, "b.txt", 0, 0, true},  // a later item decides
        {{"*.*"}, "anything", 0, 0, true},
        {{"*.*"}, "anything", 0, EF_ALL_BUT, true}, // "*.*" selects even with all-but
        {{"*."}, "name.", 0, 0, true},              // a lone dot: only names that end with one
        {{"*."}, "name.txt", 0, 0, false},
        {{"*.txt"}, "a.txt", 0, EF_ALL_BUT, false},
        {{"*.txt"}, "a.doc", 0, EF_ALL_BUT, true},
        {{}, "a.txt", 0, 0, false},                 // an empty list selects nothing...
        {{}, "a.txt", 0, EF_ALL_BUT, true},         // ...or everything with all-but
        {{"*.txt"}, "a.doc", 0, EF_DELETE_FOLDERS, true},
        {{"*.\xC3\xA9"}, "x.\xC3\x89", 0, 0, false}, // only ASCII letters fold
        // File names.
        {{"Report.doc"}, "report.DOC", 1, 0, true},
        {{"Report.doc"}, "report.doc.bak", 1, 0, false},
        {{"Report.doc"}, "report.doc", 1, EF_ALL_BUT, false},
        {{"Report.doc"}, "other.doc", 1, EF_ALL_BUT, true},
        {{"*.doc"}, "a.doc", 1, 0, false},          // names are not patterns
        {{}, "a", 2, 0, false},
        {{}, "a", 2, EF_ALL_BUT, true},
    };
    for (const CNameCase& c : CASES)
        EXPECT_EQ(MatchName(c.lstNames, c.pszName, c.nKind, c.dwFlags), c.bSelected)
            << c.pszName << " kind " << c.nKind << " flags " << c.dwFlags;
}

struct CAttributeCase {
    uint32_t dwAttributes;
    uint32_t dwFlags;
    bool bSelected;
};

TEST(MatchAttributesTest, Table)
{
    using namespace platform;
    const uint32_t RO_HIDDEN = EF_ATTR_READONLY | EF_ATTR_HIDDEN;
    const CAttributeCase CASES[] = {
        {FILE_ATTRIBUTE_ARCHIVE, EF_NO_ATTRIBUTES | EF_ATTR_AND | EF_ATTR_READONLY, true},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, EF_ATTR_AND | RO_HIDDEN, true},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, EF_ATTR_AND | RO_HIDDEN, false},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, EF_ATTR_AND | EF_ATTR_READONLY, false},
        {FILE_ATTRIBUTE_READONLY, EF_ATTR_OR | RO_HIDDEN, true},
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, EF_ATTR_OR | RO_HIDDEN, true},
        {FILE_ATTRIBUTE_ARCHIVE, EF_ATTR_OR | RO_HIDDEN, false},
        // The translation: system 0x04 is mask bit 2, hidden 0x02 is mask bit 4, archive 0x20 is 8.
        {FILE_ATTRIBUTE_SYSTEM, EF_ATTR_AND | EF_ATTR_SYSTEM, true},
        {FILE_ATTRIBUTE_HIDDEN, EF_ATTR_AND | EF_ATTR_HIDDEN, true},
        {FILE_ATTRIBUTE_SYSTEM, EF_ATTR_AND | EF_ATTR_HIDDEN, false},
        {FILE_ATTRIBUTE_ARCHIVE, EF_ATTR_AND | EF_ATTR_ARCHIVE, true},
        // Other bits are ignored.
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_NORMAL, EF_ATTR_AND, true},
        // AND with an empty mask: only files with none of the four.
        {0, EF_ATTR_AND, true},
        {FILE_ATTRIBUTE_ARCHIVE, EF_ATTR_AND, false},
        // Neither AND, OR nor don't-apply: nothing passes.
        {0, 0, false},
        {FILE_ATTRIBUTE_READONLY, EF_ATTR_READONLY, false},
        // AND goes before OR.
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, EF_ATTR_AND | EF_ATTR_OR | EF_ATTR_READONLY, false},
    };
    for (const CAttributeCase& c : CASES)
        EXPECT_EQ(MatchAttributes(c.dwAttributes, c.dwFlags, c.dwFlags & EF_ATTR_MASK), c.bSelected)
            << "attributes " << c.dwAttributes << " flags " << c.dwFlags;
}

} // namespace
