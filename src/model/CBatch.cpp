#include "model/CBatch.h"

#include "model/CArchive.h"
#include "platform/AtomicFile.h"
#include "platform/CUniqueFd.h"
#include "platform/FileRead.h"
#include "platform/LastError.h"

#include <algorithm>
#include <new>
#include <sys/stat.h>

namespace {

constexpr uint16_t NEW_CLASS_TAG = 0xFFFF;
constexpr uint16_t CLASS_REF_1 = 0x8001;
constexpr char CLASS_NAME[] = "CDirCopy";
constexpr uint16_t MAX_CLASS_NAME = 64;
// The smallest stored entry: class reference, two empty strings, three numbers, two list counts.
constexpr uint64_t RESERVE_AHEAD = 4096;   // entries or strings sized for before they are read
// The smallest stored entry: class reference, two empty strings, three numbers, two list counts.
constexpr size_t MIN_ENTRY_BYTES = 2 + 1 + 1 + 4 + 4 + 4 + 4 + 4;

} // namespace

// Tries candidates upwards: n entries can occupy at most n of the numbers 0 to n, so one of them
// is free. With identifiers 0, 1 and 3 the result is 2. The identifier of a removed entry can be
// handed out again.
int32_t CBatch::NextEntryId() const
{
    const int32_t nTries = GetEntryCount() + 6;
    for (int32_t nCandidate = 0; nCandidate < nTries; ++nCandidate) {
        if (FindEntryIndex(nCandidate) < 0)
            return nCandidate;
    }
    return nTries; // unreachable: count entries hold at most count values
}

void CBatch::AppendEntry(std::unique_ptr<CDirCopy> pEntry)
{
    m_entries.push_back(std::move(pEntry));
    SetModifiedFlag();
}

void CBatch::ReplaceEntry(int nIndex, std::unique_ptr<CDirCopy> pEntry)
{
    m_entries[static_cast<size_t>(nIndex)] = std::move(pEntry);
    SetModifiedFlag();
}

void CBatch::RemoveEntry(int32_t nId)
{
    int nIndex = FindEntryIndex(nId);
    if (nIndex >= 0)
        RemoveEntryAt(nIndex);
}

// An index out of range changes nothing and leaves the modified flag as it was.
void CBatch::RemoveEntryAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return;
    m_entries.erase(m_entries.begin() + nIndex);
    SetModifiedFlag();
}

int CBatch::FindEntryIndex(int32_t nId) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->m_nId == nId)
            return static_cast<int>(i);
    }
    return -1;
}

void CBatch::DeleteContents() { m_entries.clear(); }

void CBatch::OnNewDocument()
{
    DeleteContents();
    m_dwReserved1 = 0;
    m_dwReserved2 = 0;
    m_strFilePath.clear();
    m_bModified = false;
}

