// How names are shown in the browser panes: control characters escaped on one line, everything
// else (UTF-8, Latin-1 bytes, backslashes) as it is.
#include "browser/ShownName.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShownName, ControlCharactersAreEscapedOnOneLine)
{
    struct CCase {
        std::string strName;
        std::string strShown;
    };
    const CCase cases[] = {
        {"plain.txt", "plain.txt"},
        {"", ""},
        {"two\nlines", "two\\nlines"},
        {"\r\n", "\\r\\n"},
        {"tab\tstop", "tab\\tstop"},
        {std::string("\x01") + "start", "\\x01start"},
        {"esc\x1b[31m", "esc\\x1b[31m"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\slash"},               // not a control character: as it is
        {"caf\xc3\xa9 \xe9", "caf\xc3\xa9 \xe9"},    // UTF-8 and Latin-1 bytes pass
        {" space ", " space "},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(ShownName(c.strName), c.strShown) << c.strShown;
}
