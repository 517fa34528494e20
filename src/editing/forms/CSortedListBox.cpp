#include "editing/forms/CSortedListBox.h"

#include "platform/AsciiText.h"

#include <algorithm>

int CSortedListBox::Compare(std::string_view a, std::string_view b)
{
    if (const int n = CompareAsciiNoCase(a, b); n != 0)
        return n;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

int CSortedListBox::Add(const std::string& strText)
{
    auto it = std::upper_bound(m_lstItems.begin(), m_lstItems.end(), strText,
                               [](const std::string& strKey, const CItem& item) { return Compare(strKey, item.m_strText) < 0; });
    it = m_lstItems.insert(it, CItem{strText, false});
    ++m_nRevision;
    return static_cast<int>(it - m_lstItems.begin());
}

void CSortedListBox::Clear()
{
    m_lstItems.clear();
    ++m_nRevision;
}

std::vector<std::string> CSortedListBox::GetTexts() const
{
    std::vector<std::string> lst;
    lst.reserve(m_lstItems.size());
    for (const CItem& item : m_lstItems)
        lst.push_back(item.m_strText);
    return lst;
}

bool CSortedListBox::ContainsNoCase(const std::string& strText) const
{
    // The first key of the order is the folded text: names equal but for case lie together, from
    // the first item not folded-less than the text (a search, not a scan: a drop of 20,000 names
    // asks this once a name).
    const auto it = std::lower_bound(m_lstItems.begin(), m_lstItems.end(), strText, [](const CItem& item, const std::string& strKey) {
        return CompareAsciiNoCase(item.m_strText, strKey) < 0;
    });
    return it != m_lstItems.end() && EqualsAsciiNoCase(it->m_strText, strText);
}

void CSortedListBox::Select(int nIndex, bool bSelect)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_lstItems[static_cast<size_t>(nIndex)].m_bSelected = bSelect;
}

std::vector<int> CSortedListBox::GetSelected() const
{
    std::vector<int> lst;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_lstItems[static_cast<size_t>(i)].m_bSelected)
            lst.push_back(i);
    }
    return lst;
}

std::vector<std::string> CSortedListBox::GetSelectedTexts() const
{
    std::vector<std::string> lst;
    for (const CItem& item : m_lstItems) {
        if (item.m_bSelected)
            lst.push_back(item.m_strText);
    }
    return lst;
}

void CSortedListBox::RemoveSelected()
{
    if (std::erase_if(m_lstItems, [](const CItem& item) { return item.m_bSelected; }) != 0)
        ++m_nRevision;
}
