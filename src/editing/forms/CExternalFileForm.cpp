/*
 * Holds the dialog's template and carries a script entry's path and type from the entry to the
 * controls and on to the results. Open fills the fields, ClickType changes the choice, and Ok
 * copies the box's text and the choice into m_strPath and m_dwFlags. The entry itself is only
 * read.
 */
#include "editing/forms/CExternalFileForm.h"

#include "model/CDirCopy.h"

#include <array>

namespace {

using F = CExternalFileForm;

constexpr int IDC_INTRO = 2101;
constexpr int IDC_NOTE = 2102;
constexpr int IDC_PROMPT = 2103;

constexpr auto SCRIPT_TEMPLATE = std::to_array<CDlgItem>({
    {IDC_INTRO, EDlgItem::LABEL,
     "Windows Shell Host Script files or Dos Batch Files can be run in between qmr file entries.  These files "
     "will be run in the in order as they appear.  Continuation of the qmr file will not happen until the WSH "
     "or Dos Batch File has terminated. ",
     7, 7, 246, 34},
    {IDC_NOTE, EDlgItem::LABEL,
     "Note:  To terminate a Dos Batch File automatically after the file has finished, edit the options of your "
     "dos boxes to close on exit.  Otherwise you will have to close the dos boxes before the qmr file will "
     "continue.",
     7, 44, 246, 28},
    {IDC_PROMPT, EDlgItem::LABEL, "Enter a WSH or Dos Batch File to be added as a qmr file entry:", 7, 78,
     246, 10},
    {F::IDC_PATH, EDlgItem::EDIT, "", 7, 90, 224, 13},
    {F::IDC_BROWSE, EDlgItem::BUTTON, "...", 234, 90, 19, 13},
    {F::IDC_FILE_TYPE, EDlgItem::GROUP, "File Type", 7, 108, 246, 38},
    {F::IDC_WSH, EDlgItem::RADIO, "Windows Shell Host File", 15, 120, 120, 10},
    {F::IDC_DOS, EDlgItem::RADIO, "Dos Batch File", 15, 132, 120, 10},
    {F::IDC_OK, EDlgItem::BUTTON, "OK", 72, 154, 52, 16},
    {F::IDC_CANCEL, EDlgItem::BUTTON, "Cancel", 136, 154, 52, 16},
});

constexpr CDlgTemplate SCRIPT_DLG{"WSH, Dos Batch File Entry", 260, 178, SCRIPT_TEMPLATE};

} // namespace

const CDlgTemplate& CExternalFileForm::GetTemplate() { return SCRIPT_DLG; }

void CExternalFileForm::Open(const CDirCopy* pEntry)
{
    m_pEntry = pEntry;
    m_bWsh = false;
    m_bDos = false;
    if (pEntry != nullptr) {
        m_strPath = pEntry->m_strSource;
        m_dwFlags = pEntry->m_dwFlags;
        m_strPathText = m_strPath;
        // With both bits set the WSH type wins; with neither, no button is checked and Ok refuses
        // until one is clicked.
        if ((m_dwFlags & EF_WSH_SCRIPT) != 0)
            m_bWsh = true;
        else if ((m_dwFlags & EF_DOS_BATCH) != 0)
            m_bDos = true;
    } else {
        // A new entry: only a script bit could remain from the last use, and OK sets that anew.
        m_dwFlags &= EF_SCRIPT_MASK;
        // Only the box is emptied: m_strPath keeps the path of the last use until Ok replaces it.
        m_strPathText.clear();
    }
}

void CExternalFileForm::ClickType(int nId)
{
    m_bWsh = nId == IDC_WSH;
    m_bDos = nId == IDC_DOS;
}

bool CExternalFileForm::Ok()
{
    // Tested before anything is written, so a refused OK leaves the path and the flags as they
    // were.
    if (!m_bWsh && !m_bDos)
        return false;
    m_strPath = m_strPathText;
    // Only the two type bits change; the other flags of an edited entry pass through.
    if (m_bWsh)
        m_dwFlags = (m_dwFlags | EF_WSH_SCRIPT) & ~EF_DOS_BATCH;
    else
        m_dwFlags = (m_dwFlags | EF_DOS_BATCH) & ~EF_WSH_SCRIPT;
    return true;
}
