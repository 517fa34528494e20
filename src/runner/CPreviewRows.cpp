/*
 * Turns each decision into a fixed-size row of indexes and offsets, and reads rows back as views
 * of the stored text. AddDecision splits both paths, interns folders and notes, stores names,
 * updates the counts and last of all raises m_nCount, which makes the row visible. Readers go the
 * other way, from a row index to its block and from there to the folder, note and name lists.
 * Select returns row indexes, which Sort reorders and GetRow turns into text. The adding methods
 * must run on one thread, since they read the lists and add to the counters without a lock.
 */
#include "runner/CPreviewRows.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr size_t BLOCK_SIZE = 1u << 20;

// The folder (with its "/") and the name of a path; a folder's own path ("/a/b/") splits before
// its last name ("/a/", "b/").
std::pair<std::string_view, std::string_view> SplitPath(std::string_view strPath)
{
    // A path shorter than two bytes has no last name to split off: "/" comes back whole as the
    // folder. For longer ones the search leaves out the last byte, so that the "/" ending "/a/b/"
    // is not taken for the separator.
    if (strPath.size() < 2)
        return {strPath, {}};
    // memrchr: the committer splits two paths a row, and the names are short beside the folders.
    const void* pSlash = ::memrchr(strPath.data(), '/', strPath.size() - 1);
    if (pSlash == nullptr)
        return {{}, strPath};
    const size_t nSlash = static_cast<size_t>(static_cast<const char*>(pSlash) - strPath.data());
    return {strPath.substr(0, nSlash + 1), strPath.substr(nSlash + 1)};
}

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// `strPart` (lower case already) in the path made of two parts, any case.
bool ContainsFolded(std::string_view strFirst, std::string_view strSecond, std::string_view strPart, std::string& strScratch)
{
    // The parts are joined before the search, so a match may span the border: "b/fi" is found in
    // "/a/b/" with "file". The caller's scratch string is reused from row to row.
    strScratch.assign(strFirst).append(strSecond);
    for (char& ch : strScratch)
        ch = Lower(ch);
    return strScratch.find(strPart) != std::string::npos;
}

// Compares two paths, each given as two parts, as the walk orders names: by their ASCII
// upper-cased bytes, ties by the bytes themselves.
int ComparePaths(std::string_view a1, std::string_view a2, std::string_view b1, std::string_view b2)
{
    const size_t nA = a1.size() + a2.size();
    const size_t nB = b1.size() + b2.size();
    int nBytes = 0;
    for (size_t i = 0; i < nA && i < nB; ++i) {
        // Reads byte i of the joined path without building it: with "/a/" as a1, i = 4 is a2[1].
        // Unsigned bytes put those of 128 and up after ASCII.
        const auto chA = static_cast<unsigned char>(i < a1.size() ? a1[i] : a2[i - a1.size()]);
        const auto chB = static_cast<unsigned char>(i < b1.size() ? b1[i] : b2[i - b1.size()]);
        if (chA == chB)
            continue;
        const unsigned char chUpperA = chA >= 'a' && chA <= 'z' ? static_cast<unsigned char>(chA - 32) : chA;
        const unsigned char chUpperB = chB >= 'a' && chB <= 'z' ? static_cast<unsigned char>(chB - 32) : chB;
        if (chUpperA != chUpperB)
            return chUpperA < chUpperB ? -1 : 1;
        // Only the first difference in case is kept, and it decides only between paths otherwise
        // equal. "ab" against "aB" gives 1, as 98 > 66, yet "ab" against "aBc" gives -1, because
        // the length comes first.
        if (nBytes == 0)
            nBytes = chA < chB ? -1 : 1;
    }
    if (nA != nB)
        return nA < nB ? -1 : 1;
    return nBytes;
}

