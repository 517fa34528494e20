#pragma once
// What the setup dialogs ask of other dialogs, as small replaceable calls: the attribute filter
// dialog, the Select Folder dialog and the reading of the known file types. The defaults open the
// program's own dialogs; tests install stubs. User-interface thread only.
#include "editing/forms/KnownFileTypes.h"

#include <cstdint>
#include <functional>
#include <string>

class wxWindow;

// Edits the attribute group of a flags word in place; true after OK.
using AttributeEditor = std::function<bool(wxWindow* pParent, uint32_t& dwFlags)>;
// Lets the user choose a folder, starting at strFolder; true after OK with the chosen text in it.
using FolderChooser = std::function<bool(wxWindow* pParent, std::string& strFolder)>;
// The known file types.
using KnownTypesReader = std::function<CKnownFileTypes()>;

// The program's own: the "Set File Processing Attributes" dialog, "Select Folder", the MIME globs.
AttributeEditor DefaultAttributeEditor();
FolderChooser DefaultFolderChooser();
KnownTypesReader DefaultKnownTypesReader();

// Reads the known file types with the wait cursor; shows the "Ooopsie!" box when none could be read.
CKnownFileTypes ReadKnownTypesForDialog(wxWindow* pParent, const KnownTypesReader& reader);

// The attribute group of a flags word: the mask bits, AND, OR and "no attributes".
constexpr uint32_t ATTRIBUTE_GROUP_BITS = 0x1 | 0x2 | 0x4 | 0x8 | 0x200 | 0x400 | 0x4000;
