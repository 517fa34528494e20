#include "runner/ui/CProgressDlg.h"

#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"

#include "settings/CAppContext.h"
#include "resources/CommandIds.h"
#include "resources/DisplayText.h"
#include "runner/CRunDriver.h"
#include "runner/RunMode.h"
#include "runner/RunSettings.h"
#include "runner/ui/ProgressDlgTemplate.h"
#include "resources/CDlgBuilder.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>

namespace {

// The value fields of the counters, in ERunCounter order.
constexpr int COUNTER_FIELDS[RUN_COUNTER_COUNT] = {
    IDC_COPY_COUNT, IDC_SYNC_COUNT, IDC_DELETE_COUNT, IDC_DIDNT_SYNC_COUNT, IDC_BACKUP_COUNT, IDC_ERROR_COUNT,
};


} // namespace

CProgressDlg::CProgressDlg(wxWindow* pParent, const CBatch& batch, CAppContext& context, CProgressDlgHost host)
    : wxDialog(pParent, IDD_PROGRESS, "Process Files")
    , m_batch(batch)
    , m_context(context)
    , m_host(std::move(host))
    , m_refreshTimer(this)
{
    BindHelpKey(this, help::IDD_PROCESS_FILES);
    CreateControls();
    SetEscapeId(CDlgBuilder::ToWindowId(IDC_CANCEL));   // Escape and the close box are the Cancel button

    m_display.SetBoxParent(this);
    m_display.SetClockInterval(m_host.m_nClockIntervalMs);
    m_display.SetPhaseListener([this](ERunPhase nPhase) { OnPhase(nPhase); });
    m_display.SetClockListener([this](const std::string& strText) { SetValueText(IDC_ELAPSED_TIME, strText); });

    Bind(wxEVT_INIT_DIALOG, &CProgressDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CProgressDlg::OnStart, this, IDC_START_BATCH);
    Bind(wxEVT_BUTTON, &CProgressDlg::OnStopCounting, this, IDC_STOP_COUNTING);
    Bind(wxEVT_BUTTON, &CProgressDlg::OnCancel, this, CDlgBuilder::ToWindowId(IDC_CANCEL));
    Bind(wxEVT_BUTTON, &CProgressDlg::OnViewLog, this, IDC_VIEW_LOG);
    Bind(wxEVT_TIMER, &CProgressDlg::OnRefreshTimer, this, m_refreshTimer.GetId());
}

CProgressDlg::~CProgressDlg()
{
    m_refreshTimer.Stop();
    // The driver stops and joins its worker before the run's state goes.
    m_pDriver.reset();
    m_display.StopClock();
}

void CProgressDlg::CreateControls()
{
    m_controls.Create(this, PROGRESS_DLG);
    for (const CDlgItem& item : PROGRESS_DLG_TEMPLATE) {
        if (item.m_nKind == EDlgItem::VALUE)
            m_mapValues[item.m_nId] = m_controls.Get<wxStaticText>(item.m_nId);
    }
    m_pProgress = m_controls.Get<wxGauge>(IDC_PROGRESS);
    m_pStart = m_controls.Get<wxButton>(IDC_START_BATCH);
    m_pStopCounting = m_controls.Get<wxButton>(IDC_STOP_COUNTING);
    m_pViewLog = m_controls.Get<wxButton>(IDC_VIEW_LOG);
    m_pCancel = m_controls.Get<wxButton>(IDC_CANCEL);
    m_pStopCounting->Disable();
    m_pViewLog->Disable();
    CentreOnParent();
}

wxStaticText* CProgressDlg::Value(int nId) const
{
    auto it = m_mapValues.find(nId);
    return it == m_mapValues.end() ? nullptr : it->second;
}

void CProgressDlg::SetValueText(int nId, const std::string& strText)
{
    if (wxStaticText* pValue = Value(nId))
        pValue->SetLabelText(ToDisplayText(strText));   // a path's "&" is no mnemonic
}

int CProgressDlg::RunModal()
{
    m_bInModalLoop = true;
    // CloseRun ends this loop while m_bInModalLoop is still true, so the commands it posts wait
    // for the flush below.
    const int nResult = ShowModal();
    m_bInModalLoop = false;
    FlushCommands();
    return nResult;
}

bool CProgressDlg::IsBusy() const
{
    // The second test covers a run whose dialog is not in RunModal: it is busy until the driver
    // has ended.
    return m_bInModalLoop || (m_pDriver != nullptr && !m_pDriver->IsEnded());
}

void CProgressDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    m_pStopCounting->Disable();
    // The run starts as soon as the dialog is on screen: a queued click on Start Batch File.
    CallAfter([this] {
        // This runs later from the event queue; by then the dialog may have been closed or the
        // button clicked by hand.
        if (m_bClosed || !m_pStart->IsEnabled())
            return;
        wxCommandEvent click(wxEVT_BUTTON, IDC_START_BATCH);
        click.SetEventObject(m_pStart);
        m_pStart->GetEventHandler()->ProcessEvent(click);
    });
}

void CProgressDlg::OnStart(wxCommandEvent&)
{
    if (m_bClosed || m_pDriver != nullptr)
        return;
    m_pStart->Disable();
    m_pStopCounting->Enable();
    m_pDriver = std::make_unique<CRunDriver>(m_batch, m_display,
                                             ReadRunOptions(m_context.GetSettings(), m_context.m_nRunSwitches,
                                                            m_context.m_nTimeTolerance, m_context.m_nThreads));
    m_display.SetStopFlag(&m_pDriver->GetFlags().m_bStop);
    m_refreshTimer.Start(REFRESH_INTERVAL_MS);
    if (!m_pDriver->Start()) {
        // The log cannot be created: after its message the program ends.
        m_bStartFailed = true;
        m_pStopCounting->Disable();
        m_display.Post([this] { EndAfterLogFailure(); });
        return;
    }
    m_pCancel->SetFocus();
}

void CProgressDlg::OnStopCounting(wxCommandEvent&)
{
    // Ends the counting only; processing still follows, with the total shown as "Unknown" until
    // the summary.
    if (m_pDriver != nullptr)
        m_pDriver->StopCounting();
    m_pStopCounting->Disable();
}

void CProgressDlg::OnCancel(wxCommandEvent&) { CancelOrOk(); }

void CProgressDlg::CancelOrOk()
{
    if (m_bClosed)
        return;
    // During a run this only asks the worker to stop; it winds up and the dialog stays open.
    if (m_pDriver == nullptr || m_pDriver->Cancel())
        CloseRun();
}

void CProgressDlg::OnViewLog(wxCommandEvent&)
{
    // A preview's log is its own, never the "Log File" of the last run.
    if (m_pDriver != nullptr && (m_context.m_nRunSwitches & RUN_SWITCH_PREVIEW) != 0)
        ViewLogFile(this, m_pDriver->GetLogPath(), m_host.m_fnStartLogViewer);
    else
        ViewRunLog(this, m_context.GetSettings(), m_host.m_fnStartLogViewer);
}

void CProgressDlg::OnRefreshTimer(wxTimerEvent&) { RefreshFields(false); }

void CProgressDlg::OnPhase(ERunPhase nPhase)
{
    if (m_bClosed)
        return;
    RefreshFields(true);
    switch (nPhase) {
    case ERunPhase::READY:
    case ERunPhase::COUNTING:
        break;
    case ERunPhase::PROCESSING:
        m_pStopCounting->Disable();
        break;
    case ERunPhase::FINISHED:
        m_pStopCounting->Disable();
        m_pViewLog->Enable();
        m_pCancel->SetLabel("OK");
        break;
    case ERunPhase::ENDED:
        m_refreshTimer.Stop();
        if (m_bStartFailed || m_pDriver == nullptr)
            break;
        if ((m_context.m_nRunSwitches & (RUN_SWITCH_I | RUN_SWITCH_VS)) != 0) {
            // An unattended run ends the program: the exit code, the OK button's close, then Exit.
            if (m_pDriver->GetExitCode() != 0)
                m_context.m_nExitCode = m_pDriver->GetExitCode();
            CancelOrOk();
            PostCommand(ID_APP_EXIT);
        }
        break;
    }
}

void CProgressDlg::EndAfterLogFailure()
{
    // Read first, because CloseRun destroys the driver that holds the code.
    if (m_pDriver != nullptr)
        m_context.m_nExitCode = m_pDriver->GetExitCode();
    CloseRun();
    PostCommand(ID_APP_EXIT);
}

void CProgressDlg::CloseRun()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    m_display.StopClock();
    m_refreshTimer.Stop();
    if (m_pDriver != nullptr) {
        const CRunDriver::CCloseResult result = m_pDriver->Close();   // joins the worker
        RefreshFields(true);
        if (result.m_bRefreshViews)
            PostCommand(ID_REFRESH);
        if (result.m_bEndProgram) {
            if (m_pDriver->GetExitCode() != 0)
                m_context.m_nExitCode = m_pDriver->GetExitCode();
            PostCommand(ID_APP_EXIT);
        }
        // Only now that its worker has ended may the run go.
        m_display.SetStopFlag(nullptr);
        m_pDriver.reset();
    }
    if (IsModal())
        EndModal(wxID_CANCEL);
    if (!m_bInModalLoop)
        FlushCommands();
}

