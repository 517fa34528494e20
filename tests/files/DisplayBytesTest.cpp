// Name and path bytes as text to show: each name, and each component of a path, is read on its own,
// so only the one that is not UTF-8 shows in its Latin-1 form.
#include "platform/DisplayBytes.h"

#include <gtest/gtest.h>

TEST(DisplayBytes, EachNameAndEachPathComponentIsDecodedOnItsOwn)
{
    const std::string LATIN1_CAFE = "caf\xe9";            // "café" in Latin-1
    const std::string UTF8_RESUME = "r\xc3\xa9sum\xc3\xa9";  // "résumé" in UTF-8
    struct CCase {
        const char* pszName;
        std::string strBytes;
        std::string strShown;   // UTF-8
    };
    const CCase CASES[] = {
        {"ASCII", "/home/ann/notes.txt", "/home/ann/notes.txt"},
        {"UTF-8", "/home/" + UTF8_RESUME, "/home/r\xc3\xa9sum\xc3\xa9"},
        {"Latin-1", "/home/" + LATIN1_CAFE, "/home/caf\xc3\xa9"},
        {"both in one path", "~/" + LATIN1_CAFE + "/" + UTF8_RESUME, "~/caf\xc3\xa9/r\xc3\xa9sum\xc3\xa9"},
        {"a component of valid UTF-8 beside one that is not", "/\xc3\xa9/" + LATIN1_CAFE,
         "/\xc3\xa9/caf\xc3\xa9"},
        {"a lone continuation byte", "/a\x80z", "/a\xc2\x80z"},
        {"a cut sequence at the end", "/\xe2\x82", "/\xc3\xa2\xc2\x82"},
        {"slashes at the ends and doubled", "//x\xff//", "//x\xc3\xbf//"},
        {"empty", "", ""},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(DisplayUtf8(c.strBytes), c.strShown);
        EXPECT_TRUE(IsValidUtf8(DisplayUtf8(c.strBytes)));
    }
    // Both in one list: each name keeps its own reading.
    EXPECT_EQ(DisplayUtf8List({LATIN1_CAFE + " latin1.txt", UTF8_RESUME + ".txt"}, ", "),
              "caf\xc3\xa9 latin1.txt, r\xc3\xa9sum\xc3\xa9.txt");
    EXPECT_EQ(DisplayUtf8List({UTF8_RESUME, "a/" + LATIN1_CAFE}, ", "), UTF8_RESUME + ", a/caf\xc3\xa9");
    EXPECT_EQ(DisplayUtf8List({}, ", "), "");
}
