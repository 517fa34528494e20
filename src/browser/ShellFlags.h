#pragma once
// The flag words of the name space, with the values of the shell the browser was modelled on:
// enumeration flags, attribute bits, display-name forms and icon forms.
#include <cstdint>

// What an enumeration lists.
constexpr uint32_t SHCONTF_FOLDERS = 0x20;
constexpr uint32_t SHCONTF_NONFOLDERS = 0x40;
constexpr uint32_t SHCONTF_INCLUDEHIDDEN = 0x80;

// Attributes of an object (asked under a mask; bits outside the mask may be left clear).
constexpr uint32_t SFGAO_CANRENAME = 0x00000010;
constexpr uint32_t SFGAO_HIDDEN = 0x00080000;
constexpr uint32_t SFGAO_FILESYSANCESTOR = 0x10000000;  // the desktop and "My Computer" only
constexpr uint32_t SFGAO_FOLDER = 0x20000000;           // a folder, or a link to one
constexpr uint32_t SFGAO_FILESYSTEM = 0x40000000;       // the object has a path
constexpr uint32_t SFGAO_HASSUBFOLDER = 0x80000000;     // holds at least one folder (scanned)

// Display-name forms.
constexpr uint32_t SHGDN_NORMAL = 0;            // the name shown in its folder
constexpr uint32_t SHGDN_FORPARSING = 0x8000;   // the full path of a file-system object

// Icon forms (combined as the views ask: 0x4009 small, 0x400B small open).
constexpr uint32_t SHGFI_SMALLICON = 0x0001;
constexpr uint32_t SHGFI_OPENICON = 0x0002;
constexpr uint32_t SHGFI_PIDL = 0x0008;
constexpr uint32_t SHGFI_SYSICONINDEX = 0x4000;
