/*
 * Describes the options dialog as constant data: first the ids and the dialog's size, then a table
 * with one row per control giving its id, kind, text, position, size and style flags. The ids tie
 * the table to the code that looks up the finished controls, as AddNotifyChoice does for OK and
 * Cancel through CDlgBuilder::Find.
 */
#pragma once
// The template of the "Set Options" dialog (dialog 145), in tab order; the group box comes first so
// the controls it frames are drawn over it.
#include "settings/DlgTemplate.h"

#include <array>

constexpr int IDD_OPTIONS = 145;
constexpr int OPTIONS_DLG_WIDTH = 262;   // dialog units
constexpr int OPTIONS_DLG_HEIGHT = 206;

// The frame and most captions have negative ids, each different. They begin at -2 since -1 is
// wxID_ANY in wx and would not single out one control.
constexpr int IDC_OPT_GROUP = -2;
constexpr int IDC_OPT_FOLDER_LABEL = -3;
constexpr int IDC_OPT_FOLDER = 1122;
constexpr int IDC_OPT_BROWSE = 1123;
constexpr int IDC_OPT_LOG_LABEL = -4;
constexpr int IDC_OPT_LOG = 1047;
// A label in the table as well, though its id is positive.
constexpr int IDC_OPT_EDITOR = 1105;
constexpr int IDC_OPT_SUPPRESS = 1048;
constexpr int IDC_OPT_REFRESH = 1091;
// The run's values.
constexpr int IDC_OPT_THREADS_LABEL = -5;
constexpr int IDC_OPT_THREADS = 1130;
constexpr int IDC_OPT_THREADS_HINT = -6;
constexpr int IDC_OPT_TOLERANCE_LABEL = -7;
constexpr int IDC_OPT_TOLERANCE = 1131;
constexpr int IDC_OPT_TOLERANCE_HINT = -8;
constexpr int IDC_OPT_DEFAULTS = 1132;
// Notices after unattended runs: one radio button each, in the order of the "Notify" values.
constexpr int IDC_OPT_NOTIFY_LABEL = -9;
constexpr int IDC_OPT_NOTIFY_ON_FAILURE = 1133;
constexpr int IDC_OPT_NOTIFY_ALWAYS = 1134;
constexpr int IDC_OPT_NOTIFY_NEVER = 1135;
// AddNotifyChoice finds the two buttons by these ids to move them down and to place its row before
// OK in the tab order.
constexpr int IDC_OPT_OK = 1;
constexpr int IDC_OPT_CANCEL = 2;

// The four numbers are x, y, width and height in dialog units, and must stay inside the dialog's
// size: the frame ends at y 7 + 170 = 177, and the button row runs from 185 to 199 of 206. The
// three radio buttons end at x 168, 208 and 248, two units before the next one starts and inside
// the frame's right edge at 255. std::to_array counts the rows, so a new one needs no size
// changed.
inline constexpr auto OPTIONS_DLG_TEMPLATE = std::to_array<CDlgItem>({
    {IDC_OPT_GROUP, EDlgItem::GROUP, "File Processing Options", 7, 7, 248, 170, 0},
    {IDC_OPT_FOLDER_LABEL, EDlgItem::LABEL, "Qmr File Folder:", 15, 24, 66, 10, 0},
    {IDC_OPT_FOLDER, EDlgItem::EDIT, "", 84, 22, 140, 12, 0},
    {IDC_OPT_BROWSE, EDlgItem::BUTTON, "...", 228, 22, 20, 12, DI_SYSTEM_FONT},
    {IDC_OPT_LOG_LABEL, EDlgItem::LABEL, "Log file path:", 15, 42, 66, 10, 0},
    {IDC_OPT_LOG, EDlgItem::EDIT, "", 84, 40, 164, 12, DI_READONLY},
    {IDC_OPT_EDITOR, EDlgItem::LABEL, "Text editor for log file:  ", 15, 58, 233, 10, 0},
    {IDC_OPT_SUPPRESS, EDlgItem::CHECK, "Suppress error message boxes while running qmr file.", 15, 74, 233, 10, 0},
    {IDC_OPT_REFRESH, EDlgItem::CHECK, "Refresh views after running a qmr file.", 15, 90, 233, 10, 0},
    // The run's values.
    {IDC_OPT_THREADS_LABEL, EDlgItem::LABEL, "T&hreads:", 15, 108, 66, 10, 0},
    {IDC_OPT_THREADS, EDlgItem::EDIT, "", 84, 106, 30, 12, 0},
    {IDC_OPT_THREADS_HINT, EDlgItem::LABEL, "0: automatic; 1 to 64", 120, 108, 128, 10, 0},
    {IDC_OPT_TOLERANCE_LABEL, EDlgItem::LABEL, "&Time Tolerance:", 15, 124, 66, 10, 0},
    {IDC_OPT_TOLERANCE, EDlgItem::EDIT, "", 84, 122, 30, 12, 0},
    {IDC_OPT_TOLERANCE_HINT, EDlgItem::LABEL, "seconds; 0: automatic", 120, 124, 128, 10, 0},
    {IDC_OPT_DEFAULTS, EDlgItem::BUTTON, "&Default File Configuration...", 15, 140, 120, 14, 0},
    // Notices after unattended runs.
    {IDC_OPT_NOTIFY_LABEL, EDlgItem::LABEL, "&Notify after unattended runs:", 15, 160, 104, 10, 0},
    {IDC_OPT_NOTIFY_ON_FAILURE, EDlgItem::RADIO, "On failure", 120, 160, 48, 10, 0},
    {IDC_OPT_NOTIFY_ALWAYS, EDlgItem::RADIO, "Always", 170, 160, 38, 10, 0},
    {IDC_OPT_NOTIFY_NEVER, EDlgItem::RADIO, "Never", 210, 160, 38, 10, 0},
    {IDC_OPT_OK, EDlgItem::BUTTON, "OK", 75, 185, 50, 14, DI_DEFAULT},
    {IDC_OPT_CANCEL, EDlgItem::BUTTON, "Cancel", 137, 185, 50, 14, 0},
});
