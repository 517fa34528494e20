#pragma once
// The "Process Files" dialog (dialog 130): one run of a batch file. As soon as it is shown it clicks
// its own Start Batch File; the run goes on the worker of a CRunDriver, and the dialog shows the
// worker's raw state (CDialogDisplay) from a 25 Hz timer, changed fields only, and at every change
// of phase. Cancel asks a running worker to stop; OK closes. With "/VS" the dialog closes itself at
// the end of the run; "/VS" and "/VO" then end the program with exit code 1 after errors. The
// worker is always joined before the run is released.
// User-interface thread only; the worker reaches the dialog through the display alone.
#include "model/ui/IProgressDialog.h"
#include "runner/CProgressState.h"
#include "runner/ui/CDialogDisplay.h"
#include "runner/ui/CProgressDlgHost.h"
#include "resources/CDlgBuilder.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CBatch;
class CRunDriver;
class wxButton;
class wxGauge;
class wxStaticText;
struct CAppContext;

class CProgressDlg : public wxDialog, public IProgressDialog {
public:
    static constexpr int REFRESH_INTERVAL_MS = 40;   // 25 times a second

    // The batch and the context must outlive the dialog; the batch must not change while it runs.
    CProgressDlg(wxWindow* pParent, const CBatch& batch, CAppContext& context, CProgressDlgHost host = {});
    ~CProgressDlg() override;

    int RunModal() override;
    bool IsBusy() const override;

    // The display the run reports to (tests set its worker hook).
    CDialogDisplay& GetDisplay() { return m_display; }
    // The run's driver while a run is held; none before Start and after closing.
    const CRunDriver* GetDriver() const { return m_pDriver.get(); }

private:
    void CreateControls();
    wxStaticText* Value(int nId) const;
    void SetValueText(int nId, const std::string& strText);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnStart(wxCommandEvent& event);
    void OnStopCounting(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnViewLog(wxCommandEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);

    void OnPhase(ERunPhase nPhase);
    void RefreshFields(bool bForce);
    void CancelOrOk();
    void CloseRun();
    void EndAfterLogFailure();
    void PostCommand(int nCommand);
    void FlushCommands();

    const CBatch& m_batch;
    CAppContext& m_context;
    CProgressDlgHost m_host;
    CDialogDisplay m_display;
    std::unique_ptr<CRunDriver> m_pDriver;
    wxTimer m_refreshTimer;

    CDlgBuilder m_controls;
    std::map<int, wxStaticText*> m_mapValues;
    wxGauge* m_pProgress = nullptr;
    wxButton* m_pStart = nullptr;
    wxButton* m_pStopCounting = nullptr;
    wxButton* m_pViewLog = nullptr;
    wxButton* m_pCancel = nullptr;

    CProgressSnapshot m_shown;        // what the controls show now
    uint32_t m_nGaugeScale = 1;       // wxGauge's range is an int: counts above INT_MAX are scaled down
    std::vector<int> m_lstCommands;   // posted once the modal loop has ended
    bool m_bInModalLoop = false;      // RunModal's ShowModal is on the stack (EndModal may have been called)
    bool m_bStartFailed = false;
    bool m_bClosed = false;
    bool m_bExitPosted = false;
};
