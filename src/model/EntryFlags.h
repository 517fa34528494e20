#pragma once
// The bits of a batch entry's flags word (CDirCopy::m_dwFlags). The word is stored as it is in batch
// files, so it stays a 32-bit word; bits not listed here are never set by the program but are kept.
#include <cstdint>

constexpr uint32_t EF_ATTR_READONLY = 0x1;          // attribute mask: read-only files
constexpr uint32_t EF_ATTR_SYSTEM = 0x2;            // attribute mask: system files
constexpr uint32_t EF_ATTR_HIDDEN = 0x4;            // attribute mask: hidden files
constexpr uint32_t EF_ATTR_ARCHIVE = 0x8;           // attribute mask: archive files
constexpr uint32_t EF_SUBFOLDERS = 0x10;            // include sub folders
constexpr uint32_t EF_SYNC = 0x20;                  // overwrite older files only
constexpr uint32_t EF_ALL_TYPES = 0x40;             // all file types; the first list holds "*.*"
constexpr uint32_t EF_ALL_BUT = 0x80;               // everything except the listed types, files or folders
constexpr uint32_t EF_KEEP_STRUCTURE = 0x100;       // preserve folder structure (with EF_SUBFOLDERS)
constexpr uint32_t EF_ATTR_AND = 0x200;             // attribute relationship AND
constexpr uint32_t EF_ATTR_OR = 0x400;              // attribute relationship OR
constexpr uint32_t EF_DELETE = 0x800;               // delete the selected files instead of copying
constexpr uint32_t EF_DELETE_FOLDERS = 0x1000;      // delete whole folders
constexpr uint32_t EF_FOLDERS = 0x2000;             // the first list names folders (folder entry)
constexpr uint32_t EF_NO_ATTRIBUTES = 0x4000;       // ignore the attribute mask
constexpr uint32_t EF_WSH_SCRIPT = 0x8000;          // script entry: a script file run by itself
constexpr uint32_t EF_DOS_BATCH = 0x10000;          // script entry: a shell batch file
constexpr uint32_t EF_INCREMENTAL = 0x20000;        // keep numbered backups
constexpr uint32_t EF_OVERWRITE_READONLY = 0x40000; // overwrite read-only destination files

constexpr uint32_t EF_ATTR_MASK = EF_ATTR_READONLY | EF_ATTR_SYSTEM | EF_ATTR_HIDDEN | EF_ATTR_ARCHIVE;
constexpr uint32_t EF_SCRIPT_MASK = EF_WSH_SCRIPT | EF_DOS_BATCH;

// Name and bit of every flag, in bit order (for tools and diagnostics).
struct CEntryFlagName {
    uint32_t dwBit;
    const char* pszName;
};
inline constexpr CEntryFlagName ENTRY_FLAG_NAMES[] = {
    {EF_ATTR_READONLY, "EF_ATTR_READONLY"}, {EF_ATTR_SYSTEM, "EF_ATTR_SYSTEM"},
    {EF_ATTR_HIDDEN, "EF_ATTR_HIDDEN"},     {EF_ATTR_ARCHIVE, "EF_ATTR_ARCHIVE"},
    {EF_SUBFOLDERS, "EF_SUBFOLDERS"},       {EF_SYNC, "EF_SYNC"},
    {EF_ALL_TYPES, "EF_ALL_TYPES"},         {EF_ALL_BUT, "EF_ALL_BUT"},
    {EF_KEEP_STRUCTURE, "EF_KEEP_STRUCTURE"}, {EF_ATTR_AND, "EF_ATTR_AND"},
    {EF_ATTR_OR, "EF_ATTR_OR"},             {EF_DELETE, "EF_DELETE"},
    {EF_DELETE_FOLDERS, "EF_DELETE_FOLDERS"}, {EF_FOLDERS, "EF_FOLDERS"},
    {EF_NO_ATTRIBUTES, "EF_NO_ATTRIBUTES"}, {EF_WSH_SCRIPT, "EF_WSH_SCRIPT"},
    {EF_DOS_BATCH, "EF_DOS_BATCH"},         {EF_INCREMENTAL, "EF_INCREMENTAL"},
    {EF_OVERWRITE_READONLY, "EF_OVERWRITE_READONLY"},
};
