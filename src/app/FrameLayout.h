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

// The smallest height of the upper row: dragging, shrinking the frame and restoring keep it.
constexpr int UPPER_ROW_MINIMUM = 100;

// The smallest height of the entry list's row that still shows its header and one entry.
constexpr int LOWER_ROW_MINIMUM = 60;

// The smallest width of the panes' area (tree and file list side by side).
constexpr int PANES_MINIMUM_WIDTH = 200;

// The upper row's height as the splitter gets it: a stored height below 50 is 200, and none is
// below UPPER_ROW_MINIMUM (a height of 63 saved from a shrunken frame comes back as 100).
int GetUpperRowHeight(const CPaneSizes& sizes);

// Where the outer splitter's sash goes when the splitter is nHeight high: the upper row keeps at
// least its minimum, and the entry list's row gets its minimum from what lies above that.
int FitUpperRow(int nSash, int nHeight, int nSashSize);

// What the frame holds above and beside its panes, measured by the window code (0 for a part that
// is hidden). The menu bar and the status bar lie outside the client area and count there.
struct CFrameParts {
    int m_nCaptionHeight = 0;
    int m_nToolBarWidth = 0;    // the width that shows every button
    int m_nToolBarHeight = 0;
    int m_nSashSize = 0;        // the outer splitter's sash
};

struct CClientSize {
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool operator==(const CClientSize&) const = default;
};

// The smallest client size that shows the caption strip, every toolbar button, the upper row at its
// minimum and the entry list's header with one entry.
CClientSize GetMinimumClientSize(const CFrameParts& parts);

// "FrameX"/"Y", "FrameSizeX"/"Y" and "WindowState". A corner more than 20 pixels beyond the
// screen's right or bottom edge moves back to 0 on that axis; the size stays as stored.
CFramePlacement ReadFramePlacement(const CSettings& settings, int nScreenWidth, int nScreenHeight);

// What closing writes. Minimised: "WindowState" 1, unless the program runs with "/I" or "/VS";
// maximised: "WindowState" 0; normal: the rectangle (left and top never below 0) and 2.
void WriteFramePlacement(CSettings& settings, EFrameState nState, int nX, int nY, int nWidth, int nHeight,
                         uint32_t nRunSwitches);
