#pragma once
// One row of the file list: the object (its folder and relative list, which HINT_OPEN_ITEM hands
// to the tree as a ShellItemRef), its name bytes, the sort keys of the five columns and what the
// list caches for drawing (type name, image). The cell texts are made from the keys when a row is
// drawn (FileRowTexts.h), so a row holds no text but its name. No window code.
#include "browser/ShellFlags.h"
#include "browser/ShellNodeData.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the list knows about a row's object, which decides its Size, Modified and Attributes cells.
enum class EFileRowKind : uint8_t {
    FOUND_FILE,    // a file found on disk: size, time and attribute cells from the look-up
    UNKNOWN_FILE,  // a file whose directory entry could not be looked up: those cells are empty
    OTHER,         // a folder or a drive: "0 bytes", the other two cells empty
};

struct FileRowData : ShellItemRef {
    // The name as listed (bytes), column 0's key. Left empty where it is the relative list's
    // payload (files and folders): the row keeps its name once.
    std::string m_strName;
    uint64_t m_qwSize = 0;            // bytes (64-bit); 0 unless a file found on disk
    int64_t m_nModified = 0;          // last-write time, seconds since 1970 (UTC); 0 unless found
    uint32_t m_dwSortAttributes = 0;  // name-space attribute bits (SFGAO_FOLDER puts it among the folders, sorted first)
    uint32_t m_dwFileAttributes = 0;  // FILE_ATTRIBUTE_* of a file found on disk, else 0
    const std::string* m_pTypeName = nullptr; // shared text of the type-name cache; none: not looked up yet
    int32_t m_nImage = -1;            // index in the shared image lists; -1: look up when drawn
    EFileRowKind m_nKind = EFileRowKind::OTHER;
    bool m_bLink = false;             // the entry is a symbolic link
    bool m_bUnreadable = false;       // a folder that cannot be listed (no read or search right)

    // The name shown and sorted: m_strName, or the relative list's payload when that is empty.
    std::string_view GetName() const;
    bool IsFolder() const { return (m_dwSortAttributes & SFGAO_FOLDER) != 0; }
    // Column 1's key: (size + 1024) / 1024 for a file found on disk, else 0.
    uint64_t GetSizeKB() const;
    // Column 2's key: the looked-up type name, empty before the look-up.
    const std::string& GetTypeName() const;
};
