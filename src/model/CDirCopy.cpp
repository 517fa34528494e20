#include "model/CDirCopy.h"

#include "model/CArchive.h"

#include <algorithm>
#include <utility>

CDirCopy::CDirCopy(std::string strSource, std::string strDest, uint32_t dwFlags, int32_t nKind, int32_t nId)
    : m_strSource(std::move(strSource)), m_strDest(std::move(strDest)), m_dwFlags(dwFlags), m_nKind(nKind), m_nId(nId)
{
}

namespace {

void StoreList(CArchive& ar, const std::vector<std::string>& lst)
{
    ar.WriteDWord(static_cast<uint32_t>(lst.size()));
    for (const std::string& str : lst)
        ar.WriteString(str);
}

void LoadList(CArchive& ar, std::vector<std::string>& lst)
{
    // A count that is zero or negative as a signed value reads no strings. Each string takes at
    // least its one-byte prefix, so a count beyond the remaining bytes cannot be real: it fails at
    // the end of the file without sizing anything from it.
    const auto nCount = static_cast<int32_t>(ar.ReadDWord());
    if (nCount <= 0)
        return;
    if (static_cast<size_t>(nCount) > ar.GetRemaining())
        throw CArchiveException("a list of " + std::to_string(nCount) + " strings at byte offset " +
                                std::to_string(ar.GetPosition() - 4) + " runs past the end of the file");
    // Sized ahead only a little: a huge file's count is not known to be real until it is read.
    lst.reserve(lst.size() + std::min<size_t>(static_cast<size_t>(nCount), 4096));
    for (int32_t i = 0; i < nCount; ++i)
        lst.push_back(ar.ReadString());
}

} // namespace

void CDirCopy::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteString(m_strSource);
        ar.WriteString(m_strDest);
        ar.WriteDWord(m_dwFlags);
        ar.WriteDWord(static_cast<uint32_t>(m_nKind));
        ar.WriteDWord(static_cast<uint32_t>(m_nId));
        StoreList(ar, m_lstProcess);
        StoreList(ar, m_lstFolderTypes);
    } else {
        m_strSource = ar.ReadString();
        m_strDest = ar.ReadString();
        m_dwFlags = ar.ReadDWord();
        m_nKind = static_cast<int32_t>(ar.ReadDWord());
        m_nId = static_cast<int32_t>(ar.ReadDWord());
        LoadList(ar, m_lstProcess);
        LoadList(ar, m_lstFolderTypes);
    }
}
