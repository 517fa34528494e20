#pragma once
// One entry of a batch file: a source folder (or a script's path), a destination folder, the flags
// word, the list kind, the identifier and two ordered lists of strings.
#include "model/EntryFlags.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;

class CDirCopy {
public:
    // An empty entry, as the reader creates it before filling it.
    CDirCopy() = default;
    // An entry with values; both lists start empty and the caller appends to them in order.
    CDirCopy(std::string strSource, std::string strDest, uint32_t dwFlags, int32_t nKind, int32_t nId);

    // Writes or reads the entry body in the batch-file layout. Reading throws CArchiveException.
    void Serialize(CArchive& ar);

    // A script entry: not of the file-type kind (m_nKind 0), told apart by its flags.
    bool IsScriptEntry() const { return m_nKind != 0 && (m_dwFlags & EF_SCRIPT_MASK) != 0; }

    bool operator==(const CDirCopy&) const = default;

    std::vector<std::string> m_lstProcess;      // file types, file names or folder names to process
    std::vector<std::string> m_lstFolderTypes;  // file types inside the listed folders
    std::string m_strSource;                    // source folder; a script entry's script path
    std::string m_strDest;                      // destination folder; may be empty
    uint32_t m_dwFlags = 0;                     // EF_ bits
    int32_t m_nKind = 0;                        // 0: the first list holds file types; else names
    int32_t m_nId = 0;                          // unique among the entries the document creates
};
