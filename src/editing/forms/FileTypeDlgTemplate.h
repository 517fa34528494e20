#pragma once
// The template of the "File Type Property Setup" dialog (dialog 111), in tab order.
#include "settings/DlgTemplate.h"

#include <array>

constexpr int IDD_FILE_TYPE = 111;
constexpr int FILE_TYPE_DLG_WIDTH = 283;   // dialog units
constexpr int FILE_TYPE_DLG_HEIGHT = 237;

constexpr int IDC_FT_SOURCE_LABEL = 1031;
constexpr int IDC_FT_SOURCE = 1044;
constexpr int IDC_FT_SOURCE_BROWSE = 1057;
constexpr int IDC_FT_DEST_LABEL = 1036;
constexpr int IDC_FT_DEST = 1043;
constexpr int IDC_FT_DEST_BROWSE = 1056;
constexpr int IDC_FT_DELETE_SOURCE = 1037;
constexpr int IDC_FT_SUBFOLDERS = 1034;
constexpr int IDC_FT_KEEP_STRUCTURE = 1009;
constexpr int IDC_FT_SYNC = 1038;
constexpr int IDC_FT_INCREMENTAL = 1115;
constexpr int IDC_FT_ALL_BUT = 1035;
constexpr int IDC_FT_ALL_TYPES = 1007;
constexpr int IDC_FT_SPEED_LABEL = -2;
constexpr int IDC_FT_SPEED_BOX = 1030;
constexpr int IDC_FT_ADD_ENTRY = 1033;
constexpr int IDC_FT_CHOOSE_LABEL = 1028;
constexpr int IDC_FT_CHOOSE_LIST = 1022;
constexpr int IDC_FT_ADD = 1023;
constexpr int IDC_FT_REMOVE = 1024;
constexpr int IDC_FT_PROCESS_LABEL = 1027;
constexpr int IDC_FT_PROCESS_LIST = 1021;
constexpr int IDC_FT_OK = 1;
constexpr int IDC_FT_CANCEL = 2;
constexpr int IDC_FT_ADVANCED = 1018;
constexpr int IDC_FT_OVERWRITE_READONLY = 1124;

inline constexpr auto FILE_TYPE_DLG_TEMPLATE = std::to_array<CDlgItem>({
    {IDC_FT_SOURCE_LABEL, EDlgItem::LABEL, "So&urce folder:", 11, 8, 58, 10, 0},
    {IDC_FT_SOURCE, EDlgItem::EDIT, "", 83, 8, 166, 12, 0},
    {IDC_FT_SOURCE_BROWSE, EDlgItem::BUTTON, "...", 252, 8, 20, 12, DI_SYSTEM_FONT},
    {IDC_FT_DEST_LABEL, EDlgItem::LABEL, "D&estination folder:", 11, 25, 69, 10, 0},
    {IDC_FT_DEST, EDlgItem::EDIT, "", 83, 24, 166, 12, 0},
    {IDC_FT_DEST_BROWSE, EDlgItem::BUTTON, "...", 252, 24, 20, 12, DI_SYSTEM_FONT},
    {IDC_FT_DELETE_SOURCE, EDlgItem::CHECK, "&Delete source folder", 35, 31, 96, 9, DI_HIDDEN},
    {IDC_FT_SUBFOLDERS, EDlgItem::CHECK, "&Include sub folders", 35, 42, 95, 11, 0},
    {IDC_FT_KEEP_STRUCTURE, EDlgItem::CHECK, "&Preserve folder structure", 180, 42, 92, 11, DI_DISABLED},
    {IDC_FT_SYNC, EDlgItem::CHECK, "&Sync Files (overwrite older files)", 35, 56, 129, 10, 0},
    {IDC_FT_INCREMENTAL, EDlgItem::CHECK, "Incremental bac&kup", 180, 56, 79, 10, 0},
    {IDC_FT_ALL_BUT, EDlgItem::CHECK, "Process all &but specified file types (in File types to process below)", 35, 69, 219, 10, 0},
    {IDC_FT_ALL_TYPES, EDlgItem::CHECK, "P&rocess all file types (*.*)", 35, 81, 89, 8, 0},
    {IDC_FT_OVERWRITE_READONLY, EDlgItem::CHECK, "Overwrite Read Only Files", 180, 81, 97, 10, 0},
    {IDC_FT_SPEED_LABEL, EDlgItem::LABEL, "Speed typing &box", 11, 93, 74, 9, 0},
    {IDC_FT_SPEED_BOX, EDlgItem::COMBO, "", 11, 104, 98, 93, 0},
    {IDC_FT_ADD_ENTRY, EDlgItem::BUTTON, "Add &Entry ->", 115, 104, 52, 16, 0},
    {IDC_FT_CHOOSE_LABEL, EDlgItem::LABEL, "File types to c&hoose from", 11, 121, 88, 10, 0},
    {IDC_FT_CHOOSE_LIST, EDlgItem::LIST, "", 11, 132, 98, 70, 0},
    {IDC_FT_ADD, EDlgItem::BUTTON, "&Add ->", 115, 149, 52, 15, 0},
    {IDC_FT_REMOVE, EDlgItem::BUTTON, "<- &Remove", 115, 172, 51, 14, 0},
    {IDC_FT_PROCESS_LABEL, EDlgItem::LABEL, "File types &to process", 171, 121, 67, 9, 0},
    {IDC_FT_PROCESS_LIST, EDlgItem::LIST, "", 173, 132, 98, 70, 0},
    {IDC_FT_OK, EDlgItem::BUTTON, "OK", 56, 212, 52, 16, DI_DEFAULT},
    {IDC_FT_CANCEL, EDlgItem::BUTTON, "Cancel", 115, 212, 52, 16, 0},
    {IDC_FT_ADVANCED, EDlgItem::BUTTON, "Ad&vanced >>", 174, 212, 52, 16, 0},
});
