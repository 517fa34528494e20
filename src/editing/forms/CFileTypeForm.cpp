#include "editing/forms/CFileTypeForm.h"

#include "platform/AsciiText.h"

#include "editing/forms/TypeListMoves.h"
#include "model/IBrowserState.h"
#include "editing/forms/WholeDrivePath.h"
#include "model/CDirCopy.h"
#include "settings/StringTable.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr char ALL_TYPES[] = "*.*";

size_t IndexOf(int nId)
{
    for (size_t i = 0; i < FILE_TYPE_DLG_TEMPLATE.size(); ++i) {
        if (FILE_TYPE_DLG_TEMPLATE[i].m_nId == nId)
            return i;
    }
    throw std::logic_error("no such control in the file type dialog");
}

// The controls that the process-all box and the delete-source box switch together.
constexpr std::initializer_list<int> TYPE_CONTROLS = {IDC_FT_SPEED_BOX, IDC_FT_CHOOSE_LIST, IDC_FT_PROCESS_LIST,
                                                      IDC_FT_ADD, IDC_FT_ADD_ENTRY, IDC_FT_REMOVE};

} // namespace

std::string ProposeDestination(const std::string& strSource, const std::string& strDestination)
{
    if (strDestination.empty())
        return {};
    std::string strFolder = strSource;
    while (strFolder.size() > 1 && strFolder.back() == '/')
        strFolder.pop_back();   // "/data/work/" names the folder "work"
    const size_t nSlash = strFolder.rfind('/');
    // "My Computer" (or any text without a folder in it) and "/" add nothing to the drop folder.
    if (nSlash == std::string::npos || strFolder == "/")
        return strDestination;
    std::string strTail = strFolder.substr(nSlash);
    if (strDestination.back() == '/')
        strTail.erase(0, 1);
    return strDestination + strTail;
}

bool IsValidTypeText(const std::string& strText)
{
    // A blank type matches no name.
    return strText != "." && strText != ".." && strText.find('/') == std::string::npos && !TrimAscii(strText).empty();
}

CFileTypeForm::CFileTypeForm()
    : m_fnIsWholeDrive([](const std::string& strPath) { return IsDriveOrMountPoint(strPath); })
    , m_lstStates(TemplateStates(FILE_TYPE_DLG_TEMPLATE))
{
}

CControlState& CFileTypeForm::State(int nId) { return m_lstStates[IndexOf(nId)]; }
const CControlState& CFileTypeForm::GetState(int nId) const { return m_lstStates[IndexOf(nId)]; }

std::string CFileTypeForm::GetTitle() const
{
    return m_bDelete ? "Delete File Type Setup" : "File Type Property Setup";
}

void CFileTypeForm::TakeFolders(const CDirCopy* pEntry, bool bDelete, const CSetupFolders& folders)
{
    m_pEntry = pEntry;
    m_bDelete = bDelete;
    if (bDelete) {
        if (!folders.m_strMenuOrSelectedPath.empty())
            m_strSource = folders.m_strMenuOrSelectedPath;
    } else {
        const std::string& strSource =
            !folders.m_strSourcePath.empty() ? folders.m_strSourcePath : folders.m_strCurrentPath;
        if (!strSource.empty())
            m_strSource = strSource;
        if (!folders.m_strTargetPath.empty())
            m_strDestination = folders.m_strTargetPath;
    }
}

void CFileTypeForm::TakeFolders(const CDirCopy* pEntry, bool bDelete, IBrowserState* pBrowser)
{
    CSetupFolders folders;
    if (pBrowser != nullptr) {
        if (bDelete) {
            folders.m_strMenuOrSelectedPath = pBrowser->GetMenuOrSelectedPath();
        } else {
            folders.m_strSourcePath = pBrowser->GetSourcePath();
            folders.m_strCurrentPath = pBrowser->GetCurrentPath();
            folders.m_strTargetPath = pBrowser->GetTargetPath();
        }
    }
    TakeFolders(pEntry, bDelete, folders);
}

