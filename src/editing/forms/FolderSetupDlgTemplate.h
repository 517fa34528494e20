#pragma once
// The template of the "Folder File Type Setup" dialog (dialog 144), in tab order.
#include "settings/DlgTemplate.h"

#include <array>

constexpr int IDD_FOLDER_SETUP = 144;
constexpr int FOLDER_SETUP_DLG_WIDTH = 236;   // dialog units
constexpr int FOLDER_SETUP_DLG_HEIGHT = 159;

constexpr int IDC_FS_ALL_TYPES = 1007;
constexpr int IDC_FS_ALL_BUT = 1035;   // hidden in the template and never shown
constexpr int IDC_FS_SPEED_LABEL = -2;
constexpr int IDC_FS_SPEED_BOX = 1029;
constexpr int IDC_FS_ADD_ENTRY = 1033;
constexpr int IDC_FS_CHOOSE_LABEL = 1028;
constexpr int IDC_FS_CHOOSE_LIST = 1022;
constexpr int IDC_FS_ADD = 1023;
constexpr int IDC_FS_REMOVE = 1024;
constexpr int IDC_FS_PROCESS_LABEL = 1027;
constexpr int IDC_FS_PROCESS_LIST = 1021;
constexpr int IDC_FS_OK = 1;
constexpr int IDC_FS_CANCEL = 2;

inline constexpr auto FOLDER_SETUP_DLG_TEMPLATE = std::to_array<CDlgItem>({
    {IDC_FS_ALL_TYPES, EDlgItem::CHECK, "Process all file t&ypes (*.*)", 7, 7, 89, 8, 0},
    {IDC_FS_ALL_BUT, EDlgItem::CHECK, "Process all &but specified file types", 111, 7, 118, 10, DI_HIDDEN},
    {IDC_FS_SPEED_LABEL, EDlgItem::LABEL, "Speed typing &box", 7, 20, 74, 9, 0},
    {IDC_FS_SPEED_BOX, EDlgItem::COMBO, "", 7, 31, 79, 104, 0},
    {IDC_FS_ADD_ENTRY, EDlgItem::BUTTON, "Add &Entry ->", 91, 31, 52, 13, 0},
    {IDC_FS_CHOOSE_LABEL, EDlgItem::LABEL, "File types to c&hoose from", 7, 47, 88, 10, 0},
    {IDC_FS_CHOOSE_LIST, EDlgItem::LIST, "", 7, 58, 79, 74, 0},
    {IDC_FS_ADD, EDlgItem::BUTTON, "&Add ->", 92, 76, 52, 15, 0},
    {IDC_FS_REMOVE, EDlgItem::BUTTON, "<- &Remove", 92, 98, 51, 14, 0},
    {IDC_FS_PROCESS_LABEL, EDlgItem::LABEL, "File types &to  process", 151, 47, 67, 9, 0},
    {IDC_FS_PROCESS_LIST, EDlgItem::LIST, "", 149, 58, 79, 74, 0},
    {IDC_FS_OK, EDlgItem::BUTTON, "&OK", 61, 138, 50, 14, DI_DEFAULT},
    {IDC_FS_CANCEL, EDlgItem::BUTTON, "Can&cel", 119, 138, 50, 14, 0},
});
