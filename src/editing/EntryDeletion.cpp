/*
 * Deletes the listed entries from the batch, working from the highest index down so that each
 * removal leaves the lower indices valid.
 */
#include "editing/EntryDeletion.h"

#include "model/CBatch.h"

#include <algorithm>

std::vector<int> RemoveEntriesAtRows(CBatch& batch, std::vector<CEntryRowRef> lstRows)
{
    std::sort(lstRows.begin(), lstRows.end(),
              [](const CEntryRowRef& a, const CEntryRowRef& b) { return a.nRow > b.nRow; });
    std::vector<int> lstRemoved;
    int nLast = -1;
    for (const CEntryRowRef& ref : lstRows) {
        // Sorting puts duplicates side by side; a repeated row could otherwise remove a following
        // entry with the same identifier.
        if (ref.nRow == nLast)
            continue;
        nLast = ref.nRow;
        if (ref.nRow < 0 || ref.nRow >= batch.GetEntryCount())
            continue;
        if (batch.GetEntry(ref.nRow).m_nId != ref.nId)
            continue;
        batch.RemoveEntryAt(ref.nRow);
        lstRemoved.push_back(ref.nRow);
    }
    return lstRemoved;
}