template <class T> int Compare3(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

// An error outranks the action: a failed COPY_NEW is grouped with the errors. AddDecision counts
// by this group and Select filters by it, so both must pass the same bError for a row, or the
// counts no longer match the list.
EPreviewCategory CategoryOf(EDecisionAction nAction, bool bError)
{
    if (bError)
        return EPreviewCategory::ERROR;
    switch (nAction) {
    case EDecisionAction::COPY_NEW:
        return EPreviewCategory::COPY_NEW;
    case EDecisionAction::REPLACE:
    case EDecisionAction::REPLACE_OLDER:
    case EDecisionAction::BACKUP_COPY:
    case EDecisionAction::REPLACE_NO_BACKUP:
        return EPreviewCategory::REPLACE;
    case EDecisionAction::NOT_NEWER:
    case EDecisionAction::NO_CHANGE:
    case EDecisionAction::ATTRIBUTES_DIFFER:
        return EPreviewCategory::UNCHANGED;
    case EDecisionAction::DELETE_FILE:
    case EDecisionAction::DELETE_FOLDER:
        return EPreviewCategory::DELETE;
    case EDecisionAction::CREATE_FOLDER:
        return EPreviewCategory::MAKE_FOLDER;
    case EDecisionAction::RUN_SCRIPT:
        return EPreviewCategory::RUN_SCRIPT;
    case EDecisionAction::ERROR:
        break;
    }
    return EPreviewCategory::ERROR;
}

std::string_view CategoryName(EPreviewCategory nCategory)
{
    // The category's value is the index, so the names must stay in the order of EPreviewCategory.
    static constexpr std::string_view NAMES[PREVIEW_CATEGORY_COUNT] = {
        "Copy new", "Replace", "Delete", "Make folder", "Run script", "Show unchanged", "Errors"};
    return NAMES[static_cast<size_t>(nCategory)];
}

// One stored row. Folders are indexes into m_lstFolders, notes indexes into m_lstNotes, and names
// are places in m_lstBlocks, so a row owns no memory. The constructor asserts that it fits in
// ROW_BYTES, which a new field can break.
struct CPreviewRows::CRow {
    CText m_sourceName;
    CText m_destName;
    uint32_t m_nSourceFolder = 0;
    uint32_t m_nDestFolder = 0;
    uint32_t m_nError = 0;
    uint32_t m_nBackup = 0;
    int32_t m_nEntry = -1;
    EDecisionAction m_nAction = EDecisionAction::ERROR;
    bool m_bHasSize = false;
    uint64_t m_qwSize = 0;
    int64_t m_nSourceTime = NO_TIME;
    int64_t m_nDestTime = NO_TIME;
};

// A summary's figures as the worker counts them: it alone writes (a load and a store, no locked
// instruction), readers read them at any time.
struct CPreviewRows::CCounts {
    std::array<std::atomic<int64_t>, RUN_COUNTER_COUNT> m_anCounts{};
    std::array<std::atomic<int64_t>, PREVIEW_CATEGORY_COUNT> m_anRows{};
    std::array<std::atomic<uint64_t>, PREVIEW_CATEGORY_COUNT> m_aqwBytes{};

    // Right for a single writer only: two threads could load the same value and lose one of the
    // additions.
    template <class T> static void Add(std::atomic<T>& a, T n) { a.store(a.load(std::memory_order_relaxed) + n, std::memory_order_relaxed); }

    // Each figure is loaded by itself, so a summary read while the worker counts may include a row
    // whose bytes are not added yet.
    CPreviewSummary Read() const
    {
        CPreviewSummary summary;
        for (size_t n = 0; n < summary.m_anCounts.size(); ++n)
            summary.m_anCounts[n] = m_anCounts[n].load(std::memory_order_relaxed);
        for (size_t n = 0; n < summary.m_anRows.size(); ++n) {
            summary.m_anRows[n] = m_anRows[n].load(std::memory_order_relaxed);
            summary.m_aqwBytes[n] = m_aqwBytes[n].load(std::memory_order_relaxed);
        }
        return summary;
    }
};

namespace {
constexpr size_t ROW_BLOCK = 4096;   // rows a block of rows holds
} // namespace

CPreviewRows::CPreviewRows() : m_pBatchCounts(std::make_unique<CCounts>())
{
    static_assert(sizeof(CRow) <= ROW_BYTES);
    // Folder 0 is "" (the last folder of both kinds to begin with).
    m_lstFolders.push_back(&m_mapFolders.emplace(std::string(), 0).first->first);
    // With note 0 as the empty text, a row without an error or backup is looked up like any other.
    m_mapNotes.emplace(std::string(), 0);
    m_lstNotes.push_back(&m_mapNotes.begin()->first);
}

CPreviewRows::~CPreviewRows() = default;

// The worker alone reads and changes the maps, m_nBlockUsed and the last folders; it changes the
// lists the readers read under the lock.

uint32_t CPreviewRows::InternFolder(std::string_view strFolder, uint32_t& nLast)
{
    // Source and destination each keep their own last folder, so a run of files copied from "/a/"
    // to "/b/" hits here on both sides without hashing a path.
    if (*m_lstFolders[nLast] == strFolder)
        return nLast;
    // The proposed index is the next free place in m_lstFolders. It is used only if the folder is
    // new, and the push below then fills exactly that place.
    auto [it, bAdded] = m_mapFolders.try_emplace(std::string(strFolder), static_cast<uint32_t>(m_lstFolders.size()));
    if (bAdded) {
        std::lock_guard lock(m_mutex);
        // Points at the key inside the map. An unordered_map does not move its elements when it
        // rehashes, so the pointer, and the views readers get from it, last as long as the store.
        m_lstFolders.push_back(&it->first);
        m_nPathBytes.store(m_nPathBytes.load(std::memory_order_relaxed) + strFolder.size(), std::memory_order_relaxed);
    }
    nLast = it->second;
    return nLast;
}

uint32_t CPreviewRows::InternNote(std::string_view strNote)
{
    if (strNote.empty())
        return 0;
    auto [it, bAdded] = m_mapNotes.try_emplace(std::string(strNote), static_cast<uint32_t>(m_lstNotes.size()));
    if (bAdded) {
        std::lock_guard lock(m_mutex);
        m_lstNotes.push_back(&it->first);
        m_nPathBytes.store(m_nPathBytes.load(std::memory_order_relaxed) + strNote.size(), std::memory_order_relaxed);
    }
    return it->second;
}

CPreviewRows::CText CPreviewRows::StoreName(std::string_view strName)
{
    if (strName.empty())
        return {};
    m_nPathBytes.store(m_nPathBytes.load(std::memory_order_relaxed) + strName.size(), std::memory_order_relaxed);
    // With names above 262144 bytes set apart, a block that an ordinary name no longer fits has
    // less than a quarter of its space left to waste.
    if (strName.size() > BLOCK_SIZE / 4) {
        // A long name (longer than any one file system keeps) gets a block of its own.
        auto pBlock = std::make_unique<char[]>(strName.size());
        std::memcpy(pBlock.get(), strName.data(), strName.size());
        std::lock_guard lock(m_mutex);
        m_lstBlocks.push_back(std::move(pBlock));
        // The last block is now exactly as long as this name; without this line the next name
        // could be copied into it at the old offset.
        m_nBlockUsed = BLOCK_SIZE;   // full: the next name opens a new block
        return {static_cast<uint32_t>(m_lstBlocks.size() - 1), 0, static_cast<uint32_t>(strName.size())};
    }
    // A name is never split: with 1048570 bytes used, a name of 10 would end at 1048580, past
    // 1048576, so it starts a new block.
    if (m_lstBlocks.empty() || m_nBlockUsed + strName.size() > BLOCK_SIZE) {
        auto pBlock = std::make_unique_for_overwrite<char[]>(BLOCK_SIZE);
        std::lock_guard lock(m_mutex);
        m_lstBlocks.push_back(std::move(pBlock));
        m_nBlockUsed = 0;
    }
    // Bytes past those of the published rows: no reader looks at them yet.
    std::memcpy(m_lstBlocks.back().get() + m_nBlockUsed, strName.data(), strName.size());
    const CText text{static_cast<uint32_t>(m_lstBlocks.size() - 1), static_cast<uint32_t>(m_nBlockUsed),
                     static_cast<uint32_t>(strName.size())};
    m_nBlockUsed += strName.size();
    return text;
}

// A reader must hold m_mutex, as the worker may be growing m_lstBlocks. The bytes stay where they
// are, so the view may be used after the lock is released.
std::string_view CPreviewRows::TextOf(const CText& text) const
{
    if (text.m_nLength == 0)
        return {};
    return std::string_view(m_lstBlocks[text.m_nBlock].get() + text.m_nOffset, text.m_nLength);
}

CPreviewRows::CCounts& CPreviewRows::CountsFor(int nEntry)
{
    // Tested before the cached entry, because m_nLastEntry also starts at -1, while its pointer is
    // still null.
    if (nEntry < 0)
        return *m_pBatchCounts;   // counted once, in the batch's summary only
    if (nEntry == m_nLastEntry)
        return *m_pLastEntryCounts;
    // Entries skipped so far get counts too: with 2 in the list and entry 4 asked for, three are
    // added, for 2, 3 and 4. They are allocated before locking, so that readers wait only while
    // the pointers are moved.
    if (static_cast<size_t>(nEntry) >= m_lstEntryCounts.size()) {
        std::vector<std::unique_ptr<CCounts>> lstAdded;
        while (m_lstEntryCounts.size() + lstAdded.size() <= static_cast<size_t>(nEntry))
            lstAdded.push_back(std::make_unique<CCounts>());
        std::lock_guard lock(m_mutex);
        for (auto& pCounts : lstAdded)
            m_lstEntryCounts.push_back(std::move(pCounts));
    }
    m_nLastEntry = nEntry;
    m_pLastEntryCounts = m_lstEntryCounts[static_cast<size_t>(nEntry)].get();
    return *m_pLastEntryCounts;
}

const CPreviewRows::CRow& CPreviewRows::RowAt(size_t nIndex) const { return m_lstRowBlocks[nIndex / ROW_BLOCK][nIndex % ROW_BLOCK]; }

void CPreviewRows::AddDecision(CDecision&& decision)
{
    const size_t nIndex = m_nCount.load(std::memory_order_relaxed);   // the worker's own count
    // Row 4096 belongs to block 1, place 0: with one block in the list, 1 >= 1 opens the second.
    if (nIndex / ROW_BLOCK >= m_lstRowBlocks.size()) {
        auto pBlock = std::make_unique<CRow[]>(ROW_BLOCK);
        std::lock_guard lock(m_mutex);
        m_lstRowBlocks.push_back(std::move(pBlock));
    }
    // The row's place is past the published count: no reader looks at it yet.
    CRow& row = m_lstRowBlocks[nIndex / ROW_BLOCK][nIndex % ROW_BLOCK];
    const auto [strSourceFolder, strSourceName] = SplitPath(decision.m_strSource);
    const auto [strDestFolder, strDestName] = SplitPath(decision.m_strDest);
    row.m_nSourceFolder = InternFolder(strSourceFolder, m_nLastSourceFolder);
    row.m_sourceName = StoreName(strSourceName);
    row.m_nDestFolder = InternFolder(strDestFolder, m_nLastDestFolder);
    // Equal names share one stored text, so a file copied under its own name takes up its bytes
    // once.
    row.m_destName = strDestName == strSourceName ? row.m_sourceName : StoreName(strDestName);
    row.m_nError = InternNote(decision.m_strError);
    row.m_nBackup = InternNote(decision.m_strBackup);
    row.m_nEntry = decision.m_nEntry;
    row.m_nAction = decision.m_nAction;
    row.m_bHasSize = decision.m_bHasSize;
    row.m_qwSize = decision.m_qwSize;
    row.m_nSourceTime = decision.m_nSourceTime;
    row.m_nDestTime = decision.m_nDestTime;

    // The counts go up before the row is published, so a reader that has seen the row through
    // GetCount also finds it in the summary.
    const auto nCategory = static_cast<size_t>(CategoryOf(decision.m_nAction, decision.HasError()));
    for (CCounts* pCounts : {m_pBatchCounts.get(), decision.m_nEntry >= 0 ? &CountsFor(decision.m_nEntry) : nullptr}) {
        if (pCounts == nullptr)
            continue;
        CCounts::Add(pCounts->m_anRows[nCategory], int64_t{1});
        CCounts::Add(pCounts->m_aqwBytes[nCategory], decision.m_qwSize);
    }
    // Publishes the row with everything it names (a reader that sees the count sees the row).
    m_nCount.store(nIndex + 1, std::memory_order_release);
}

void CPreviewRows::AddCount(int nEntry, ERunCounter nCounter)
{
    CCounts::Add(m_pBatchCounts->m_anCounts[static_cast<size_t>(nCounter)], int64_t{1});
    // For a negative entry CountsFor would hand back the batch's counts, and the event would be
    // counted twice.
    if (nEntry >= 0)
        CCounts::Add(CountsFor(nEntry).m_anCounts[static_cast<size_t>(nCounter)], int64_t{1});
}

// To be called after the last row. A reader that sees IsFinished first and then calls GetCount
// gets the final number; asking in the other order could miss the last rows.
void CPreviewRows::Finish() { m_bFinished.store(true, std::memory_order_release); }

// The caller holds m_mutex while the lists are walked. The index is not checked here and must be
// below the published count.
CPreviewRow CPreviewRows::RowLocked(size_t nIndex) const
{
    const CRow& row = RowAt(nIndex);
    CPreviewRow out;
    out.m_nOrder = static_cast<uint32_t>(nIndex);
    out.m_nEntry = row.m_nEntry;
    out.m_nAction = row.m_nAction;
    out.m_strSourceFolder = *m_lstFolders[row.m_nSourceFolder];
    out.m_strSourceName = TextOf(row.m_sourceName);
    out.m_strDestFolder = *m_lstFolders[row.m_nDestFolder];
    out.m_strDestName = TextOf(row.m_destName);
    out.m_bHasSize = row.m_bHasSize;
    out.m_qwSize = row.m_qwSize;
    out.m_nSourceTime = row.m_nSourceTime;
    out.m_nDestTime = row.m_nDestTime;
    out.m_strError = *m_lstNotes[row.m_nError];
    out.m_strBackup = *m_lstNotes[row.m_nBackup];
    return out;
}

CPreviewRow CPreviewRows::GetRow(size_t nIndex) const
{
    std::lock_guard lock(m_mutex);
    return RowLocked(nIndex);
}

// The row's views stay valid after GetRow has released the lock, so the paths are joined again
// without holding it.
CDecision CPreviewRows::GetDecision(size_t nIndex) const
{
    const CPreviewRow row = GetRow(nIndex);
    CDecision decision;
    decision.m_nEntry = row.m_nEntry;
    decision.m_nAction = row.m_nAction;
    decision.m_strSource = row.Source();
    decision.m_strDest = row.Dest();
    decision.m_bHasSize = row.m_bHasSize;
    decision.m_qwSize = row.m_qwSize;
    decision.m_nSourceTime = row.m_nSourceTime;
    decision.m_nDestTime = row.m_nDestTime;
    decision.m_strError = row.m_strError;
    decision.m_strBackup = row.m_strBackup;
    return decision;
}

CPreviewSummary CPreviewRows::GetSummary(int nEntry) const
{
    // The batch's counts are made in the constructor and never replaced, so they need no lock. The
    // list of entries can grow under a reader; an entry past its end has counted nothing yet and
    // gives zeros.
    if (nEntry < 0)
        return m_pBatchCounts->Read();
    std::lock_guard lock(m_mutex);
    if (static_cast<size_t>(nEntry) >= m_lstEntryCounts.size())
        return {};
    return m_lstEntryCounts[static_cast<size_t>(nEntry)]->Read();
}

std::vector<uint32_t> CPreviewRows::Select(const CPreviewFilter& filter, size_t nFrom) const
{
    std::string strPart = filter.m_strText;
    for (char& ch : strPart)
        ch = Lower(ch);
    std::string strScratch;
    std::vector<uint32_t> lstRows;
    std::lock_guard lock(m_mutex);
    // Read once: rows published during the pass are left out, and a later call with a higher nFrom
    // can pick them up. The lock is held throughout, so the worker waits if it must add a block,
    // folder or note.
    const size_t nCount = GetCount();
    for (size_t n = nFrom; n < nCount; ++n) {
        const CRow& row = RowAt(n);
        // The cheap tests come first, as the text test may join and fold two whole paths for a
        // row.
        if (filter.m_nEntry >= 0 && row.m_nEntry != filter.m_nEntry)
            continue;
        if (!filter.Shows(CategoryOf(row.m_nAction, row.m_nError != 0)))
            continue;
        if (!strPart.empty() &&
            !ContainsFolded(*m_lstFolders[row.m_nSourceFolder], TextOf(row.m_sourceName), strPart, strScratch) &&
            !ContainsFolded(*m_lstFolders[row.m_nDestFolder], TextOf(row.m_destName), strPart, strScratch))
            continue;
        lstRows.push_back(static_cast<uint32_t>(n));
    }
    return lstRows;
}

void CPreviewRows::Sort(std::vector<uint32_t>& lstRows, EPreviewColumn nColumn, bool bAscending) const
{
    std::lock_guard lock(m_mutex);
    auto compare = [this, nColumn](uint32_t nA, uint32_t nB) -> int {
        const CRow& a = RowAt(nA);
        const CRow& b = RowAt(nB);
        switch (nColumn) {
        case EPreviewColumn::ORDER:
            return 0;
        case EPreviewColumn::ENTRY:
            return Compare3(a.m_nEntry, b.m_nEntry);
        // Ordered by the action's name, not by its enum value.
        case EPreviewColumn::ACTION:
            return Compare3(DecisionActionName(a.m_nAction), DecisionActionName(b.m_nAction));
        case EPreviewColumn::SOURCE:
            return ComparePaths(*m_lstFolders[a.m_nSourceFolder], TextOf(a.m_sourceName), *m_lstFolders[b.m_nSourceFolder],
                                TextOf(b.m_sourceName));
        case EPreviewColumn::DEST:
            return ComparePaths(*m_lstFolders[a.m_nDestFolder], TextOf(a.m_destName), *m_lstFolders[b.m_nDestFolder],
                                TextOf(b.m_destName));
        // The comparison is signed so that -1 comes before a file of 0 bytes.
        case EPreviewColumn::SIZE:
            // Rows without a size (folders, scripts) before every file.
            return Compare3(a.m_bHasSize ? static_cast<int64_t>(a.m_qwSize) : -1,
                            b.m_bHasSize ? static_cast<int64_t>(b.m_qwSize) : -1);
        case EPreviewColumn::SOURCE_TIME:
            return Compare3(a.m_nSourceTime, b.m_nSourceTime);
        case EPreviewColumn::DEST_TIME:
            return Compare3(a.m_nDestTime, b.m_nDestTime);
        // The error if there is one, otherwise the backup note. A row with neither reads note 0
        // and comes first in ascending order.
        case EPreviewColumn::NOTE:
            return Compare3(*m_lstNotes[a.m_nError ? a.m_nError : a.m_nBackup],
                            *m_lstNotes[b.m_nError ? b.m_nError : b.m_nBackup]);
        }
        return 0;
    };
    // Ties stay in walk order in either direction.
    std::sort(lstRows.begin(), lstRows.end(), [&](uint32_t nA, uint32_t nB) {
        const int n = compare(nA, nB);
        // Descending turns round the sign but not the tie rule: rows 3 and 7 of equal size stand
        // as 3, 7 both ways. std::sort is not stable, so the index has to settle ties.
        if (n != 0)
            return bAscending ? n < 0 : n > 0;
        return nA < nB;
    });
}

size_t CPreviewRows::GetPathBytes() const { return m_nPathBytes.load(std::memory_order_relaxed); }
