// The main window's layout rules over the "Startup" section: pane sizes and the frame's rectangle as
// start-up reads them, what closing writes in each state, and the smallest client size.
#include "app/FrameLayout.h"

#include "platform/CMemoryHive.h"
#include "runner/RunMode.h"
#include "settings/CSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int ABSENT = -12345;

using CValues = std::vector<std::pair<const char*, int>>;

class FrameLayoutTest : public testing::Test {
protected:
    void Store(const CValues& lstValues)
    {
        std::string strError;
        m_userHive.LoadText("", strError);
        for (const auto& [pszEntry, nValue] : lstValues)
            m_settings.WriteProfileInt("Startup", pszEntry, nValue);
    }
    int Stored(const char* pszEntry) const { return m_settings.GetProfileInt("Startup", pszEntry, ABSENT); }

    CMemoryHive m_userHive{"HKEY_CURRENT_USER"};
    CMemoryHive m_machineHive{"HKEY_LOCAL_MACHINE"};
    CSettings m_settings{m_userHive, m_machineHive, nullptr};
};

} // namespace

TEST_F(FrameLayoutTest, PaneSizesFromTheProfile)
{
    struct CCase {
        const char* pszName;
        CValues lstValues;
        int nTreeWidth, nUpperHeight, nEditWidth, nEditHeight;
        int nUpperRow;   // what the splitter gets
    };
    const CCase cases[] = {
        {"empty profile", {}, 200, 260, 640, 140, 260},
        {"all stored", {{"DriveViewSizeX", 240}, {"DriveViewSizeY", 300}, {"EditViewSizeX", 700}, {"EditViewSizeY", 120}},
         240, 300, 700, 120, 300},
        {"tree height absent: 550", {{"DriveViewSizeX", 180}}, 180, 550, 640, 140, 550},
        {"entry height absent: 100", {{"EditViewSizeX", 500}}, 200, 260, 500, 100, 260},
        {"tree width absent: both built in", {{"DriveViewSizeY", 333}}, 200, 260, 640, 140, 260},
        {"entry width absent: both built in", {{"EditViewSizeY", 77}}, 200, 260, 640, 140, 260},
        {"upper row 30: 200", {{"DriveViewSizeX", 150}, {"DriveViewSizeY", 30}}, 150, 30, 640, 140, 200},
        {"upper row 49: 200", {{"DriveViewSizeX", 150}, {"DriveViewSizeY", 49}}, 150, 49, 640, 140, 200},
        {"upper row 50: the minimum", {{"DriveViewSizeX", 150}, {"DriveViewSizeY", 50}}, 150, 50, 640, 140, 100},
        {"upper row 63: the minimum", {{"DriveViewSizeX", 150}, {"DriveViewSizeY", 63}}, 150, 63, 640, 140, 100},
        {"upper row 100 kept", {{"DriveViewSizeX", 150}, {"DriveViewSizeY", 100}}, 150, 100, 640, 140, 100},
        {"upper row 101 kept", {{"DriveViewSizeX", 150}, {"DriveViewSizeY", 101}}, 150, 101, 640, 140, 101},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        Store(c.lstValues);
        const CPaneSizes sizes = ReadPaneSizes(m_settings);
        EXPECT_EQ(sizes.m_nTreeWidth, c.nTreeWidth);
        EXPECT_EQ(sizes.m_nUpperHeight, c.nUpperHeight);
        EXPECT_EQ(sizes.m_nEditWidth, c.nEditWidth);
        EXPECT_EQ(sizes.m_nEditHeight, c.nEditHeight);
        EXPECT_EQ(GetUpperRowHeight(sizes), c.nUpperRow);
        EXPECT_GE(GetUpperRowHeight(sizes), UPPER_ROW_MINIMUM);
    }
}

