/*
 * Turns stored profile numbers into pane sizes and a frame rectangle, and writes the frame's state
 * back on closing. The functions keep no state: what they need comes in as arguments, and the
 * results go back by value or into the settings. The minimum row heights used to place the sash
 * also go into the smallest client size, so both follow the same limits.
 */
#include "app/FrameLayout.h"

#include "settings/CSettings.h"
#include "settings/ProfileValues.h"
#include "runner/RunMode.h"

#include <algorithm>

CPaneSizes ReadPaneSizes(const CSettings& settings)
{
    CPaneSizes sizes;
    const int nTreeWidth = settings.GetProfileInt(profile::DRIVE_VIEW_SIZE_X);
    // Width and height count as a pair: without a stored width the stored height is not read
    // either, and both defaults stay.
    if (nTreeWidth != -1) {
        sizes.m_nTreeWidth = nTreeWidth;
        sizes.m_nUpperHeight = settings.GetProfileInt(profile::DRIVE_VIEW_SIZE_Y);
    }
    const int nEditWidth = settings.GetProfileInt(profile::EDIT_VIEW_SIZE_X);
    if (nEditWidth != -1) {
        sizes.m_nEditWidth = nEditWidth;
        sizes.m_nEditHeight = settings.GetProfileInt(profile::EDIT_VIEW_SIZE_Y);
    }
    return sizes;
}

int GetUpperRowHeight(const CPaneSizes& sizes)
{
    // 49 gives 200, 50 gives 100 and 260 stays 260.
    return sizes.m_nUpperHeight < 50 ? 200 : std::max(sizes.m_nUpperHeight, UPPER_ROW_MINIMUM);
}

int FitUpperRow(int nSash, int nHeight, int nSashSize)
{
    const int nRoom = nHeight - nSashSize - LOWER_ROW_MINIMUM;
    // The upper minimum is applied last and so wins. With height 500 and sash size 5 the room is
    // 435, so a sash at 480 moves to 435; with height 150 the room is 85, yet the result is 100.
    return std::max(UPPER_ROW_MINIMUM, std::min(nSash, nRoom));
}

CClientSize GetMinimumClientSize(const CFrameParts& parts)
{
    CClientSize size;
    size.m_nWidth = std::max(parts.m_nToolBarWidth, PANES_MINIMUM_WIDTH);
    size.m_nHeight = parts.m_nCaptionHeight + parts.m_nToolBarHeight + UPPER_ROW_MINIMUM + parts.m_nSashSize
                     + LOWER_ROW_MINIMUM;
    return size;
}

CFramePlacement ReadFramePlacement(const CSettings& settings, int nScreenWidth, int nScreenHeight)
{
    CFramePlacement placement;
    placement.m_nX = settings.GetProfileInt(profile::FRAME_X);
    placement.m_nY = settings.GetProfileInt(profile::FRAME_Y);
    placement.m_nWidth = settings.GetProfileInt(profile::FRAME_SIZE_X);
    placement.m_nHeight = settings.GetProfileInt(profile::FRAME_SIZE_Y);
    // On a screen 1080 high, 1060 is kept and 1061 becomes 0. Negative positions pass unchanged.
    if (placement.m_nY > nScreenHeight - 20)
        placement.m_nY = 0;
    if (placement.m_nX > nScreenWidth - 20)
        placement.m_nX = 0;
    placement.m_bMaximized = settings.GetProfileInt(profile::WINDOW_STATE) == 0;
    return placement;
}

void WriteFramePlacement(CSettings& settings, EFrameState nState, int nX, int nY, int nWidth, int nHeight,
                         uint32_t nRunSwitches)
{
    switch (nState) {
    case EFrameState::MINIMIZED:
        if ((nRunSwitches & (RUN_SWITCH_I | RUN_SWITCH_VS)) == 0)
            settings.WriteProfileInt(profile::WINDOW_STATE, 1);
        break;
    case EFrameState::MAXIMIZED:
        // The rectangle is not written here, so the one stored from an earlier normal close
        // remains.
        settings.WriteProfileInt(profile::WINDOW_STATE, 0);
        break;
    case EFrameState::NORMAL:
        settings.WriteProfileInt(profile::FRAME_X, std::max(nX, 0));
        settings.WriteProfileInt(profile::FRAME_Y, std::max(nY, 0));
        settings.WriteProfileInt(profile::FRAME_SIZE_X, nWidth);
        settings.WriteProfileInt(profile::FRAME_SIZE_Y, nHeight);
        settings.WriteProfileInt(profile::WINDOW_STATE, 2);
        break;
    }
}
