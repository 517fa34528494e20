#pragma once
// The moves between the two type lists that the file-type and the folder-types dialogs share: the
// speed box's text into the list to process, the chosen types across, the selected ones out.
// Types compare as whole texts ignoring ASCII case ("*.htm" may stand beside "*.html").
#include "editing/forms/CFileTypeForm.h"
#include "editing/forms/CSortedListBox.h"

#include <string>

// Adds the typed type unless it is empty or listed already; a type that is ".", ".." or holds a
// "/" gives the "Invalid characters" message and stays typed. The text is cleared once added.
CFormResult AddTypedType(std::string& strSpeedText, CSortedListBox& lstProcess);

// Adds the selected types of the choose-from list that are not listed yet; the first row to choose
// from is selected again.
void AddChosenTypes(CSortedListBox& lstChoose, CSortedListBox& lstProcess);

// Removes the selected types to process; the first one left is selected.
void RemoveSelectedTypes(CSortedListBox& lstProcess);