void CBatch::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteDWord(m_dwReserved1);
        ar.WriteDWord(m_dwReserved2);
        if (m_entries.size() > 0xFFFFFFFFu)
            throw CArchiveException("too many entries to store");
        ar.WriteCount(static_cast<uint32_t>(m_entries.size()));
        bool bClassWritten = false;
        for (const auto& pEntry : m_entries) {
            if (!bClassWritten) {
                ar.WriteWord(NEW_CLASS_TAG);
                ar.WriteWord(0); // schema
                ar.WriteWord(static_cast<uint16_t>(sizeof CLASS_NAME - 1));
                ar.WriteBlock(CLASS_NAME, sizeof CLASS_NAME - 1);
                bClassWritten = true;
            } else {
                ar.WriteWord(CLASS_REF_1);
            }
            pEntry->Serialize(ar);
        }
        return;
    }

    m_dwReserved1 = ar.ReadDWord();
    m_dwReserved2 = ar.ReadDWord();
    const uint32_t nCount = ar.ReadCount();
    // Size the array only to what the remaining bytes can hold, and never much ahead of the
    // entries read (a file may be huge); a larger count fails at the end.
    m_entries.reserve(static_cast<size_t>(std::min<uint64_t>({nCount, ar.GetRemaining() / MIN_ENTRY_BYTES, RESERVE_AHEAD})));
    bool bClassKnown = false;
    for (uint32_t i = 0; i < nCount; ++i) {
        const size_t nTagPos = ar.GetPosition();
        const uint16_t wTag = ar.ReadWord();
        if (wTag == NEW_CLASS_TAG) {
            const uint16_t wSchema = ar.ReadWord();
            const uint16_t wNameLen = ar.ReadWord();
            if (wNameLen >= MAX_CLASS_NAME)
                throw CArchiveException("a class name of " + std::to_string(wNameLen) +
                                        " bytes at byte offset " + std::to_string(nTagPos + 4) + " is too long");
            std::string strName(wNameLen, '\0');
            ar.ReadBlock(strName.data(), wNameLen);
            if (strName != CLASS_NAME)
                throw CArchiveException("entry " + std::to_string(i + 1) + " is of the unknown class \"" +
                                        strName + "\"");
            if (wSchema != 0)
                throw CArchiveException("entry " + std::to_string(i + 1) + " has the unknown schema " +
                                        std::to_string(wSchema));
            if (bClassKnown)
                throw CArchiveException("entry " + std::to_string(i + 1) + " describes its class a second time");
            bClassKnown = true;
        } else if (wTag == CLASS_REF_1 && bClassKnown) {
            // an entry of the class described before
        } else {
            char szTag[8];
            std::snprintf(szTag, sizeof szTag, "0x%04X", wTag);
            throw CArchiveException("entry " + std::to_string(i + 1) + " has the bad object tag " + szTag +
                                    " at byte offset " + std::to_string(nTagPos));
        }
        auto pEntry = std::make_unique<CDirCopy>();
        pEntry->Serialize(ar);
        m_entries.push_back(std::move(pEntry));
    }
}

std::string CBatch::SaveToBytes() const
{
    CArchive ar;
    const_cast<CBatch*>(this)->Serialize(ar); // storing does not change the batch
    return ar.GetBuffer();
}

bool CBatch::LoadFromArchive(CArchive& ar, bool bEmpty, std::string& strError)
{
    DeleteContents();
    m_dwReserved1 = 0;
    m_dwReserved2 = 0;
    if (bEmpty) {
        m_bModified = false;
        return true;
    }
    try {
        Serialize(ar);
    } catch (const CArchiveException& e) {
        strError = e.what();
    } catch (const std::bad_alloc&) {
        strError = "not enough memory to read it";
    }
    if (!strError.empty()) {
        OnNewDocument();
        return false;
    }
    m_bModified = false;
    return true;
}

bool CBatch::LoadFromBytes(std::string_view bytes, std::string& strError)
{
    CArchive ar(bytes);
    return LoadFromArchive(ar, bytes.empty(), strError);
}

bool CBatch::OnOpenDocument(const std::string& strPath, std::string& strError)
{
    // Read as the fields need it: a huge file costs no more than its counts say.
    platform::CUniqueFd file;
    struct stat st {};
    if (int nError = platform::OpenFileForReading(strPath, file, &st); nError != 0) {
        strError = "Cannot open the batch file \"" + strPath + "\": " + platform::ErrorText(nError) + ".";
        return false;
    }
    std::string strWhy;
    CArchive ar(file.Get(), static_cast<uint64_t>(st.st_size));
    if (!LoadFromArchive(ar, st.st_size == 0, strWhy)) {
        strError = "Cannot read the batch file \"" + strPath + "\": " + strWhy + ".";
        return false;
    }
    m_strFilePath = strPath;
    return true;
}

bool CBatch::OnSaveDocument(const std::string& strPath, std::string& strError)
{
    // Stays changed even when saving fails; CQMRDoc::DoFileSaveAs puts the old path back.
    m_strFilePath = strPath;
    std::string strBytes;
    try {
        // The bytes are complete in memory before the file is replaced, so an error in serializing
        // does not reach the disk.
        strBytes = SaveToBytes();
    } catch (const CArchiveException& e) {
        strError = "Cannot save the batch file \"" + strPath + "\": " + e.what() + ".";
        return false;
    }
    std::string strWhy;
    if (!platform::WriteFileAtomically(strPath, strBytes, strWhy)) {
        strError = "Cannot save the batch file \"" + strPath + "\": " + strWhy + ".";
        return false;
    }
    m_bModified = false;
    return true;
}