void CProgressDlg::PostCommand(int nCommand)
{
    // Exit goes out once at most: at the end of an unattended run both CloseRun and OnPhase may
    // post it. Other commands are not filtered.
    if (nCommand == ID_APP_EXIT) {
        if (m_bExitPosted)
            return;
        m_bExitPosted = true;
    }
    m_lstCommands.push_back(nCommand);
    // Outside the modal loop (it has ended, or never ran) a command goes out at once.
    if (!m_bInModalLoop)
        FlushCommands();
}

void CProgressDlg::FlushCommands()
{
    // Posted only once the modal loop is over, so that the main window handles them (an Exit that
    // closes the frame) after the dialog's caller has returned, never inside the dialog's own loop.
    std::vector<int> lstCommands;
    // The list is emptied before the first command goes out, so a command posted by a handler
    // meanwhile lands in a fresh list and does not disturb this loop.
    lstCommands.swap(m_lstCommands);
    for (int nCommand : lstCommands) {
        if (m_host.m_fnPostCommand) {
            m_host.m_fnPostCommand(nCommand);
            continue;
        }
        wxWindow* pMain = GetParent() != nullptr ? wxGetTopLevelParent(GetParent()) : wxTheApp->GetTopWindow();
        // The event queue takes ownership of the event and handles it later, after the current
        // handler has returned. If no main window other than this dialog exists, the command is
        // dropped.
        if (pMain != nullptr && pMain != this)
            wxQueueEvent(pMain->GetEventHandler(), new wxCommandEvent(wxEVT_MENU, ToMenuId(nCommand)));
    }
}

void CProgressDlg::RefreshFields(bool bForce)
{
    // The serial tells whether anything changed since the last refresh, so an idle tick costs one
    // comparison and no copy.
    if (!bForce && m_display.GetSerial() == m_shown.m_nSerial)
        return;
    CProgressSnapshot now;
    m_display.GetSnapshot(now);

    // Only a text that differs from the one on screen is set, which leaves unchanged labels alone
    // on each tick.
    const auto showText = [this](int nId, const std::string& strOld, const std::string& strNew) {
        if (strOld != strNew)
            SetValueText(nId, strNew);
    };
    showText(IDC_CURRENT_FILE, m_shown.m_strCurrentFile, now.m_strCurrentFile);
    showText(IDC_DESTINATION_FILE, m_shown.m_strDestinationFile, now.m_strDestinationFile);
    showText(IDC_FILE_STATUS, m_shown.m_strFileStatus, now.m_strFileStatus);
    showText(IDC_TOTAL_COUNT, m_shown.m_strTotal, now.m_strTotal);
    if (now.m_qwFileSizeKB != m_shown.m_qwFileSizeKB)
        SetValueText(IDC_FILE_SIZE, std::to_string(now.m_qwFileSizeKB) + " KB");
    if (now.m_nFilesLeft != m_shown.m_nFilesLeft)
        SetValueText(IDC_FILES_LEFT, std::to_string(now.m_nFilesLeft));
    // The index is the ERunCounter value, so COUNTER_FIELDS must keep that order or counts appear
    // in the wrong fields.
    for (size_t i = 0; i < now.m_anCounters.size(); ++i) {
        if (now.m_anCounters[i] != m_shown.m_anCounters[i])
            SetValueText(COUNTER_FIELDS[i], std::to_string(now.m_anCounters[i]));
    }
    if (now.m_nProgressUpper != m_shown.m_nProgressUpper) {
        // The gauge takes an int, so larger ranges are divided down: 3000000000 / 2147483647 + 1
        // gives scale 2 and range 1500000000, while 500 gives scale 1 and stays 500. A range of 0
        // becomes 1.
        m_nGaugeScale = now.m_nProgressUpper / static_cast<uint32_t>(INT_MAX) + 1;
        m_pProgress->SetRange(std::max(1, static_cast<int>(now.m_nProgressUpper / m_nGaugeScale)));
        m_pProgress->SetValue(0);
        // The gauge now stands at 0, and the record must say so. Otherwise a position of 40 before
        // and after the range change would look unchanged below and the gauge would stay empty.
        m_shown.m_nProgressPos = 0;
    }
    // Positions use the range's scale: with scale 2, position 1000000000 is set as 500000000.
    if (now.m_nProgressPos != m_shown.m_nProgressPos)
        m_pProgress->SetValue(static_cast<int>(now.m_nProgressPos / m_nGaugeScale));
    // The snapshot, serial included, becomes the base for the next comparison; it is moved because
    // it is not used again.
    m_shown = std::move(now);
}
