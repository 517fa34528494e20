#include "model/ui/CQMRDoc.h"

#include "model/CEntryCommands.h"
#include "model/ISetupRuns.h"
#include "settings/CSettings.h"
#include "settings/CAppContext.h"
#include "model/ui/CDocumentPrompts.h"
#include "model/ui/CQMRView.h"
#include "model/ui/IViewFrame.h"
#include "resources/CommandIds.h"
#include "resources/DisplayText.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>

CQMRDoc::CQMRDoc(CAppContext& context)
    : m_context(context)
{
    if (m_context.m_pSettings != nullptr)
        m_recentFiles.Load(*m_context.m_pSettings);
}

CQMRDoc::~CQMRDoc()
{
    // A dialog still shown here would have its modal loop on the stack below us; it never is.
    m_pProgressDlg.reset();
    // A view can outlive the document; clearing its pointer keeps it from calling into a destroyed
    // one.
    for (CQMRView* pView : m_lstViews)
        pView->m_pDocument = nullptr;
}

void CQMRDoc::EditEntryAt(int nIndex)
{
    CEntryCommands commands(m_batch, GetBrowserState(), m_pSetupRuns.get(), m_context.m_pSettings,
                            [this] { RefillEntryList(); });
    commands.EditEntryAt(nIndex);
}

void CQMRDoc::SetSetupRuns(std::unique_ptr<ISetupRuns> pRuns) { m_pSetupRuns = std::move(pRuns); }

IBrowserState* CQMRDoc::GetBrowserState() const
{
    return m_pBrowser;
}

bool CQMRDoc::OnEntryCommand(int nId)
{
    CEntryCommands commands(m_batch, GetBrowserState(), m_pSetupRuns.get(), m_context.m_pSettings,
                            [this] { RefillEntryList(); });
    switch (nId) {
    case ID_ADD_FILE_TYPES:
        commands.AddFileTypeEntry();
        return true;
    case ID_ADD_COPY:
        commands.AddCopyEntry();
        return true;
    case ID_NEW_ENTRY:
        commands.AddNewEntry();
        return true;
    case ID_ADD_DEFAULT:
        commands.AddDefaultEntry();
        return true;
    case ID_ADD_ALL_TYPES_DEFAULT:
        commands.AddAllTypesDefaultEntry();
        return true;
    case ID_ADD_SCRIPT:
        commands.AddScriptEntry();
        return true;
    default:
        return false;
    }
}

wxString CQMRDoc::GetDisplayName() const
{
    const std::string& strPath = GetFilePath();
    if (strPath.empty())
        return "Untitled";
    size_t nSlash = strPath.rfind('/');
    return ToDisplayText(nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1));
}

// A null or already registered view is ignored. A view belongs to one document at a time, so the
// former one drops it first; that clears m_pDocument, which is why the new pointer is set
// afterwards.
void CQMRDoc::AddView(CQMRView* pView)
{
    if (pView == nullptr || std::find(m_lstViews.begin(), m_lstViews.end(), pView) != m_lstViews.end())
        return;
    if (pView->m_pDocument != nullptr && pView->m_pDocument != this)
        pView->m_pDocument->RemoveView(pView);
    pView->m_pDocument = this;
    m_lstViews.push_back(pView);
}

void CQMRDoc::RemoveView(CQMRView* pView)
{
    auto it = std::find(m_lstViews.begin(), m_lstViews.end(), pView);
    if (it != m_lstViews.end()) {
        m_lstViews.erase(it);
        pView->m_pDocument = nullptr;
    }
}

CQMRView* CQMRDoc::FindView(int nKind) const
{
    for (CQMRView* pView : m_lstViews) {
        if (pView->GetViewKind() == nKind)
            return pView;
    }
    return nullptr;
}

void CQMRDoc::UpdateAllViews(CQMRView* pSender, int nHint, void* pHint)
{
    // A view may leave the list while it is told (its window destroyed); walk a copy.
    const std::vector<CQMRView*> lstViews = m_lstViews;
    for (CQMRView* pView : lstViews) {
        if (pView != pSender && std::find(m_lstViews.begin(), m_lstViews.end(), pView) != m_lstViews.end())
            pView->OnUpdate(pSender, nHint, pHint);
    }
}

