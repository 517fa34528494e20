#pragma once
// One row of the entry list, built from one batch entry: the four column texts (uncut, in UTF-8 as
// they show: each name and each path component decoded on its own, DisplayUtf8), the text for sub
// folders, and the entry's flags, kind and identifier. No window code: the list shows it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBatch;
class CDirCopy;

constexpr int ENTRY_IMAGE_COPY = 0;   // two sheets: copying, sync, backup and script entries
constexpr int ENTRY_IMAGE_DELETE = 1; // black cross: entries with EF_DELETE
constexpr size_t ENTRY_COLUMN_LIMIT = 1000; // longer column texts show their first 1000 characters + "..."

struct EntryRowData {
    std::string m_strSource;      // column 0
    std::string m_strDest;        // column 1: empty for delete and script entries
    std::string m_strItems;       // column 2: m_lstProcess joined
    std::string m_strFolderTypes; // column 3: m_lstFolderTypes joined
    std::string m_strAction;      // column 4: what the entry does, with its options in short (EntryAction)
    std::string m_strSubFolders;  // "Yes" with EF_SUBFOLDERS, else "No"; not shown
    uint32_t m_dwFlags = 0;
    int32_t m_nKind = 0;
    int32_t m_nId = 0;

    // ENTRY_IMAGE_DELETE when the flags hold EF_DELETE, else ENTRY_IMAGE_COPY.
    int GetImage() const;
    // The text of column 0 to 4 as stored (before any cutting); empty for other columns.
    const std::string& GetColumnText(int nColumn) const;
};

// Joins a list in order with ", " between two items (file types too), each item decoded on its own.
std::string JoinEntryList(const std::vector<std::string>& lstItems);

// What an entry does, for the entry list's last column: "Copy", "Sync", "Backup", "Delete files",
// "Delete folders" or "Script", then after ": " its options in short ("sub folders", "structure",
// "all but", "read-only", "attributes R S H A (AND)" for an attribute filter; "WSH" or "batch file"
// for a script).
std::string EntryAction(const CDirCopy& entry);

// The row of one entry, from that entry alone.
EntryRowData BuildEntryRow(const CDirCopy& entry);

// The rows of every entry, in batch order.
std::vector<EntryRowData> BuildEntryRows(const CBatch& batch);

// A column text as the entry list sets it: a text of more than `nLimit` characters becomes its first
// `nLimit` characters followed by "...". Characters are counted as the list shows the bytes: UTF-8
// characters when the bytes are valid UTF-8 (the cut never splits one), else single bytes.
std::string CutColumnText(const std::string& strText, size_t nLimit = ENTRY_COLUMN_LIMIT);
