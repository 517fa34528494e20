/*
 * Copies a form's sorted list into a list box and the box's selection back into the form. Both
 * directions match items by index, so the two must hold the same rows in the same order.
 */
#include "editing/ui/SortedListControl.h"

#include "editing/forms/CSortedListBox.h"
#include "resources/CDlgBuilder.h"
#include "resources/DisplayText.h"

#include <wx/listbox.h>

#include <algorithm>

void FillListBox(wxListBox* pList, const CSortedListBox& list)
{
    pList->Freeze();
    wxArrayString lstTexts;
    for (int i = 0; i < list.GetCount(); ++i)
        lstTexts.push_back(ToDisplayText(list.GetText(i)));
    CDlgBuilder::SetListRows(pList, lstTexts);
    // Selection comes after the rows are in place, since the indices refer to them.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.IsSelected(i))
            pList->SetSelection(i);
    }
    pList->Thaw();
}

void ReadListSelection(const wxListBox* pList, CSortedListBox& list)
{
    // With 5 items and 3 rows only items 0 to 2 are read, and 3 and 4 keep their state.
    const int nCount = std::min(list.GetCount(), static_cast<int>(pList->GetCount()));
    for (int i = 0; i < nCount; ++i)
        list.Select(i, pList->IsSelected(i));
}

