#include "editing/EntryRowData.h"

#include "model/CBatch.h"
#include "model/CDirCopy.h"

namespace {

// The length of the valid UTF-8 sequence starting at `nPos`, or 0 when it is not one (overlong
// forms, surrogates and values above U+10FFFF are not valid).
size_t Utf8SequenceLength(const std::string& str, size_t nPos)
{
    const auto byteAt = [&](size_t n) { return static_cast<unsigned char>(str[n]); };
    const unsigned char c = byteAt(nPos);
    if (c < 0x80)
        return 1;
    size_t nLength = 0;
    uint32_t nValue = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        nLength = 2;
        nValue = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        nLength = 3;
        nValue = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        nLength = 4;
        nValue = c & 0x07;
    } else {
        return 0;
    }
    if (nPos + nLength > str.size())
        return 0;
    for (size_t n = 1; n < nLength; ++n) {
        const unsigned char cNext = byteAt(nPos + n);
        if ((cNext & 0xC0) != 0x80)
            return 0;
        nValue = (nValue << 6) | (cNext & 0x3F);
    }
    if ((nLength == 3 && nValue < 0x800) || (nLength == 4 && (nValue < 0x10000 || nValue > 0x10FFFF)))
        return 0;
    if (nValue >= 0xD800 && nValue <= 0xDFFF)
        return 0;
    return nLength;
}

// Counts the characters of UTF-8 text and finds the byte where the first `nChars` of them end;
// false when the text is not valid UTF-8.
bool Utf8CharacterEnd(const std::string& str, size_t nChars, size_t& nEnd, size_t& nCount)
{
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
    default:
        return EMPTY;
    }
}

std::string JoinEntryList(const std::vector<std::string>& lstItems, int32_t nKind)
{
    std::string strText;
    for (size_t n = 0; n < lstItems.size(); ++n) {
        if (n > 0 && nKind != 0)
            strText += ", ";
        strText += lstItems[n];
    }
    return strText;
}

EntryRowData BuildEntryRow(const CDirCopy& entry)
{
    EntryRowData row;
    row.m_strSource = entry.m_strSource;
    row.m_strDest = entry.m_strDest;
    row.m_strItems = JoinEntryList(entry.m_lstProcess, entry.m_nKind);
    row.m_strFolderTypes = JoinEntryList(entry.m_lstFolderTypes, entry.m_nKind);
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
    if (nCount <= nLimit)
        return strText;
    return strText.substr(0, nEnd) + "...";
}
