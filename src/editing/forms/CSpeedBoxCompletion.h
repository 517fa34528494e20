#pragma once
// The completion of the speed typing box: as the user types, the edit text is completed to the first
// item of the drop-down list that begins with it (ignoring ASCII case) and the completed part is
// selected, so the next character replaces it. Delete and Backspace switch completion off until the
// next other key, so deleting is not undone. Keys in, text and selection out; no window here.
#include <cstddef>
#include <string>
#include <vector>

class CSpeedBoxCompletion {
public:
    enum class EKey { DELETE_KEY, BACKSPACE, OTHER };

    // What the edit field shows after a change: the text and the selected range [from, to).
    struct CEdit {
        std::string m_strText;
        size_t m_nSelFrom = 0;
        size_t m_nSelTo = 0;
        int m_nItem = -1;          // the drop-down item completed to, or -1
        bool m_bChanged = false;   // false: leave the field as the user made it
    };

    // The drop-down items in list order (the first match in this order wins).
    void SetItems(std::vector<std::string> lstItems) { m_lstItems = std::move(lstItems); }

    // A key reached the box.
    void OnKey(EKey nKey) { m_bCompleteOnEdit = nKey == EKey::OTHER; }
    bool IsCompleteOnEdit() const { return m_bCompleteOnEdit; }

    // The edit text changed to `strText`; says what the field shows next.
    CEdit OnTextChanged(const std::string& strText) const;

private:
    std::vector<std::string> m_lstItems;
    bool m_bCompleteOnEdit = true;
};
