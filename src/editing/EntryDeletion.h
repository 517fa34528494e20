#pragma once
// Which entries a deletion from the entry list removes: exactly those of the selected rows. A batch
// file may hold two entries with one identifier, so the rows are removed by index, never by
// identifier alone.
#include <cstdint>
#include <vector>

class CBatch;

struct CEntryRowRef {
    int nRow = 0;     // row index in the list, which is the entry's index in the batch
    int32_t nId = 0;  // the identifier the row was built with
};

// Removes, highest index first, the entry at each row's index when it still holds the row's
// identifier (a row that no longer matches its entry is left alone rather than removing another
// entry). Duplicate and out-of-range rows are ignored. Returns the removed indices, highest first,
// so the caller removes the same rows from the list. Marks the batch modified when anything goes.
std::vector<int> RemoveEntriesAtRows(CBatch& batch, std::vector<CEntryRowRef> lstRows);
