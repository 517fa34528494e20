/*
 * Keeps one hive as a CRegTree in memory, with no file behind it. Methods that touch the tree hold
 * the mutex while they do, and leave path splitting, case folding and most error codes to the
 * tree. Text goes in and out through ParseRegText and FormatRegText, and query results are copied
 * out, so a caller holds nothing inside the tree once the lock is released.
 */
#include "platform/CMemoryHive.h"

#include "platform/LastError.h"
#include "platform/RegText.h"

#include <cerrno>

CMemoryHive::CMemoryHive(std::string strRootName) : m_strRootName(std::move(strRootName)) {}

bool CMemoryHive::LoadText(std::string_view text, std::string& strError)
{
    // Parsed into a local tree before locking, so other threads go on using the old contents
    // meanwhile; the result replaces them whether or not parsing succeeded.
    CRegTree tree;
    bool bOk = ParseRegText(text, m_strRootName, tree, strError);
    std::lock_guard lock(m_mutex);
    m_tree = std::move(tree);
    return bOk;
}

bool CMemoryHive::KeyExists(const std::string& strKey) const
{
    std::lock_guard lock(m_mutex);
    return m_tree.FindKey(strKey) != nullptr;
}

bool CMemoryHive::CreateKey(const std::string& strKey, bool bVolatile)
{
    std::lock_guard lock(m_mutex);
    return m_tree.CreateKey(strKey, bVolatile);
}

bool CMemoryHive::GetSubKeyNames(const std::string& strKey, std::vector<std::string>& names) const
{
    std::lock_guard lock(m_mutex);
    const CRegTree::CNode* pKey = m_tree.FindKey(strKey);
    // A malformed path ends here too, as ENOENT, because FindKey returns null for both cases;
    // `names` is then left untouched.
    if (!pKey) {
        platform::SetLastError(ENOENT);
        return false;
    }
    names.clear();
    // The map is ordered by folded name, so the list comes out sorted ignoring ASCII case but in
    // the stored spelling.
    for (const auto& [strFolded, pChild] : pKey->m_mapSubKeys)
        names.push_back(pChild->m_strName);
    return true;
}

bool CMemoryHive::QueryValue(const std::string& strKey, const std::string& strName, CRegValue& value) const
{
    std::lock_guard lock(m_mutex);
    return m_tree.QueryValue(strKey, strName, value);
}

bool CMemoryHive::SetValues(const std::string& strKey, const std::vector<std::pair<std::string, CRegValue>>& values)
{
    // Every name is checked before anything changes, so one bad name leaves neither a new key nor
    // half of the values behind.
    for (const auto& [strName, value] : values) {
        if (!CRegTree::IsValidValueName(strName)) {
            platform::SetLastError(EINVAL);
            return false;
        }
    }
    std::lock_guard lock(m_mutex);
    if (!m_tree.CreateKey(strKey, false))
        return false;
    // Not null: CreateKey has just succeeded on the same path under the same lock.
    CRegTree::CNode* pKey = m_tree.FindKey(strKey);
    for (const auto& [strName, value] : values)
        CRegTree::SetValue(*pKey, strName, value);
    return true;
}

std::string CMemoryHive::ExportText() const
{
    std::lock_guard lock(m_mutex);
    return FormatRegText(m_tree, m_strRootName);
}
