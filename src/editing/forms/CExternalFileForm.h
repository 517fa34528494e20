#pragma once
// The rules of the "WSH, Dos Batch File Entry" dialog: a script file's path and its type (exactly
// one of EF_WSH_SCRIPT and EF_DOS_BATCH after OK). The document keeps one form for its life, so the
// fields stay between uses. User-interface thread only.
#include "settings/DlgTemplate.h"

#include <cstdint>
#include <string>

class CDirCopy;

class CExternalFileForm {
public:
    static constexpr int IDC_PATH = 1097;
    static constexpr int IDC_BROWSE = 1098;
    static constexpr int IDC_FILE_TYPE = 1101;   // group "File Type" (no id of its own in the template)
    static constexpr int IDC_WSH = 1099;
    static constexpr int IDC_DOS = 1100;
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_CANCEL = 2;

    static const CDlgTemplate& GetTemplate();
    // Shown when OK is pressed with no type chosen; the dialog stays open.
    static constexpr char NO_TYPE_TEXT[] =
        "You need to select the file type  Windows Shell Host or Dos Batch File before you can go on.";

    // Opens for an entry (its path, flags and type shown) or, with none, a new entry: an empty box,
    // no type chosen.
    void Open(const CDirCopy* pEntry);

    // The box's text as the user types it; the browse result goes here too.
    std::string m_strPathText;
    bool IsWshChecked() const { return m_bWsh; }
    bool IsDosChecked() const { return m_bDos; }
    // A click on one of the two radio buttons: it is checked, the other not.
    void ClickType(int nId);

    // OK: false with the message NO_TYPE_TEXT to show when no type is chosen (the dialog stays);
    // otherwise takes the path from the box, sets the chosen type's bit, clears the other's, true.
    bool Ok();

    // The results after OK.
    std::string m_strPath;
    uint32_t m_dwFlags = 0;
    const CDirCopy* m_pEntry = nullptr;   // not owned; the entry being edited, or none

private:
    bool m_bWsh = false;
    bool m_bDos = false;
};
