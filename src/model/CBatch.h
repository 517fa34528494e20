#pragma once
// The batch file's data without any window: entries in order, the two header words, the path, the
// modified flag, identifiers, and reading and writing the file. Used on the user-interface thread;
// a run reads the entries from its worker while nothing can change them.
#include "model/CDirCopy.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;

class CBatch {
public:
    CBatch() = default;
    CBatch(const CBatch&) = delete;
    CBatch& operator=(const CBatch&) = delete;
    virtual ~CBatch() = default;

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // Callers use only indexes below the count.
    CDirCopy& GetEntry(int nIndex) { return *m_entries[static_cast<size_t>(nIndex)]; }
    const CDirCopy& GetEntry(int nIndex) const { return *m_entries[static_cast<size_t>(nIndex)]; }

    // The smallest identifier from 0 up that no entry holds (at most count + 6 tries).
    int32_t NextEntryId() const;

    // Appends an entry and marks the batch modified.
    void AppendEntry(std::unique_ptr<CDirCopy> pEntry);
    // Replaces the entry at an index and marks the batch modified.
    void ReplaceEntry(int nIndex, std::unique_ptr<CDirCopy> pEntry);
    // Removes the first entry with the identifier, if any, and marks the batch modified.
    void RemoveEntry(int32_t nId);
    // Removes the entry at an index (for a list that knows its rows exactly) and marks it modified.
    void RemoveEntryAt(int nIndex);
    // The index of the first entry with the identifier, or -1.
    int FindEntryIndex(int32_t nId) const;

    // Destroys every entry.
    void DeleteContents();

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    // New: empty, header words 0, no path, not modified.
    void OnNewDocument();

    // Open: a file that cannot be opened leaves the batch unchanged; a damaged one leaves it as
    // after New (nothing half-read stays). A zero-length file is an empty batch. On success the path
    // is `strPath` and the batch is not modified. On failure `strError` is one line naming the file
    // and what is wrong, and false is returned.
    bool OnOpenDocument(const std::string& strPath, std::string& strError);

    // Save: the path becomes `strPath`, then the file is replaced atomically (the old file survives
    // any failure byte for byte). On success the batch is not modified; on failure it stays
    // modified and `strError` says why.
    bool OnSaveDocument(const std::string& strPath, std::string& strError);

    // The whole file as bytes, and reading it from bytes (throws CArchiveException; the batch then
    // holds what was read so far, so callers go through OnOpenDocument or LoadFromBytes).
    std::string SaveToBytes() const;
    void Serialize(CArchive& ar);

    // Replaces the contents with a file's bytes; false and an error text (without the path) for a
    // damaged file, in which case the batch is left as after New. Not modified afterwards.
    bool LoadFromBytes(std::string_view bytes, std::string& strError);

    uint32_t m_dwReserved1 = 0;
    uint32_t m_dwReserved2 = 0;
    std::string m_strFilePath;

private:
    // LoadFromBytes and OnOpenDocument: the contents from the archive (`bEmpty`: a zero-length file).
    bool LoadFromArchive(CArchive& ar, bool bEmpty, std::string& strError);

    std::vector<std::unique_ptr<CDirCopy>> m_entries;
    bool m_bModified = false;
};