void CFileTypeForm::Open(const std::vector<std::string>& lstKnownTypes)
{
    m_listItems.clear();
    m_lstStates = TemplateStates(FILE_TYPE_DLG_TEMPLATE);
    m_nHeight = FILE_TYPE_DLG_HEIGHT;
    m_strSpeedText.clear();
    m_lstChoose.Clear();
    m_lstProcess.Clear();
    for (const std::string& strType : lstKnownTypes)
        m_lstChoose.Add(strType);
    m_lstSpeedItems = m_lstChoose.GetTexts();

    // The clicks the opening queues take effect, in this order, once the dialog is shown.
    bool bAllTypes = false;
    bool bAllBut = false;
    bool bDeleteSource = false;
    if (m_pEntry != nullptr) {
        const CDirCopy& entry = *m_pEntry;
        m_dwFlags = entry.m_dwFlags;
        if (m_dwFlags & EF_SUBFOLDERS) {
            State(IDC_FT_SUBFOLDERS).m_bChecked = true;
            State(IDC_FT_KEEP_STRUCTURE).m_bEnabled = true;
            State(IDC_FT_KEEP_STRUCTURE).m_bChecked = (m_dwFlags & EF_KEEP_STRUCTURE) != 0;
        }
        if (!m_bDelete) {
            if (m_dwFlags & EF_SYNC) {
                State(IDC_FT_SYNC).m_bChecked = true;
                State(IDC_FT_INCREMENTAL).m_bEnabled = false;
            } else if (m_dwFlags & EF_INCREMENTAL) {
                State(IDC_FT_INCREMENTAL).m_bChecked = true;
                State(IDC_FT_SYNC).m_bEnabled = false;
            }
        }
        // "All file types" is set once from the entry: its flag, or a "*.*" item.
        bAllTypes = (m_dwFlags & EF_ALL_TYPES) != 0;
        bAllBut = (m_dwFlags & EF_ALL_BUT) != 0;
        bDeleteSource = m_bDelete && (m_dwFlags & EF_DELETE_FOLDERS) != 0;
        State(IDC_FT_OVERWRITE_READONLY).m_bChecked = (m_dwFlags & EF_OVERWRITE_READONLY) != 0;
        m_strSourceText = entry.m_strSource;
        m_strDestinationText = entry.m_strDest;
        // A whole-folder deletion's list is its "*.*" alone; every other entry's list is read, so
        // no types are lost when a flag does not fit the mode.
        if (!bDeleteSource) {
            for (const std::string& strItem : entry.m_lstProcess) {
                if (strItem == ALL_TYPES) {
                    bAllTypes = true;
                    break;
                }
                m_lstProcess.Add(strItem);
            }
        }
    } else {
        m_dwFlags = EF_NO_ATTRIBUTES;
        m_strSourceText = m_strSource;
        m_strDestinationText = ProposeDestination(m_strSource, m_strDestination);
    }

    if (m_bDelete) {
        State(IDC_FT_DELETE_SOURCE).m_bShown = true;
        for (int nId : {IDC_FT_DEST_LABEL, IDC_FT_DEST, IDC_FT_DEST_BROWSE, IDC_FT_SYNC, IDC_FT_INCREMENTAL,
                        IDC_FT_KEEP_STRUCTURE, IDC_FT_OVERWRITE_READONLY})
            State(nId).m_bShown = false;
        CloseDeleteModeGap();
    }
    m_bSpeedBoxFocus = true;

    if (bAllTypes)
        SetCheck(IDC_FT_ALL_TYPES, true);
    if (bAllBut && !bAllTypes)   // both flags: all file types wins, as its box unchecks the other
        SetCheck(IDC_FT_ALL_BUT, true);
    if (bDeleteSource)
        SetCheck(IDC_FT_DELETE_SOURCE, true);
}

void CFileTypeForm::CloseDeleteModeGap()
{
    // The sync row goes; every control after it in the template moves up by that row's pitch.
    const size_t nSync = IndexOf(IDC_FT_SYNC);
    const int nGap = FILE_TYPE_DLG_TEMPLATE[IndexOf(IDC_FT_ALL_BUT)].m_nY - FILE_TYPE_DLG_TEMPLATE[nSync].m_nY;
    for (size_t i = nSync + 1; i < m_lstStates.size(); ++i)
        m_lstStates[i].m_nY -= nGap;
    m_nHeight = FILE_TYPE_DLG_HEIGHT - nGap;
}

void CFileTypeForm::Enable(std::initializer_list<int> lstIds, bool bEnable)
{
    for (int nId : lstIds)
        State(nId).m_bEnabled = bEnable;
}

void CFileTypeForm::Uncheck(std::initializer_list<int> lstIds)
{
    for (int nId : lstIds)
        State(nId).m_bChecked = false;
}

void CFileTypeForm::SetCheck(int nId, bool bChecked)
{
    State(nId).m_bChecked = bChecked;
    ApplyRule(nId);
}

