/*
 * Turns batch entries into the plain texts and values that one list row needs, and shortens a text
 * that is too long to show. BuildEntryRows calls BuildEntryRow for each entry in batch order, so a
 * row's index equals its entry's index; BuildEntryRow gets its joined lists from JoinEntryList and
 * its last column from EntryAction. The rows hold uncut texts: CutColumnText is a separate step
 * that the row building does not call.
 */
#include "editing/EntryRowData.h"

#include "model/CBatch.h"
#include "model/CDirCopy.h"
#include "platform/DisplayBytes.h"

namespace {

// Counts the characters of UTF-8 text and finds the byte where the first `nChars` of them end;
// false when the text is not valid UTF-8.
bool Utf8CharacterEnd(const std::string& str, size_t nChars, size_t& nEnd, size_t& nCount)
{
    // nEnd stays 0 when the text has fewer than nChars characters, so a caller must look at nCount
    // before it uses nEnd. On false, both hold only what was found before the bad byte.
    nEnd = 0;
    nCount = 0;
    size_t nPos = 0;
    while (nPos < str.size()) {
        const size_t nLength = Utf8SequenceLength(str, nPos);
        if (nLength == 0)
            return false;
        nPos += nLength;
        ++nCount;
        if (nCount == nChars)
            nEnd = nPos;
    }
    return true;
}

} // namespace

int EntryRowData::GetImage() const
{
    return (m_dwFlags & EF_DELETE) != 0 ? ENTRY_IMAGE_DELETE : ENTRY_IMAGE_COPY;
}

const std::string& EntryRowData::GetColumnText(int nColumn) const
{
    // The method returns a reference, so the empty text has to outlive the call.
    static const std::string EMPTY;
    switch (nColumn) {
    case 0:
        return m_strSource;
    case 1:
        return m_strDest;
    case 2:
        return m_strItems;
    case 3:
        return m_strFolderTypes;
    case 4:
        return m_strAction;
    default:
        return EMPTY;
    }
}

std::string JoinEntryList(const std::vector<std::string>& lstItems)
{
    return DisplayUtf8List(lstItems, ", ");
}

std::string EntryAction(const CDirCopy& entry)
{
    const uint32_t dw = entry.m_dwFlags;
    std::string strAction;
    std::vector<std::string> lstOptions;
    if (entry.IsScriptEntry()) {
        strAction = "Script";
        lstOptions.push_back((dw & EF_WSH_SCRIPT) != 0 ? "WSH" : "batch file");
    } else {
        // The order of the tests decides when several bits are set: delete comes before
        // incremental, incremental before sync. An entry with both EF_INCREMENTAL and EF_SYNC
        // reads "Backup".
        if ((dw & EF_DELETE) != 0)
            strAction = (dw & EF_DELETE_FOLDERS) != 0 ? "Delete folders" : "Delete files";
        else if ((dw & EF_INCREMENTAL) != 0)
            strAction = "Backup";
        else if ((dw & EF_SYNC) != 0)
            strAction = "Sync";
        else
            strAction = "Copy";
        if ((dw & EF_SUBFOLDERS) != 0)
            lstOptions.push_back("sub folders");
        if ((dw & EF_KEEP_STRUCTURE) != 0)
            lstOptions.push_back("structure");
        if ((dw & EF_ALL_BUT) != 0)
            lstOptions.push_back("all but");
        if ((dw & EF_OVERWRITE_READONLY) != 0)
            lstOptions.push_back("read-only");
        // The filter as the walk applies it: any mask or relationship bit without EF_NO_ATTRIBUTES.
        if ((dw & EF_NO_ATTRIBUTES) == 0 && (dw & (EF_ATTR_MASK | EF_ATTR_AND | EF_ATTR_OR)) != 0) {
            std::string strFilter = "attributes";
            const std::pair<uint32_t, const char*> LETTERS[] = {
                {EF_ATTR_READONLY, " R"}, {EF_ATTR_SYSTEM, " S"}, {EF_ATTR_HIDDEN, " H"}, {EF_ATTR_ARCHIVE, " A"}};
            for (const auto& [dwBit, pszLetter] : LETTERS) {
                if ((dw & dwBit) != 0)
                    strFilter += pszLetter;
            }
            // Reached when only a relationship bit is set: EF_ATTR_AND without a mask bit gives
            // "attributes none (AND)".
            if ((dw & EF_ATTR_MASK) == 0)
                strFilter += " none";
            if ((dw & EF_ATTR_AND) != 0)
                strFilter += " (AND)";
            else if ((dw & EF_ATTR_OR) != 0)
                strFilter += " (OR)";
            lstOptions.push_back(strFilter);
        }
    }
    // The first option follows a colon, the others a comma: "Copy" with two options becomes "Copy:
    // sub folders, read-only". Without options the action stands alone.
    for (size_t n = 0; n < lstOptions.size(); ++n)
        strAction += (n == 0 ? ": " : ", ") + lstOptions[n];
    return strAction;
}

EntryRowData BuildEntryRow(const CDirCopy& entry)
{
    EntryRowData row;
    row.m_strSource = DisplayUtf8(entry.m_strSource);
    // A delete entry stores the destination its dialog held, a script entry none that it uses.
    if ((entry.m_dwFlags & EF_DELETE) == 0 && !entry.IsScriptEntry())
        row.m_strDest = DisplayUtf8(entry.m_strDest);
    row.m_strItems = JoinEntryList(entry.m_lstProcess);
    row.m_strFolderTypes = JoinEntryList(entry.m_lstFolderTypes);
    row.m_strAction = EntryAction(entry);
    row.m_strSubFolders = (entry.m_dwFlags & EF_SUBFOLDERS) != 0 ? "Yes" : "No";
    row.m_dwFlags = entry.m_dwFlags;
    row.m_nKind = entry.m_nKind;
    row.m_nId = entry.m_nId;
    return row;
}

std::vector<EntryRowData> BuildEntryRows(const CBatch& batch)
{
    std::vector<EntryRowData> rows;
    rows.reserve(static_cast<size_t>(batch.GetEntryCount()));
    for (int n = 0; n < batch.GetEntryCount(); ++n)
        rows.push_back(BuildEntryRow(batch.GetEntry(n)));
    return rows;
}

std::string CutColumnText(const std::string& strText, size_t nLimit)
{
    if (strText.size() <= nLimit)
        return strText; // no more bytes than the limit means no more characters either
    size_t nEnd = 0;
    size_t nCount = 0;
    if (!Utf8CharacterEnd(strText, nLimit, nEnd, nCount)) {
        nEnd = nLimit; // shown as Latin-1: one byte, one character
        nCount = strText.size();
    }
    // More bytes than the limit need not mean more characters: 600 two-byte characters take 1200
    // bytes, yet with a limit of 1000 they come back whole. With 1200 such characters nEnd is
    // 2000, and the cut keeps 2000 bytes.
    if (nCount <= nLimit)
        return strText;
    return strText.substr(0, nEnd) + "...";
}
