#include "resources/CDlgBuilder.h"
#include "RunDialogTest.h"

#include "runner/ui/ProgressDlgTemplate.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

int CRunDialogHook::Enter(wxDialog* pDialog)
{
    // wxID_NONE tells wx to show the dialog for real. Returning here, ahead of the base, also
    // keeps the progress dialog from using up a handler meant for a box.
    if (dynamic_cast<CProgressDlg*>(pDialog) != nullptr)
        return wxID_NONE;
    return CLastingModalHook::Enter(pDialog);
}

void CWorkerGate::Hold()
{
    std::unique_lock lock(m_mutex);
    m_bHeld = true;
    m_cv.notify_all();
    // Waiting gives up the mutex, so IsHeld and Release can get in from the other thread. Nothing
    // sets m_bReleased back, so once released, the gate lets later Hold calls straight through.
    m_cv.wait_for(lock, std::chrono::seconds(10), [this] { return m_bReleased; });
    m_bHeld = false;
}

bool CWorkerGate::IsHeld() const
{
    std::lock_guard lock(m_mutex);
    return m_bHeld;
}

void CWorkerGate::Release()
{
    std::lock_guard lock(m_mutex);
    m_bReleased = true;
    m_cv.notify_all();
}

CDialogScript::CDialogScript(CProgressDlg& dlg, std::chrono::milliseconds timeout)
    : m_dlg(dlg)
    , m_timeout(timeout)
{
    m_stepStarted = std::chrono::steady_clock::now();
    // Ticks every 10 ms. Ticks before the first Then are harmless, because an empty script counts
    // as done.
    Start(10);
}

CDialogScript::~CDialogScript() { Stop(); }

CDialogScript& CDialogScript::Then(std::string strWhat, std::function<bool()> fnCondition,
                                   std::function<void()> fnAction)
{
    m_lstSteps.push_back({std::move(strWhat), std::move(fnCondition), std::move(fnAction)});
    return *this;
}

void CDialogScript::Notify()
{
    if (m_bFailed || IsDone())
        return;
    CStep& step = m_lstSteps[m_nNext];
    if (step.m_fnCondition()) {
        // Advance before acting: an action that opens a nested event loop lets the timer call
        // Notify again, which must find the next step and not repeat this one.
        ++m_nNext;
        m_stepStarted = std::chrono::steady_clock::now();
        if (step.m_fnAction)
            step.m_fnAction();
        return;
    }
    // The condition was tried first, so a step that comes true late still passes. The limit
    // applies to each step, not to the whole script.
    if (std::chrono::steady_clock::now() - m_stepStarted < m_timeout)
        return;
    m_bFailed = true;
    ADD_FAILURE() << "the dialog never reached: " << step.m_strWhat;
    // Free the worker before ending the dialog, or it would stay blocked in Hold until the gate's
    // own time limit.
    for (CWorkerGate* pGate : m_lstGates)
        pGate->Release();
    if (m_dlg.IsModal())
        m_dlg.EndModal(wxID_ABORT);
}

RunDialogTest::RunDialogTest()
{
    std::string strError;
    const std::string strMachine =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex\\1.00]\n"
        "\"Install Path\"=\"" + P("logs") + "\"\n";
    if (!m_machine.LoadText(strMachine, strError))
        ADD_FAILURE() << strError;
    MakeFolder(P("logs"));
    m_context.m_pSettings = &m_settings;
    m_batch.m_strFilePath = P("job.qmr");
}

RunDialogTest::~RunDialogTest()
{
    // Delete the dialog while the batch, settings and hook still exist, then pump so that late
    // boxes still reach the hook before AllMet is checked.
    m_pOwnedDlg.reset();
    PumpEvents();
    EXPECT_TRUE(m_hook.AllMet()) << "a box the test waited for never came";
}

