#pragma once
// The open batch file in the window program: the core CBatch with the document's commands, the
// views' broadcast and lookup, the file commands with the save prompt, and the 8 recent files.
// One document lives from start-up to the end; New and Open reuse it. User-interface thread only;
// a run's worker reads the batch while the modal progress dialog keeps every command away.
#include "model/CRecentFileList.h"
#include "model/CBatch.h"
#include "model/ui/IProgressDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQMRView;
class IBrowserState;
class ISetupRuns;
class IDocumentPrompts;
class IViewFrame;
class wxString;
class wxUpdateUIEvent;
class wxWindow;
struct CAppContext;

class CQMRDoc {
public:
    // The context must outlive the document. Prompts default to the real boxes.
    explicit CQMRDoc(CAppContext& context);
    CQMRDoc(const CQMRDoc&) = delete;
    CQMRDoc& operator=(const CQMRDoc&) = delete;
    virtual ~CQMRDoc();

    CBatch& GetBatch() { return m_batch; }
    const CBatch& GetBatch() const { return m_batch; }
    CAppContext& GetContext() const { return m_context; }

    int GetEntryCount() const { return m_batch.GetEntryCount(); }
    CDirCopy& GetEntry(int nIndex) { return m_batch.GetEntry(nIndex); }
    // Opens the setup dialog of the entry at a row index (two entries of a file may share an
    // identifier) and replaces the entry in place after OK.
    virtual void EditEntryAt(int nIndex);

    const std::string& GetFilePath() const { return m_batch.m_strFilePath; }
    bool IsModified() const { return m_batch.IsModified(); }
    void SetModifiedFlag(bool bModified = true) { m_batch.SetModifiedFlag(bModified); }
    // The name for the save prompt: the file's name, or "Untitled".
    wxString GetDisplayName() const;

    // Views: the frame adds its panes in creation order (file list, drive tree, entry list).
    void AddView(CQMRView* pView);
    void RemoveView(CQMRView* pView);
    const std::vector<CQMRView*>& GetViews() const { return m_lstViews; }
    // The first view of that kind (VIEW_FILE_LIST, VIEW_DRIVE_TREE, VIEW_ENTRY_LIST), or none.
    CQMRView* FindView(int nKind) const;
    // Tells every view except the sender.
    void UpdateAllViews(CQMRView* pSender, int nHint = 0, void* pHint = nullptr);
    // Offers a command to every view except the sender, in view order, up to the first that takes it.
    virtual bool RouteCmdToViews(CQMRView* pSender, int nId);
    virtual bool RouteUpdateToViews(CQMRView* pSender, int nId, wxUpdateUIEvent& event);

    // The document's own commands: Start Batch File, Delete, Kill Progress, Save, Save As.
    virtual bool OnCommand(int nId);
    virtual bool OnUpdateCommand(int nId, wxUpdateUIEvent& event);

    // Life cycle without questions (the platform's steps). Open and Save report failure in
    // strError (one line naming the file); the entry list is refilled after New and Open.
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& strPath, std::string& strError);
    bool OnSaveDocument(const std::string& strPath, std::string& strError);

    // The file commands as the user gives them: the save prompt first where the batch would be
    // emptied, errors in a box, the recent list kept. False when cancelled or failed.
    bool DoFileNew();
    // pbFailed (may be none) tells a file that could not be opened from a cancelled question.
    bool DoFileOpen(const std::string& strPath, bool* pbFailed = nullptr);
    bool DoFileSave();
    bool DoFileSaveAs();
    // The save prompt of a modified batch file (before New, Open, Exit): false means stay.
    bool SaveModified();

    CRecentFileList& GetRecentFiles() { return m_recentFiles; }

    // The frame that shows the views (parent of dialogs, minimised state).
    void SetFrame(IViewFrame* pFrame) { m_pFrame = pFrame; }
    IViewFrame* GetFrame() const { return m_pFrame; }
    wxWindow* GetFrameWindow() const;

    // Not owned; none restores the real boxes.
    void SetPrompts(IDocumentPrompts* pPrompts);
    // Makes the "Process Files" dialog for Start Batch File. Until the runner's dialog is built the
    // program installs none, and Start does nothing.
    void SetProgressDialogFactory(ProgressDialogFactory factory) { m_progressFactory = std::move(factory); }
    // The three setup dialogs the entry commands run (file types, copy, script); the document owns
    // them, so they keep their contents between uses. Until one is installed the commands do nothing.
    void SetSetupRuns(std::unique_ptr<ISetupRuns> pRuns);
    // What the entry commands and dialogs read of the browser panes (the drive tree gives its own
    // once it is in the document); not owned. None: the commands read no paths, names or modes.
    void SetBrowserState(IBrowserState* pBrowser) { m_pBrowser = pBrowser; }
    IBrowserState* GetBrowserState() const;
    // The dialog while a run is shown; none otherwise.
    IProgressDialog* GetProgressDialog() const { return m_pProgressDlg.get(); }

    // Called after anything that changes the title (path) or the recent list.
    void SetChangeListener(std::function<void()> listener) { m_onChanged = std::move(listener); }
    void NotifyChanged();

private:
    void OnStartBatch();
    void OnKillProgress();
    void RefillEntryList();
    // 32772, 32778, 32779 and 145.
    bool OnEntryCommand(int nId);
    // Puts a file opened or saved under a new name at the top of the recent files, stored at once.
    void RememberRecentFile(const std::string& strPath);
    IDocumentPrompts& Prompts();

    CAppContext& m_context;
    CBatch m_batch;
    std::vector<CQMRView*> m_lstViews;          // not owned; in creation order
    std::unique_ptr<IProgressDialog> m_pProgressDlg;
    ProgressDialogFactory m_progressFactory;
    CRecentFileList m_recentFiles;
    IViewFrame* m_pFrame = nullptr;
    IDocumentPrompts* m_pPrompts = nullptr;
    std::unique_ptr<IDocumentPrompts> m_pDefaultPrompts;
    std::function<void()> m_onChanged;
    std::unique_ptr<ISetupRuns> m_pSetupRuns;
    IBrowserState* m_pBrowser = nullptr;
};
