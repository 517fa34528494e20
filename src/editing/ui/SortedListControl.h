#pragma once
// A list box of a setup dialog shows a form's sorted list: its items and selection, and the
// selection read back. User-interface thread only.
class CSortedListBox;
class wxListBox;

void FillListBox(wxListBox* pList, const CSortedListBox& list);
void ReadListSelection(const wxListBox* pList, CSortedListBox& list);