void RunDialogTest::AddCopyEntry(const std::string& strSource, const std::string& strDest,
                                 std::vector<std::string> lstTypes)
{
    auto pEntry = std::make_unique<CDirCopy>(strSource, strDest, EF_NO_ATTRIBUTES, 0, m_batch.NextEntryId());
    pEntry->m_lstProcess = std::move(lstTypes);
    m_batch.AppendEntry(std::move(pEntry));
}

void RunDialogTest::AddScriptEntry(const std::string& strName, const std::string& strBody)
{
    WriteFile(P(strName), strBody);
    m_batch.AppendEntry(std::make_unique<CDirCopy>(P(strName), "", EF_DOS_BATCH, 1, m_batch.NextEntryId()));
}

void RunDialogTest::SetOptFlags(uint32_t dwFlags)
{
    m_settings.WriteProfileInt("Options", "OptFlags", static_cast<int>(dwFlags));
}

CProgressDlg& RunDialogTest::MakeDialog(wxWindow* pParent, bool bRecordPosts)
{
    CProgressDlgHost host;
    if (bRecordPosts) {
        // m_pDlg is read when a command is posted, not when the lambda is made; it is set once the
        // constructor below has returned.
        host.m_fnPostCommand = [this](int nCommand) {
            // Never from inside the dialog's own loop: an Exit there would close the frame under it.
            EXPECT_FALSE(m_pDlg->IsBusy()) << "command " << nCommand << " posted while the dialog runs";
            m_lstPosted.push_back(nCommand);
        };
    }
    host.m_fnStartLogViewer = [this](const std::string& strPath) {
        m_lstViewed.push_back(strPath);
        return m_strViewerMessage;
    };
    host.m_nClockIntervalMs = 50;
    m_pOwnedDlg = std::make_unique<CProgressDlg>(pParent, m_batch, m_context, host);
    m_pDlg = m_pOwnedDlg.get();
    return *m_pDlg;
}

void RunDialogTest::DeleteDialog()
{
    m_pOwnedDlg.reset();
    m_pDlg = nullptr;
}

void RunDialogTest::ExpectBox(int nResult, std::function<void(const CSeenBox&)> fnCheck)
{
    // fnCheck is captured by copy because the handler runs long after ExpectBox has returned.
    m_hook.Expect([this, nResult, fnCheck](wxDialog* pDialog) {
        CSeenBox box;
        box.m_strCaption = pDialog->GetTitle().utf8_string();
        if (auto* pMessage = dynamic_cast<wxMessageDialog*>(pDialog)) {
            box.m_strText = pMessage->GetMessage().utf8_string();
            box.m_nStyle = pMessage->GetMessageDialogStyle();
        } else {
            ADD_FAILURE() << "not a message box: " << box.m_strCaption;
        }
        m_lstBoxes.push_back(box);
        if (fnCheck)
            fnCheck(box);
        return nResult;
    });
}

std::string RunDialogTest::Text(int nId) const
{
    wxWindow* pWindow = m_pDlg->FindWindow(CDlgBuilder::ToWindowId(nId));
    if (pWindow == nullptr)
        return "<no control " + std::to_string(nId) + ">";
    if (auto* pText = dynamic_cast<wxStaticText*>(pWindow))
        return pText->GetLabelText().utf8_string();
    return pWindow->GetLabel().utf8_string();
}

bool RunDialogTest::IsEnabled(int nId) const
{
    wxWindow* pWindow = m_pDlg->FindWindow(CDlgBuilder::ToWindowId(nId));
    return pWindow != nullptr && pWindow->IsEnabled();
}

void RunDialogTest::Click(int nId)
{
    auto* pButton = dynamic_cast<wxButton*>(m_pDlg->FindWindow(CDlgBuilder::ToWindowId(nId)));
    ASSERT_NE(pButton, nullptr) << nId;
    wxCommandEvent click(wxEVT_BUTTON, pButton->GetId());
    click.SetEventObject(pButton);
    pButton->GetEventHandler()->ProcessEvent(click);
}
