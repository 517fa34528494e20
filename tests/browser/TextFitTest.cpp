// The column-fitting rule: how many characters stay, and when "..." follows.
#include "browser/TextFit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Widths per character: 'W' 12, 'i' 3, anything else 7; "..." is 9 wide.
int CharWidth(char c)
{
    return c == 'W' ? 12 : c == 'i' ? 3 : 7;
}
constexpr int ELLIPSIS = 9;

CTextFit Fit(const std::string& strText, int nAvailable, int nMargin, int* pCalls = nullptr)
{
    return FitTextLength(strText.size(), nAvailable, nMargin, ELLIPSIS, [&](size_t n) {
        if (pCalls)
            ++*pCalls;
        int nWidth = 0;
        for (size_t i = 0; i < n; ++i)
            nWidth += CharWidth(strText[i]);
        return nWidth;
    });
}

// The rule as written, trying every length from the longest down.
CTextFit FitByEveryLength(const std::string& strText, int nAvailable, int nMargin)
{
    const auto width = [&](size_t n) {
        int nWidth = 0;
        for (size_t i = 0; i < n; ++i)
            nWidth += CharWidth(strText[i]);
        return nWidth;
    };
    if (strText.empty() || width(strText.size()) + nMargin <= nAvailable)
        return {strText.size(), false};
    for (size_t n = strText.size() - 1; n >= 1; --n) {
        if (width(n) + nMargin + ELLIPSIS <= nAvailable)
            return {n, true};
    }
    return {1, true};
}

struct CFitCase {
    const char* pszName;
    std::string strText;
    int nAvailable;
    int nMargin;
    size_t nKeep;
    bool bShortened;
};

} // namespace

TEST(FitTextLength, Table)
{
    const std::vector<CFitCase> cases = {
        {"empty text stays empty even in no room", "", 0, 12, 0, false},
        {"exactly the width less the margin is whole", "abcd", 28 + 4, 4, 4, false},
        {"one pixel narrower shortens", "abcd", 28 + 4 - 1, 4, 2, true},      // 14 + 4 + 9 = 27 <= 31
        {"column margin of 12", "abcdef", 42 + 12, 12, 6, false},
        {"column margin of 12, too narrow", "abcdef", 42 + 11, 12, 4, true},  // 28 + 12 + 9 = 49
        {"one character that does not fit keeps it", "W", 5, 4, 1, true},
        {"nothing fits: the first character stays", "abc", 3, 4, 1, true},
        {"zero width: the first character stays", "abc", 0, 12, 1, true},
        {"narrow letters count as narrow", "iiiiW", 28, 4, 5, false},         // 24 + 4 = 28
        {"the wide last letter does not fit", "iiiiW", 27, 4, 4, true},       // 12 + 4 + 9 = 25 <= 27
        {"room for fewer narrow letters", "iiiiW", 24, 4, 3, true},           // 9 + 13 = 22 <= 24
        {"longest prefix that fits with the dots", "aWaWaWaW", 60, 4, 5, true}, // 45 + 13 = 58; 57 + 13 = 70
    };
    for (const CFitCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const CTextFit fit = Fit(c.strText, c.nAvailable, c.nMargin);
        EXPECT_EQ(fit.nKeep, c.nKeep);
        EXPECT_EQ(fit.bShortened, c.bShortened);
    }
}

// The halving search must give what trying every length gives, for every width.
TEST(FitTextLength, AgreesWithTryingEveryLength)
{
    const std::vector<std::string> texts = {"a", "Wi", "iW", "abcdefgh", "WWWiiiWWWiii", "iiiiiiiiiiiiiiiiiiW",
                                            "The quick brown fox jumps over the lazy dog"};
    for (const std::string& strText : texts) {
        for (int nMargin : {4, 12}) {
            for (int nAvailable = -2; nAvailable < 400; ++nAvailable) {
                SCOPED_TRACE(strText + " in " + std::to_string(nAvailable));
                const CTextFit expected = FitByEveryLength(strText, nAvailable, nMargin);
                const CTextFit fit = Fit(strText, nAvailable, nMargin);
                EXPECT_EQ(fit.nKeep, expected.nKeep);
                EXPECT_EQ(fit.bShortened, expected.bShortened);
            }
        }
    }
}

// A 1000-character cell is fitted on every paint after a column change: a handful of measurements.
TEST(FitTextLength, LongTextNeedsFewMeasurements)
{
    const std::string strText(1000, 'a');
    int nCalls = 0;
    const CTextFit fit = Fit(strText, 300, 12, &nCalls);
    EXPECT_TRUE(fit.bShortened);
    EXPECT_EQ(fit.nKeep, static_cast<size_t>((300 - 12 - ELLIPSIS) / 7));
    EXPECT_LE(nCalls, 13);
}

TEST(TextFitTest, LabelsBreakAtWordBoundaries)
{
    struct CCase {
        const wchar_t* pszText;
        size_t nFirst;   // characters that fit the first line
        size_t nBreak;
    } const CASES[] = {
        {L"annual report 2024.pdf", 15, 13},      // at the blank: "annual report" / "2024.pdf"
        {L"annual report 2024.pdf", 13, 13},      // the blank right after the fit
        {L"my-long-file-name.txt", 10, 8},        // after the hyphen: "my-long-" / "file-name.txt"
        {L"backup_2024_final.tar", 14, 12},       // after the underscore
        {L"version.1.2.3.tar", 9, 8},             // after the full stop
        {L"a b-c", 4, 1},                         // a blank wins over a later hyphen
        {L"Supercalifragilistic", 8, 8},          // no boundary: in the middle
        {L" leading", 4, 4},                      // a blank at the start is no boundary
        {L"-dash", 3, 1},                         // after a hyphen at the start
    };
    for (const CCase& c : CASES) {
        const std::wstring_view strText(c.pszText);
        EXPECT_EQ(LastWordBreak(strText, c.nFirst), c.nBreak) << c.nFirst;
    }
}
