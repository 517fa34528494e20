// The ASCII helpers: only A to Z fold (bytes of UTF-8 and Latin-1 stay), folded bytes compare as
// unsigned, hexadecimal digits of either case, blanks trimmed at the ends only.
#include "platform/AsciiText.h"

#include <gtest/gtest.h>

TEST(AsciiText, FoldingAndComparing)
{
    struct CCase {
        const char* pszA;
        const char* pszB;
        int nCompare;   // sign of CompareAsciiNoCase
    };
    const CCase CASES[] = {
        {"ABC", "abc", 0},
        {"_x.txt", "b.txt", -1},       // "_" (0x5F) before the folded letters
        {"[", "a", -1},
        {"\xc3\x89", "\xc3\xa9", -1},  // bytes above 0x7F stay as they are (É is not é)
        {"\xe9", "z", 1},              // and sort as unsigned
        {"ab", "abc", -1},
        {"", "", 0},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(std::string(c.pszA) + " / " + c.pszB);
        const int n = CompareAsciiNoCase(c.pszA, c.pszB);
        EXPECT_EQ((n > 0) - (n < 0), c.nCompare);
        EXPECT_EQ(EqualsAsciiNoCase(c.pszA, c.pszB), c.nCompare == 0);
    }
    EXPECT_EQ(FoldAscii("Caf\xc3\x89 README.TXT"), "caf\xc3\x89 readme.txt");
    EXPECT_TRUE(StartsWithAsciiNoCase("Report.TXT", "rep"));
    EXPECT_FALSE(StartsWithAsciiNoCase("Re", "rep"));
}

TEST(AsciiText, HexDigitsAndTrimming)
{
    const std::pair<char, int> DIGITS[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', -1}, {'G', -1}, {' ', -1},
                                           {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}};
    for (auto [c, nValue] : DIGITS)
        EXPECT_EQ(HexDigitValue(c), nValue) << c;
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(HexDigitValue(HEX_DIGITS[n]), n);
    EXPECT_EQ(TrimAscii(" \t a b \r\t"), "a b");
    EXPECT_EQ(TrimAsciiEnd(" a b \r"), " a b");
    EXPECT_EQ(TrimAscii("  "), "");
    EXPECT_EQ(TrimAscii("\xa0x\xa0"), "\xa0x\xa0");   // only ASCII blanks
}

// Whole numbers of the settings and the schedule words: digits only, within their length.
TEST(AsciiText, DecimalNumbers)
{
    struct CCase {
        const char* pszText;
        size_t nMaxDigits;
        bool bParsed;
        int nValue;
    };
    const CCase CASES[] = {
        {"0", 2, true, 0},        {"07", 2, true, 7},      {"23", 2, true, 23},    {"123", 2, false, -1},
        {"", 2, false, -1},       {"-1", 2, false, -1},    {"+1", 2, false, -1},   {" 1", 2, false, -1},
        {"1.5", 6, false, -1},    {"86400", 6, true, 86400}, {"999999999", 9, true, 999999999},
        {"9999999999", 10, false, -1},   // never more digits than an int holds
    };
    for (const CCase& c : CASES) {
        int nValue = -1;
        EXPECT_EQ(ParseAsciiDecimal(c.pszText, c.nMaxDigits, nValue), c.bParsed) << c.pszText;
        EXPECT_EQ(nValue, c.nValue) << c.pszText;
    }
}