// Stops at the first view that handles the command. The sender is left out, so a view passing a
// command on does not get it back.
bool CQMRDoc::RouteCmdToViews(CQMRView* pSender, int nId)
{
    const std::vector<CQMRView*> lstViews = m_lstViews;
    for (CQMRView* pView : lstViews) {
        if (pView != pSender && pView->OnCommand(nId))
            return true;
    }
    return false;
}

bool CQMRDoc::RouteUpdateToViews(CQMRView* pSender, int nId, wxUpdateUIEvent& event)
{
    for (CQMRView* pView : m_lstViews) {
        if (pView != pSender && pView->OnUpdateCommand(nId, event))
            return true;
    }
    return false;
}

bool CQMRDoc::OnCommand(int nId)
{
    switch (nId) {
    case ID_START_BATCH:
        OnStartBatch();
        return true;
    case ID_EDIT_DELETE:
        UpdateAllViews(nullptr, HINT_DELETE_SELECTED, nullptr);
        return true;
    case ID_KILL_PROGRESS:
        OnKillProgress();
        return true;
    case ID_FILE_SAVE:
        DoFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        DoFileSaveAs();
        return true;
    default:
        return OnEntryCommand(nId);
    }
}

bool CQMRDoc::OnUpdateCommand(int nId, wxUpdateUIEvent& event)
{
    switch (nId) {
    case ID_START_BATCH:
    case ID_EDIT_DELETE:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_ADD_FILE_TYPES:
    case ID_ADD_COPY:
    case ID_NEW_ENTRY:
    case ID_ADD_DEFAULT:
    case ID_ADD_ALL_TYPES_DEFAULT:
    case ID_ADD_SCRIPT:
        event.Enable(true);
        return true;
    default:
        return false;
    }
}

void CQMRDoc::OnStartBatch()
{
    // A second Start posted while a run is shown would nest a run inside the first one's modal loop.
    if (m_pProgressDlg != nullptr || !m_progressFactory)
        return;
    // The top-level window of the first view is preferred as parent; the frame is the fallback and
    // may be null as well.
    wxWindow* pParent = nullptr;
    if (!m_lstViews.empty() && m_lstViews.front()->GetViewWindow() != nullptr)
        pParent = wxGetTopLevelParent(m_lstViews.front()->GetViewWindow());
    if (pParent == nullptr)
        pParent = GetFrameWindow();
    m_pProgressDlg = m_progressFactory(pParent, *this);
    if (m_pProgressDlg == nullptr)
        return;
    // Blocks until the run's dialog ends. The pointer stays set during that time, which the check
    // at the top and OnKillProgress rely on.
    m_pProgressDlg->RunModal();
    m_pProgressDlg.reset();
}

void CQMRDoc::OnKillProgress()
{
    // Destroying the dialog while its modal loop or worker runs would pull the run from under them.
    if (m_pProgressDlg != nullptr && !m_pProgressDlg->IsBusy())
        m_pProgressDlg.reset();
}

bool CQMRDoc::OnNewDocument()
{
    m_batch.OnNewDocument();
    RefillEntryList();
    NotifyChanged();
    return true;
}

bool CQMRDoc::OnOpenDocument(const std::string& strPath, std::string& strError)
{
    const bool bOpened = m_batch.OnOpenDocument(strPath, strError);
    // A damaged file leaves the batch empty, so the list is refilled either way.
    RefillEntryList();
    NotifyChanged();
    return bOpened;
}

bool CQMRDoc::OnSaveDocument(const std::string& strPath, std::string& strError)
{
    const bool bSaved = m_batch.OnSaveDocument(strPath, strError);
    // Needed after a failure too, because the batch has already taken the new path.
    NotifyChanged();
    return bSaved;
}

bool CQMRDoc::DoFileNew()
{
    if (!SaveModified())
        return false;
    return OnNewDocument();
}

