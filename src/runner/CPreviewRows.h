#pragma once
// The rows of a preview (or a run): one per decision, kept compactly (a folder's path stored once,
// names in blocks that never move, about 72 bytes a row beside them, rows in blocks that never
// move), with the per-entry counts, the filters and the sorts of the "Preview" window.
// The worker appends (IDecisionSink); any other thread reads at the same time. A row is written
// in place and then published by the row count (one release store, no lock); the worker locks
// only to add a block, a folder, a note or an entry, and counts with single-writer atomics. The
// readers lock for the lists of blocks and folders, and read only published rows.
#include "runner/IDecisionSink.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The filter groups of the window's check boxes.
enum class EPreviewCategory : uint8_t { COPY_NEW, REPLACE, DELETE, MAKE_FOLDER, RUN_SCRIPT, UNCHANGED, ERROR };
constexpr int PREVIEW_CATEGORY_COUNT = 7;
EPreviewCategory CategoryOf(EDecisionAction nAction, bool bError);
std::string_view CategoryName(EPreviewCategory nCategory);

enum class EPreviewColumn : uint8_t { ORDER, ENTRY, ACTION, SOURCE, DEST, SIZE, SOURCE_TIME, DEST_TIME, NOTE };
constexpr int PREVIEW_COLUMN_COUNT = 9;

// One row as read back: the texts stay valid as long as the store.
struct CPreviewRow {
    uint32_t m_nOrder = 0;   // its place in the walk
    int m_nEntry = -1;
    EDecisionAction m_nAction = EDecisionAction::ERROR;
    std::string_view m_strSourceFolder, m_strSourceName;   // the source path is the two together
    std::string_view m_strDestFolder, m_strDestName;
    bool m_bHasSize = false;
    uint64_t m_qwSize = 0;
    int64_t m_nSourceTime = NO_TIME;
    int64_t m_nDestTime = NO_TIME;
    std::string_view m_strError;
    std::string_view m_strBackup;

    std::string Source() const { return std::string(m_strSourceFolder).append(m_strSourceName); }
    std::string Dest() const { return std::string(m_strDestFolder).append(m_strDestName); }
};

// What a summary line says: the log's six counts, and files and bytes per filter group.
struct CPreviewSummary {
    std::array<int64_t, RUN_COUNTER_COUNT> m_anCounts{};     // by ERunCounter, as the log counts
    std::array<int64_t, PREVIEW_CATEGORY_COUNT> m_anRows{};
    std::array<uint64_t, PREVIEW_CATEGORY_COUNT> m_aqwBytes{};
};

struct CPreviewFilter {
    uint32_t m_dwCategories = ~0u;   // bit (1 << category) shows the group
    int m_nEntry = -1;               // -1: every entry
    std::string m_strText;           // a part of the source or destination path, any case; empty: all
    bool Shows(EPreviewCategory nCategory) const { return (m_dwCategories >> static_cast<int>(nCategory)) & 1u; }
};

class CPreviewRows : public IDecisionSink {
public:
    CPreviewRows();
    ~CPreviewRows() override;

    // IDecisionSink (the worker).
    void AddDecision(CDecision&& decision) override;
    void AddCount(int nEntry, ERunCounter nCounter) override;
    void Finish() override;

    // The rows published so far (any thread, no lock); a row below it stays as it is.
    size_t GetCount() const { return m_nCount.load(std::memory_order_acquire); }
    bool IsFinished() const { return m_bFinished.load(std::memory_order_acquire); }
    CPreviewRow GetRow(size_t nIndex) const;   // nIndex < GetCount()
    // The decision of a row again (the tests compare them with the run's).
    CDecision GetDecision(size_t nIndex) const;

    // The batch's summary (nEntry -1) or one entry's.
    CPreviewSummary GetSummary(int nEntry = -1) const;

    // The rows from `nFrom` on that the filter shows, in walk order.
    std::vector<uint32_t> Select(const CPreviewFilter& filter, size_t nFrom = 0) const;
    // Sorts rows by a column (ties in walk order).
    void Sort(std::vector<uint32_t>& lstRows, EPreviewColumn nColumn, bool bAscending) const;

    // Bytes held beside the rows' own records, and those records (for the benchmark).
    size_t GetPathBytes() const;
    static constexpr size_t ROW_BYTES = 72;

private:
    struct CRow;
    struct CCounts;
    struct CText {
        uint32_t m_nBlock = 0;
        uint32_t m_nOffset = 0;
        uint32_t m_nLength = 0;
    };
    // The folder's index; `nLast` is the one this caller interned last (most rows share the
    // folders of the row before them), updated.
    uint32_t InternFolder(std::string_view strFolder, uint32_t& nLast);
    uint32_t InternNote(std::string_view strNote);   // 0: none
    CText StoreName(std::string_view strName);
    std::string_view TextOf(const CText& text) const;
    const CRow& RowAt(size_t nIndex) const;
    CPreviewRow RowLocked(size_t nIndex) const;
    CCounts& CountsFor(int nEntry);   // the worker

    // Guards the lists below against their growth (the worker adds under it; readers read under
    // it); the rows' and the names' bytes below the published count need no lock.
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<CRow[]>> m_lstRowBlocks;   // ROW_BLOCK rows each, never moved
    std::atomic<size_t> m_nCount{0};
    std::vector<std::unique_ptr<char[]>> m_lstBlocks;   // names, each block filled and never moved
    size_t m_nBlockUsed = 0;
    std::unordered_map<std::string, uint32_t> m_mapFolders;
    std::vector<const std::string*> m_lstFolders;
    uint32_t m_nLastSourceFolder = 0;
    uint32_t m_nLastDestFolder = 0;
    std::unordered_map<std::string, uint32_t> m_mapNotes;
    std::vector<const std::string*> m_lstNotes;          // [0] is ""
    std::vector<std::unique_ptr<CCounts>> m_lstEntryCounts;   // by entry index
    std::unique_ptr<CCounts> m_pBatchCounts;
    int m_nLastEntry = -1;                   // the entry CountsFor found last, and its counts
    CCounts* m_pLastEntryCounts = nullptr;
    std::atomic<size_t> m_nPathBytes{0};
    std::atomic<bool> m_bFinished{false};
};
