#pragma once
// The template of the "Process Files" dialog (dialog 130): every control with its id, kind, text and
// place in dialog units, in creation (tab) order. CProgressDlg builds itself from it; the tests
// compare against it. Controls without an id of their own have IDC_STATIC.
#include "settings/DlgTemplate.h"

#include <array>

constexpr int IDD_PROGRESS = 130;
constexpr int IDC_STATIC = -1;

constexpr int IDC_CURRENT_FILE = 1003;      // value beside "Current file:"
constexpr int IDC_DESTINATION_FILE = 1008;  // value beside "Destination file:"
constexpr int IDC_FILE_STATUS = 1004;       // value beside "File Status:"
constexpr int IDC_FILE_SIZE = 1054;         // value beside "File size:"
constexpr int IDC_FILES_LEFT = 1011;        // value beside "Files left to process:"
constexpr int IDC_ELAPSED_TIME = 1014;      // value beside "Elapsed time:"
constexpr int IDC_COPY_COUNT = 1049;
constexpr int IDC_DELETE_COUNT = 1050;
constexpr int IDC_SYNC_COUNT = 1052;
constexpr int IDC_DIDNT_SYNC_COUNT = 1082;
constexpr int IDC_BACKUP_COUNT = 1119;
constexpr int IDC_ERROR_COUNT = 1120;
constexpr int IDC_TOTAL_COUNT = 1083;
constexpr int IDC_PROGRESS = 1002;
constexpr int IDC_START_BATCH = 1006;       // "&Start Batch File"
constexpr int IDC_CANCEL = 2;               // "&Cancel", relabelled "OK" at the end of a run
constexpr int IDC_STOP_COUNTING = 1031;     // "S&top Counting"
constexpr int IDC_VIEW_LOG = 1046;          // "&View Error/Copy Log"

constexpr int PROGRESS_DLG_WIDTH = 320;    // dialog units
constexpr int PROGRESS_DLG_HEIGHT = 204;

// Groups come before the controls they frame, so those are drawn over them.
inline constexpr auto PROGRESS_DLG_TEMPLATE = std::to_array<CDlgItem>({
    {IDC_STATIC, EDlgItem::GROUP, "Current File To Process", 7, 4, 306, 66},
    {1105, EDlgItem::LABEL, "Current file:", 14, 18, 64, 10},
    {IDC_CURRENT_FILE, EDlgItem::VALUE, "", 80, 18, 226, 10, DI_ELLIPSIZE_MIDDLE},
    {1106, EDlgItem::LABEL, "Destination file:", 14, 30, 64, 10},
    {IDC_DESTINATION_FILE, EDlgItem::VALUE, "", 80, 30, 226, 10, DI_ELLIPSIZE_MIDDLE},
    {1107, EDlgItem::LABEL, "File Status:", 14, 42, 64, 10},
    {IDC_FILE_STATUS, EDlgItem::VALUE, "No file", 80, 42, 226, 10},
    {1108, EDlgItem::LABEL, "File size:", 14, 54, 64, 10},
    {IDC_FILE_SIZE, EDlgItem::VALUE, "0 KB", 80, 54, 226, 10},

    {IDC_STATIC, EDlgItem::GROUP, "Total Stats", 7, 74, 306, 78},
    {1114, EDlgItem::LABEL, "Files left to process:", 14, 88, 84, 10},
    {IDC_FILES_LEFT, EDlgItem::VALUE, "0", 100, 88, 54, 10},
    {1113, EDlgItem::LABEL, "Total count:", 14, 100, 84, 10},
    {IDC_TOTAL_COUNT, EDlgItem::VALUE, "0", 100, 100, 54, 10},
    {1104, EDlgItem::LABEL, "Elapsed time:", 14, 112, 84, 10},
    {IDC_ELAPSED_TIME, EDlgItem::VALUE, "0:0:0", 100, 112, 54, 10},
    {IDC_STATIC, EDlgItem::LABEL, "Error count:", 14, 124, 84, 10},
    {IDC_ERROR_COUNT, EDlgItem::VALUE, "0", 100, 124, 54, 10},
    {1110, EDlgItem::LABEL, "Copy count:", 164, 88, 80, 10},
    {IDC_COPY_COUNT, EDlgItem::VALUE, "0", 246, 88, 60, 10},
    {1109, EDlgItem::LABEL, "Delete count:", 164, 100, 80, 10},
    {IDC_DELETE_COUNT, EDlgItem::VALUE, "0", 246, 100, 60, 10},
    {1111, EDlgItem::LABEL, "Sync count:", 164, 112, 80, 10},
    {IDC_SYNC_COUNT, EDlgItem::VALUE, "0", 246, 112, 60, 10},
    {1112, EDlgItem::LABEL, "Didn't Sync count:", 164, 124, 80, 10},
    {IDC_DIDNT_SYNC_COUNT, EDlgItem::VALUE, "0", 246, 124, 60, 10},
    {IDC_STATIC, EDlgItem::LABEL, "Backup count:", 164, 136, 80, 10},
    {IDC_BACKUP_COUNT, EDlgItem::VALUE, "0", 246, 136, 60, 10},

    {IDC_PROGRESS, EDlgItem::PROGRESS, "", 7, 158, 306, 10},
    {IDC_START_BATCH, EDlgItem::BUTTON, "&Start Batch File", 7, 180, 76, 16},
    {IDC_STOP_COUNTING, EDlgItem::BUTTON, "S&top Counting", 88, 180, 68, 16},
    {IDC_VIEW_LOG, EDlgItem::BUTTON, "&View Error/Copy Log", 161, 180, 92, 16},
    {IDC_CANCEL, EDlgItem::BUTTON, "&Cancel", 263, 180, 50, 16},
});

inline constexpr CDlgTemplate PROGRESS_DLG{"Process Files", PROGRESS_DLG_WIDTH, PROGRESS_DLG_HEIGHT, PROGRESS_DLG_TEMPLATE};