TEST_F(FrameLayoutTest, FramePlacementStaysOnTheScreen)
{
    struct CCase {
        const char* pszName;
        CValues lstValues;
        int nX, nY, nWidth, nHeight;
        bool bMaximized;
    };
    // A screen of 1280 by 1000.
    const CCase cases[] = {
        {"empty profile", {}, 0, 0, 640, 480, false},
        {"stored", {{"FrameX", 20}, {"FrameY", 30}, {"FrameSizeX", 800}, {"FrameSizeY", 600}, {"WindowState", 2}},
         20, 30, 800, 600, false},
        {"x at the edge less 20 kept", {{"FrameX", 1260}}, 1260, 0, 640, 480, false},
        {"x beyond the edge less 20: 0", {{"FrameX", 1261}, {"FrameY", 7}}, 0, 7, 640, 480, false},
        {"y beyond the edge less 20: 0, size kept", {{"FrameY", 981}, {"FrameX", 9}, {"FrameSizeY", 700}},
         9, 0, 640, 700, false},
        {"y at the edge less 20 kept", {{"FrameY", 980}}, 0, 980, 640, 480, false},
        {"state 0 opens maximised", {{"WindowState", 0}}, 0, 0, 640, 480, true},
        {"state 1 opens at the rectangle", {{"WindowState", 1}, {"FrameX", 5}}, 5, 0, 640, 480, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        Store(c.lstValues);
        const CFramePlacement placement = ReadFramePlacement(m_settings, 1280, 1000);
        EXPECT_EQ(placement.m_nX, c.nX);
        EXPECT_EQ(placement.m_nY, c.nY);
        EXPECT_EQ(placement.m_nWidth, c.nWidth);
        EXPECT_EQ(placement.m_nHeight, c.nHeight);
        EXPECT_EQ(placement.m_bMaximized, c.bMaximized);
    }
}

TEST_F(FrameLayoutTest, ClosingWritesByStateAndSwitch)
{
    struct CCase {
        const char* pszName;
        EFrameState nState;
        uint32_t nSwitches;
        int nX, nY;
        int nWindowState, nStoredX, nStoredY, nStoredWidth;   // ABSENT: not written
    };
    const CCase cases[] = {
        {"normal", EFrameState::NORMAL, 0, 30, 40, 2, 30, 40, 700},
        {"normal above and left of the screen: 0", EFrameState::NORMAL, 0, -8, -3, 2, 0, 0, 700},
        {"normal in a /VS run", EFrameState::NORMAL, RUN_SWITCH_VS, 30, 40, 2, 30, 40, 700},
        {"maximised: the state only", EFrameState::MAXIMIZED, 0, 30, 40, 0, ABSENT, ABSENT, ABSENT},
        {"minimised: the state only", EFrameState::MINIMIZED, 0, 30, 40, 1, ABSENT, ABSENT, ABSENT},
        {"minimised by /VO", EFrameState::MINIMIZED, RUN_SWITCH_VO, 30, 40, 1, ABSENT, ABSENT, ABSENT},
        {"minimised by /VS: nothing", EFrameState::MINIMIZED, RUN_SWITCH_VS, 30, 40, ABSENT, ABSENT, ABSENT, ABSENT},
        {"minimised by /I: nothing", EFrameState::MINIMIZED, RUN_SWITCH_I, 30, 40, ABSENT, ABSENT, ABSENT, ABSENT},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        Store({});
        WriteFramePlacement(m_settings, c.nState, c.nX, c.nY, 700, 520, c.nSwitches);
        EXPECT_EQ(Stored("WindowState"), c.nWindowState);
        EXPECT_EQ(Stored("FrameX"), c.nStoredX);
        EXPECT_EQ(Stored("FrameY"), c.nStoredY);
        EXPECT_EQ(Stored("FrameSizeX"), c.nStoredWidth);
        EXPECT_EQ(Stored("FrameSizeY"), c.nStoredWidth == ABSENT ? ABSENT : 520);
    }

    // What a normal close writes comes back at the next start.
    Store({});
    WriteFramePlacement(m_settings, EFrameState::NORMAL, 25, 35, 720, 530, 0);
    const CFramePlacement placement = ReadFramePlacement(m_settings, 1280, 1000);
    EXPECT_EQ(placement.m_nX, 25);
    EXPECT_EQ(placement.m_nY, 35);
    EXPECT_EQ(placement.m_nWidth, 720);
    EXPECT_EQ(placement.m_nHeight, 530);
    EXPECT_FALSE(placement.m_bMaximized);
}

TEST(FrameMinimum, ShowsEveryPartAndBothRows)
{
    CFrameParts parts;
    parts.m_nCaptionHeight = 24;
    parts.m_nToolBarWidth = 590;
    parts.m_nToolBarHeight = 56;
    parts.m_nSashSize = 5;
    EXPECT_EQ(GetMinimumClientSize(parts), (CClientSize{590, 24 + 56 + UPPER_ROW_MINIMUM + 5 + LOWER_ROW_MINIMUM}));
    // With the toolbar hidden the panes' own minimum width holds.
    parts.m_nToolBarWidth = 0;
    parts.m_nToolBarHeight = 0;
    EXPECT_EQ(GetMinimumClientSize(parts), (CClientSize{PANES_MINIMUM_WIDTH, 24 + UPPER_ROW_MINIMUM + 5 + LOWER_ROW_MINIMUM}));
}

TEST(FrameMinimum, UpperRowFitsTheSplitter)
{
    struct CCase {
        int nSash, nHeight, nExpected;
    };
    // A sash of 5 pixels; the lower row needs LOWER_ROW_MINIMUM (60).
    const CCase cases[] = {
        {280, 500, 280},   // room for both
        {280, 345, 280},   // exactly room for the lower row
        {280, 300, 235},   // the upper row gives the lower row its minimum
        {280, 165, 100},   // the smallest frame: both at their minimum
        {280, 120, 100},   // less than that: the upper row keeps its minimum
        {63, 500, 100},    // never below the minimum
        {40, 120, 100},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(FitUpperRow(c.nSash, c.nHeight, 5), c.nExpected) << c.nSash << " in " << c.nHeight;
}
