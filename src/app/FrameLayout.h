#pragma once
// The main window's layout rules over the "Startup" section of the profile: the pane sizes and the
// frame's rectangle read at start-up, and what the frame writes when it closes. No wx here; the
// frame applies the results to its windows.
#include <cstdint>

class CSettings;

struct CPaneSizes {
    int m_nTreeWidth = 200;     // width of the drive tree pane
    int m_nUpperHeight = 260;   // height of the upper row (tree and file list)
    int m_nEditWidth = 640;     // initial size of the entry list pane
    int m_nEditHeight = 140;
};

enum class EFrameState { MAXIMIZED = 0, MINIMIZED = 1, NORMAL = 2 };

struct CFramePlacement {
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 640;
    int m_nHeight = 480;
    bool m_bMaximized = false;  // "WindowState" 0: open maximised instead of at the rectangle
};

// "DriveViewSizeX"/"Y" and "EditViewSizeX"/"Y", with the built-in layout when X is absent (-1).
CPaneSizes ReadPaneSizes(const CSettings& settings);

// The upper row's height as the splitter gets it: below 50 it is 200.
int GetUpperRowHeight(const CPaneSizes& sizes);

// The smallest height the upper row may be dragged to.
constexpr int UPPER_ROW_MINIMUM = 100;

// "FrameX"/"Y", "FrameSizeX"/"Y" and "WindowState". A corner more than 20 pixels beyond the
// screen's right or bottom edge moves back to 0 on that axis; the size stays as stored.
CFramePlacement ReadFramePlacement(const CSettings& settings, int nScreenWidth, int nScreenHeight);

// What closing writes. Minimised: "WindowState" 1, unless the program runs with "/I" or "/VS";
// maximised: "WindowState" 0; normal: the rectangle (left and top never below 0) and 2.
void WriteFramePlacement(CSettings& settings, EFrameState nState, int nX, int nY, int nWidth, int nHeight,
                         uint32_t nRunSwitches);
