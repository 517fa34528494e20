/*
 * Walks registry-style key paths down a tree of nodes, one map level per name. A path is split and
 * checked first, then each name is folded to ASCII upper case and looked up in the current node,
 * starting at the root. Both lookups and key creation go this way, so an empty path means the root
 * itself. Values sit in a plain list per node and are compared without folding copies.
 */
#include "platform/CRegTree.h"

#include "platform/AsciiText.h"

#include "platform/LastError.h"

#include <cerrno>

namespace {

bool IsValidName(std::string_view strName)
{
    // The length 3 is given because a view built from the bare literal would stop before the NUL.
    return strName.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // ASCII folding never changes the length, so names of different sizes cannot match.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    }
    return true;
}

} // namespace

CRegTree::CRegTree(const CRegTree& other) { CopyNode(other.m_root, m_root); }

CRegTree& CRegTree::operator=(const CRegTree& other)
{
    if (this != &other) {
        // The copy is built aside, so an allocation that throws midway leaves this tree as it was.
        CNode copy;
        CopyNode(other.m_root, copy);
        m_root = std::move(copy);
    }
    return *this;
}

// Children are held by unique_ptr, so each is cloned into a node of its own, recursing once per
// key level.
void CRegTree::CopyNode(const CNode& from, CNode& to)
{
    to.m_strName = from.m_strName;
    to.m_bVolatile = from.m_bVolatile;
    to.m_lstValues = from.m_lstValues;
    to.m_mapSubKeys.clear();
    for (const auto& [strFolded, pChild] : from.m_mapSubKeys) {
        auto pCopy = std::make_unique<CNode>();
        CopyNode(*pChild, *pCopy);
        to.m_mapSubKeys.emplace(strFolded, std::move(pCopy));
    }
}

void CRegTree::Clear() { m_root = CNode(); }

std::string CRegTree::FoldName(std::string_view strName)
{
    std::string strFolded(strName);
    for (char& c : strFolded)
        c = UpperAscii(c);
    return strFolded;
}

// The names are views into `strKey` and last only as long as its text. "A\B" gives "A" and "B";
// "A\" fails, as the part after the separator is empty.
bool CRegTree::SplitKeyPath(std::string_view strKey, std::vector<std::string_view>& names)
{
    names.clear();
    if (strKey.empty())
        return true;
    size_t nPos = 0;
    for (;;) {
        size_t nEnd = strKey.find('\\', nPos);
        std::string_view name = strKey.substr(nPos, nEnd == std::string_view::npos ? std::string_view::npos : nEnd - nPos);
        if (name.empty() || !IsValidName(name))
            return false;
        names.push_back(name);
        if (nEnd == std::string_view::npos)
            return true;
        nPos = nEnd + 1;
    }
}

bool CRegTree::IsValidValueName(std::string_view strName) { return IsValidName(strName); }

const CRegTree::CNode* CRegTree::FindKey(std::string_view strKey) const
{
    std::vector<std::string_view> names;
    if (!SplitKeyPath(strKey, names))
        return nullptr;
    const CNode* pNode = &m_root;
    for (std::string_view name : names) {
        auto it = pNode->m_mapSubKeys.find(FoldName(name));
        if (it == pNode->m_mapSubKeys.end())
            return nullptr;
        pNode = it->second.get();
    }
    return pNode;
}

CRegTree::CNode* CRegTree::FindKey(std::string_view strKey)
{
    return const_cast<CNode*>(static_cast<const CRegTree*>(this)->FindKey(strKey));
}

bool CRegTree::CreateKey(std::string_view strKey, bool bVolatile)
{
    std::vector<std::string_view> names;
    if (!SplitKeyPath(strKey, names)) {
        platform::SetLastError(EINVAL);
        return false;
    }
    CNode* pNode = &m_root;
    for (std::string_view name : names) {
        auto [it, bNew] = pNode->m_mapSubKeys.try_emplace(FoldName(name));
        if (bNew) {
            it->second = std::make_unique<CNode>();
            it->second->m_strName = std::string(name);
            // Only a new key takes the flag; one that exists keeps its own.
            it->second->m_bVolatile = bVolatile || pNode->m_bVolatile;
        }
        pNode = it->second.get();
    }
    return true;
}

bool CRegTree::SetValue(std::string_view strKey, const std::string& strName, const CRegValue& value)
{
    if (!IsValidValueName(strName)) {
        platform::SetLastError(EINVAL);
        return false;
    }
    CNode* pKey = FindKey(strKey);
    if (!pKey) {
        std::vector<std::string_view> names;
        // A null key can mean a bad path or a missing key, so the path is split again to tell
        // which.
        platform::SetLastError(SplitKeyPath(strKey, names) ? ENOENT : EINVAL);
        return false;
    }
    SetValue(*pKey, strName, value);
    return true;
}

void CRegTree::SetValue(CNode& key, const std::string& strName, const CRegValue& value)
{
    for (auto& [strExisting, existing] : key.m_lstValues) {
        if (EqualIgnoringCase(strExisting, strName)) {
            // Replacing keeps the value's place in the list and its first spelling.
            existing = value;
            return;
        }
    }
    key.m_lstValues.emplace_back(strName, value);
}

// The pointer refers into the key's list, and adding a value may invalidate it.
const CRegValue* CRegTree::FindValue(const CNode& key, std::string_view strName)
{
    for (const auto& [strExisting, existing] : key.m_lstValues) {
        if (EqualIgnoringCase(strExisting, strName))
            return &existing;
    }
    return nullptr;
}

bool CRegTree::QueryValue(std::string_view strKey, std::string_view strName, CRegValue& value) const
{
    const CNode* pKey = FindKey(strKey);
    // An invalid path also ends as ENOENT here, unlike in SetValue, and `value` stays untouched.
    const CRegValue* pValue = pKey ? FindValue(*pKey, strName) : nullptr;
    if (!pValue) {
        platform::SetLastError(ENOENT);
        return false;
    }
    value = *pValue;
    return true;
}