// False alone does not tell why: pbFailed becomes true when the file could not be opened or read,
// and stays false for an empty path or when the user backs out.
bool CQMRDoc::DoFileOpen(const std::string& strPath, bool* pbFailed)
{
    if (pbFailed != nullptr)
        *pbFailed = false;
    // The empty path is tested first, so it raises no question. Saving comes before opening
    // because opening replaces the entries.
    if (strPath.empty() || !SaveModified())
        return false;
    std::string strError;
    if (!OnOpenDocument(strPath, strError)) {
        if (pbFailed != nullptr)
            *pbFailed = true;
        Prompts().ShowFileError(GetFrameWindow(), ToDisplayText(strError));
        return false;
    }
    RememberRecentFile(strPath);
    return true;
}

void CQMRDoc::RememberRecentFile(const std::string& strPath)
{
    m_recentFiles.Add(strPath);
    if (m_context.m_pSettings != nullptr)
        m_recentFiles.Save(*m_context.m_pSettings);
    NotifyChanged();
}

// A batch without a path goes to Save As, which also enters the chosen file in the recent list;
// saving to a known path leaves that list alone.
bool CQMRDoc::DoFileSave()
{
    if (GetFilePath().empty())
        return DoFileSaveAs();
    std::string strError;
    if (!OnSaveDocument(GetFilePath(), strError)) {
        Prompts().ShowFileError(GetFrameWindow(), ToDisplayText(strError));
        return false;
    }
    return true;
}

bool CQMRDoc::DoFileSaveAs()
{
    std::string strPath;
    // A batch file never saved starts in the "Qmr File Folder", as Open does.
    std::string strStart = GetFilePath();
    if (strStart.empty())
        strStart = GetContext().GetSettings().GetQmrFilePath() + "/";
    if (!Prompts().ChooseSavePath(GetFrameWindow(), strStart, strPath) || strPath.empty())
        return false;
    const std::string strOldPath = GetFilePath();
    std::string strError;
    if (!OnSaveDocument(strPath, strError)) {
        // The file was not written: the document still belongs to its old path (the log name and
        // the title follow it).
        m_batch.m_strFilePath = strOldPath;
        NotifyChanged();
        Prompts().ShowFileError(GetFrameWindow(), ToDisplayText(strError));
        return false;
    }
    RememberRecentFile(strPath);
    return true;
}

// True means the caller may replace the batch. Choosing Save gives the result of the save, so a
// failed write or a cancelled picker also stops New or Open.
bool CQMRDoc::SaveModified()
{
    if (!IsModified())
        return true;
    switch (Prompts().AskSaveChanges(GetFrameWindow(), GetDisplayName())) {
    case IDocumentPrompts::EAnswer::SAVE:
        return DoFileSave();
    // Nothing is cleared here, so if the file then cannot be opened, the changes are still in the
    // batch.
    case IDocumentPrompts::EAnswer::DISCARD:
        return true;
    case IDocumentPrompts::EAnswer::CANCEL:
        break;
    }
    return false;
}

wxWindow* CQMRDoc::GetFrameWindow() const
{
    return m_pFrame != nullptr ? m_pFrame->GetFrameWindow() : nullptr;
}

void CQMRDoc::SetPrompts(IDocumentPrompts* pPrompts)
{
    m_pPrompts = pPrompts;
}

// The default is created at first use and kept; passing null to SetPrompts returns to it.
IDocumentPrompts& CQMRDoc::Prompts()
{
    if (m_pPrompts != nullptr)
        return *m_pPrompts;
    if (m_pDefaultPrompts == nullptr)
        m_pDefaultPrompts = std::make_unique<CDocumentPrompts>();
    return *m_pDefaultPrompts;
}

void CQMRDoc::NotifyChanged()
{
    if (m_onChanged)
        m_onChanged();
}

// Addresses the entry list directly, so other views are not told; without such a view nothing
// happens.
void CQMRDoc::RefillEntryList()
{
    if (CQMRView* pList = FindView(VIEW_ENTRY_LIST))
        pList->OnUpdate(nullptr, HINT_REFILL_ENTRIES, nullptr);
}
