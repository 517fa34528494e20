#pragma once
// The contents of a sorted list box with several selected items, as the setup dialogs keep them:
// items in list order (Compare), each selected or not; clicks toggle. No limits on item length or on
// how many items are selected. Every sorted list of the dialogs is one of these, so all sort alike.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

class CSortedListBox {
public:
    // The list order: ASCII letters folded to lower case, byte by byte as unsigned, ties by the raw
    // bytes. Negative, 0 or positive.
    static int Compare(std::string_view a, std::string_view b);

    // Inserts at its sorted place (duplicates allowed, as in a list box); returns the index.
    int Add(const std::string& strText);
    void Clear();
    // Counts changes of the items (not of the selection), so a window refills only then.
    unsigned GetRevision() const { return m_nRevision; }

    int GetCount() const { return static_cast<int>(m_lstItems.size()); }
    const std::string& GetText(int nIndex) const { return m_lstItems[static_cast<size_t>(nIndex)].m_strText; }
    std::vector<std::string> GetTexts() const;

    // An item equal to the text ignoring ASCII case.
    bool ContainsNoCase(const std::string& strText) const;

    bool IsSelected(int nIndex) const { return m_lstItems[static_cast<size_t>(nIndex)].m_bSelected; }
    void Select(int nIndex, bool bSelect);
    std::vector<int> GetSelected() const;
    std::vector<std::string> GetSelectedTexts() const;
    // Deletes the selected items.
    void RemoveSelected();

private:
    struct CItem {
        std::string m_strText;
        bool m_bSelected = false;
    };
    std::vector<CItem> m_lstItems;
    unsigned m_nRevision = 0;
};
