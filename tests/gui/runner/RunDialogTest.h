#pragma once
// What the "Process Files" dialog tests share: a scratch folder (the file helpers are the shared
// ones), settings over memory hives with an installation key, a modal hook that lets the dialog
// itself run and answers the boxes it raises in order (any other box fails the test), a gate that
// holds the worker at a chosen field change, and a script of steps played inside the dialog's
// modal loop.
#include "CTestFolder.h"
#include "GuiTest.h"
#include "TestFiles.h"

#include "settings/CSettings.h"
#include "settings/CAppContext.h"
#include "model/CBatch.h"
#include "platform/CMemoryHive.h"
#include "runner/ui/CProgressDlg.h"

#include <wx/timer.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Passes the progress dialog through (it runs for real) and answers every other box with the next
// handler; a box with no handler left fails the test and is cancelled.
class CRunDialogHook : public CLastingModalHook {
protected:
    int Enter(wxDialog* pDialog) override;
};

// Holds the worker at one field change until the test lets it go (ten seconds at most).
class CWorkerGate {
public:
    // Runs on the worker.
    void Hold();
    bool IsHeld() const;
    void Release();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bHeld = false;
    bool m_bReleased = false;
};

// Steps played by a timer in whatever event loop runs (the dialog's modal loop): each waits for its
// condition, then acts. A step that waits too long fails the test and ends the dialog.
class CDialogScript : public wxTimer {
public:
    explicit CDialogScript(CProgressDlg& dlg, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    ~CDialogScript() override;

    CDialogScript& Then(std::string strWhat, std::function<bool()> fnCondition, std::function<void()> fnAction = {});
    // Also let go of these gates when the script gives up.
    void ReleaseOnFailure(CWorkerGate& gate) { m_lstGates.push_back(&gate); }
    bool IsDone() const { return m_nNext >= m_lstSteps.size(); }
    bool HasFailed() const { return m_bFailed; }
    void Notify() override;

private:
    struct CStep {
        std::string m_strWhat;
        std::function<bool()> m_fnCondition;
        std::function<void()> m_fnAction;
    };
    CProgressDlg& m_dlg;
    std::chrono::milliseconds m_timeout;
    std::vector<CStep> m_lstSteps;
    std::vector<CWorkerGate*> m_lstGates;
    size_t m_nNext = 0;
    std::chrono::steady_clock::time_point m_stepStarted;
    bool m_bFailed = false;
};

// A message box as the hook saw it.
struct CSeenBox {
    std::string m_strText;
    std::string m_strCaption;
    long m_nStyle = 0;
};

class RunDialogTest : public ::testing::Test {
protected:
    RunDialogTest();
    ~RunDialogTest() override;

    // Appends an entry that copies the patterns of a folder into another.
    void AddCopyEntry(const std::string& strSource, const std::string& strDest, std::vector<std::string> lstTypes);
    // Appends a shell script entry with this body.
    void AddScriptEntry(const std::string& strName, const std::string& strBody);
    void SetOptFlags(uint32_t dwFlags);

    // The dialog for the batch (a 50 ms clock, posted commands and View Log recorded). With a parent
    // and bRecordPosts false, commands take the program's way: queued to the parent frame.
    CProgressDlg& MakeDialog(wxWindow* pParent = nullptr, bool bRecordPosts = true);
    // Deletes the dialog, as the document does once RunModal has returned (before its parent goes).
    void DeleteDialog();
    // The hook answers the next box with this result, after recording it and running `fnCheck`.
    void ExpectBox(int nResult, std::function<void(const CSeenBox&)> fnCheck = {});

    // The text the dialog shows in a control.
    std::string Text(int nId) const;
    bool IsEnabled(int nId) const;
    // Sends a click to a button of the dialog, as the mouse would.
    void Click(int nId);

    std::string P(const std::string& strName) const { return m_dir / strName; }
    std::string LogPath() const { return m_dir / "logs/job.log"; }

    CTestFolder m_dir;
    CMemoryHive m_user{"HKEY_CURRENT_USER"};
    CMemoryHive m_machine{"HKEY_LOCAL_MACHINE"};
    CSettings m_settings{m_user, m_machine, nullptr};
    CAppContext m_context;
    CBatch m_batch;
    CRunDialogHook m_hook;
    std::vector<CSeenBox> m_lstBoxes;
    std::vector<int> m_lstPosted;          // commands the dialog posted to the main window
    std::vector<std::string> m_lstViewed;  // paths View Log opened
    std::string m_strViewerMessage;        // what the editor's start reports
    CProgressDlg* m_pDlg = nullptr;

private:
    std::unique_ptr<CProgressDlg> m_pOwnedDlg;
};
