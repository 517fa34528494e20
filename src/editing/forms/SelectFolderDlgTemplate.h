#pragma once
// The template of the "Select Folder" dialog (dialog 102), in tab order.
#include "settings/DlgTemplate.h"

#include <array>

constexpr int IDD_SELECT_FOLDER = 102;
constexpr int SELECT_FOLDER_DLG_WIDTH = 199;   // dialog units
constexpr int SELECT_FOLDER_DLG_HEIGHT = 169;

constexpr int IDC_SF_PATH = 1121;
constexpr int IDC_SF_TREE = 1000;
constexpr int IDC_SF_OK = 1;
constexpr int IDC_SF_CANCEL = 2;
constexpr int IDC_SF_GO = 1003;   // "->": hidden in the template and never shown

inline constexpr auto SELECT_FOLDER_DLG_TEMPLATE = std::to_array<CDlgItem>({
    {IDC_SF_PATH, EDlgItem::EDIT, "", 7, 7, 185, 14, 0},
    {IDC_SF_TREE, EDlgItem::TREE, "", 7, 25, 184, 116, 0},
    {IDC_SF_OK, EDlgItem::BUTTON, "OK", 47, 148, 50, 14, DI_DEFAULT},
    {IDC_SF_CANCEL, EDlgItem::BUTTON, "Cancel", 102, 148, 50, 14, 0},
    {IDC_SF_GO, EDlgItem::BUTTON, "->", 163, 148, 15, 14, DI_HIDDEN},
});
