#pragma once
// The per-user profile's values: section, name and default of each, in one table, so that every
// reader and writer agrees. Use them with CSettings' profile calls.
#include <array>

struct CProfileInt {
    const char* m_pszSection;
    const char* m_pszEntry;
    int m_nDefault;
};

struct CProfileString {
    const char* m_pszSection;
    const char* m_pszEntry;
    const char* m_pszDefault;
};

namespace profile {

inline constexpr char SECTION_STARTUP[] = "Startup";
inline constexpr char SECTION_OPTIONS[] = "Options";
inline constexpr char SECTION_OPTIONS_DEFAULT[] = "Options\\Default";
inline constexpr char SECTION_TIP[] = "Tip";
// The eight recently used batch files, "File1" to "File8", as the platform keeps them.
inline constexpr char SECTION_RECENT_FILES[] = "Recent File List";

// "Startup": the window layout, written when the windows close.
inline constexpr CProfileInt FRAME_X{SECTION_STARTUP, "FrameX", 0};
inline constexpr CProfileInt FRAME_Y{SECTION_STARTUP, "FrameY", 0};
inline constexpr CProfileInt FRAME_SIZE_X{SECTION_STARTUP, "FrameSizeX", 640};
inline constexpr CProfileInt FRAME_SIZE_Y{SECTION_STARTUP, "FrameSizeY", 480};
inline constexpr CProfileInt WINDOW_STATE{SECTION_STARTUP, "WindowState", -1};   // 0 max, 1 min, 2 normal
inline constexpr CProfileInt DRIVE_VIEW_SIZE_X{SECTION_STARTUP, "DriveViewSizeX", -1};
inline constexpr CProfileInt DRIVE_VIEW_SIZE_Y{SECTION_STARTUP, "DriveViewSizeY", 550};
inline constexpr CProfileInt EDIT_VIEW_SIZE_X{SECTION_STARTUP, "EditViewSizeX", -1};
inline constexpr CProfileInt EDIT_VIEW_SIZE_Y{SECTION_STARTUP, "EditViewSizeY", 100};
inline constexpr std::array<CProfileInt, 5> EDIT_HEADER{{
    {SECTION_STARTUP, "EditHeader0", 175},
    {SECTION_STARTUP, "EditHeader1", 175},
    {SECTION_STARTUP, "EditHeader2", 180},
    {SECTION_STARTUP, "EditHeader3", 150},
    {SECTION_STARTUP, "EditHeader4", 200},   // "Action"
}};
// Written by the file list, read by nobody.
inline constexpr CProfileInt FILE_VIEW_SIZE_X{SECTION_STARTUP, "FileViewSizeX", 0};
inline constexpr CProfileInt FILE_VIEW_SIZE_Y{SECTION_STARTUP, "FileViewSizeY", 0};
inline constexpr std::array<CProfileInt, 5> FILE_HEADER{{
    {SECTION_STARTUP, "FileHeader0", 120},
    {SECTION_STARTUP, "FileHeader1", 70},
    {SECTION_STARTUP, "FileHeader2", 120},
    {SECTION_STARTUP, "FileHeader3", 100},
    {SECTION_STARTUP, "FileHeader4", 45},
}};
inline constexpr CProfileInt VIEW_STYLE{SECTION_STARTUP, "ViewStyle", 1};      // two low bits
inline constexpr CProfileInt FULL_ROW_SEL{SECTION_STARTUP, "FullRowSel", 0};   // not 0 = on

// "Options". The default of "Qmr File Path" is the installation's folder: CSettings::GetQmrFilePath.
inline constexpr CProfileInt OPT_FLAGS{SECTION_OPTIONS, "OptFlags", 0};
inline constexpr unsigned OPT_SUPPRESS_ERRORS = 0x1;     // no error message boxes during a run
inline constexpr unsigned OPT_REFRESH_AFTER_RUN = 0x2;   // refresh the browser panes after a run
inline constexpr char QMR_FILE_PATH[] = "Qmr File Path";
// Seconds within which a sync or a backup takes two last-write times for equal; 0: as the
// destination's file system keeps times (2 s on FAT and exFAT, else 1 s).
inline constexpr CProfileInt TIME_TOLERANCE{SECTION_OPTIONS, "Time Tolerance", 0};
// How many threads a run works with: 0 automatic (up to eight, never more than the processors), 1 one thread, N more.
inline constexpr CProfileInt THREADS{SECTION_OPTIONS, "Threads", 0};

// "Options\Default": read only; an installer or the user may write it.
inline constexpr CProfileInt FILE_BITS{SECTION_OPTIONS_DEFAULT, "FileBits", 1};
inline constexpr CProfileString FILE_TYPES{SECTION_OPTIONS_DEFAULT, "FileTypes", "Default"};

// "Tip": the tip-of-the-day dialog.
inline constexpr CProfileInt TIP_STARTUP{SECTION_TIP, "StartUp", 0};
inline constexpr CProfileInt TIP_FILE_POS{SECTION_TIP, "FilePos", 0};
inline constexpr CProfileString TIP_TIME_STAMP{SECTION_TIP, "TimeStamp", ""};

} // namespace profile