void CFileTypeForm::ApplyRule(int nId)
{
    const bool bChecked = GetState(nId).m_bChecked;
    switch (nId) {
    case IDC_FT_ALL_TYPES:
        Enable(TYPE_CONTROLS, !bChecked);
        Enable({IDC_FT_ALL_BUT}, !bChecked);
        if (bChecked)
            Uncheck({IDC_FT_ALL_BUT});
        break;
    case IDC_FT_ALL_BUT:
        Enable({IDC_FT_ALL_TYPES}, !bChecked);
        break;
    case IDC_FT_DELETE_SOURCE:
        Enable(TYPE_CONTROLS, !bChecked);
        Enable({IDC_FT_ALL_BUT, IDC_FT_SUBFOLDERS, IDC_FT_ALL_TYPES}, !bChecked);
        if (bChecked) {
            Uncheck({IDC_FT_ALL_BUT, IDC_FT_ALL_TYPES, IDC_FT_SUBFOLDERS, IDC_FT_KEEP_STRUCTURE});
            Enable({IDC_FT_KEEP_STRUCTURE}, false);   // as unchecking the sub folders box does
        }
        break;
    case IDC_FT_SUBFOLDERS:
        Enable({IDC_FT_KEEP_STRUCTURE}, bChecked);
        if (!bChecked)
            Uncheck({IDC_FT_KEEP_STRUCTURE});
        break;
    case IDC_FT_SYNC:
    case IDC_FT_INCREMENTAL: {
        const int nOther = nId == IDC_FT_SYNC ? IDC_FT_INCREMENTAL : IDC_FT_SYNC;
        Enable({nOther}, !bChecked);
        if (bChecked)
            Uncheck({nOther});
        break;
    }
    default:
        break;
    }
}

CFormResult CFileTypeForm::AddEntry()
{
    return AddTypedType(m_strSpeedText, m_lstProcess);
}

void CFileTypeForm::Add()
{
    AddChosenTypes(m_lstChoose, m_lstProcess);
}

void CFileTypeForm::Remove()
{
    RemoveSelectedTypes(m_lstProcess);
}

CFormResult CFileTypeForm::Ok()
{
    CFormResult result;
    const bool bDeleteSource = m_bDelete && GetState(IDC_FT_DELETE_SOURCE).m_bChecked;
    // A drive or a mount point is never deleted as a whole; the dialog stays open.
    if (bDeleteSource && m_fnIsWholeDrive && m_fnIsWholeDrive(m_strSourceText)) {
        result.m_lstMessages.push_back({"whole-drive", WHOLE_DRIVE_TEXT, LoadString(IDS_APP_TITLE), CDlgMessage::EIcon::STOP});
        return result;
    }
    const bool bAllTypes = GetState(IDC_FT_ALL_TYPES).m_bChecked;
    m_listItems.clear();
    if (m_bDelete)
        m_dwFlags |= EF_DELETE;
    else
        m_dwFlags &= ~EF_DELETE;
    if (bDeleteSource) {
        m_dwFlags |= EF_DELETE_FOLDERS;
        m_listItems.push_back(ALL_TYPES);
    } else {
        m_dwFlags &= ~EF_DELETE_FOLDERS;
    }
    if (bAllTypes) {
        m_listItems.push_back(ALL_TYPES);
    } else {
        for (const std::string& strItem : m_lstProcess.GetTexts())
            m_listItems.push_back(strItem);
    }
    if (!bAllTypes && !bDeleteSource && m_lstProcess.GetCount() == 0)
        result.m_lstMessages.push_back({"no-types", NO_TYPES_TEXT, LoadString(IDS_APP_TITLE), CDlgMessage::EIcon::NONE});

    const std::pair<int, uint32_t> boxes[] = {
        {IDC_FT_SUBFOLDERS, EF_SUBFOLDERS}, {IDC_FT_SYNC, EF_SYNC},
        {IDC_FT_INCREMENTAL, EF_INCREMENTAL}, {IDC_FT_ALL_TYPES, EF_ALL_TYPES},
        {IDC_FT_KEEP_STRUCTURE, EF_KEEP_STRUCTURE}, {IDC_FT_ALL_BUT, EF_ALL_BUT},
        {IDC_FT_OVERWRITE_READONLY, EF_OVERWRITE_READONLY},
    };
    for (const auto& [nId, dwBit] : boxes) {
        if (GetState(nId).m_bChecked)
            m_dwFlags |= dwBit;
        else
            m_dwFlags &= ~dwBit;
    }
    m_strSource = m_strSourceText;
    m_strDestination = m_strDestinationText;
    result.m_bClose = true;
    return result;
}
