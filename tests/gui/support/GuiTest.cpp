/*
 * Answers modal dialogs without a user and turns the event loop by hand. Both hooks step in at
 * Enter, where any result but wxID_NONE replaces showing the dialog. The pump functions let queued
 * calls, timers and deferred deletions happen while a test waits.
 */
#include "GuiTest.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <thread>

CStrictModalHook::CStrictModalHook(const char* pszFile, int nLine, const char* pszFunc)
    : wxTestingModalHook(pszFile, nLine, pszFunc)
    , m_pszFile(pszFile)
    , m_nLine(nLine)
{
}

int CStrictModalHook::Enter(wxDialog* pDialog)
{
    const int nResult = wxTestingModalHook::Enter(pDialog);
    // The base has reported the surprise; never let the real dialog come up.
    return nResult == wxID_NONE ? wxID_CANCEL : nResult;
}

void CStrictModalHook::ReportFailure(const wxString& strMessage)
{
    // Without a caller's file the failure is reported at this line, so file and line always belong
    // together.
    ADD_FAILURE_AT(m_pszFile != nullptr ? m_pszFile : __FILE__, m_pszFile != nullptr ? m_nLine : __LINE__)
        << strMessage.utf8_string();
}

CLastingModalHook::CLastingModalHook()
{
    Register();
}

CLastingModalHook::~CLastingModalHook()
{
    Unregister();
}

int CLastingModalHook::Enter(wxDialog* pDialog)
{
    ++m_nShown;
    if (m_lstHandlers.empty()) {
        ADD_FAILURE() << "Unexpected dialog \"" << pDialog->GetTitle().utf8_string() << "\"";
        return wxID_CANCEL;
    }
    // Take the handler off the queue before running it: if it raises another dialog, the nested
    // Enter must get the next one.
    Handler handler = std::move(m_lstHandlers.front());
    m_lstHandlers.pop_front();
    const int nResult = handler(pDialog);
    return nResult == wxID_NONE ? wxID_CANCEL : nResult;
}

void CLastingModalHook::Exit(wxDialog*)
{
}

void PumpEvents(std::chrono::milliseconds duration)
{
    const auto deadline = std::chrono::steady_clock::now() + duration;
    // The body runs at least once, so a zero duration still makes one full pass.
    do {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxTheApp->ProcessIdle();
        if (std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < deadline);
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        // One last look at the deadline, in case the condition came true since the loop tested it.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        PumpEvents(std::chrono::milliseconds(10));
    }
    return true;
}

void DestroyTopLevel(wxWindow* pWindow)
{
    if (pWindow == nullptr)
        return;
    // Destroy on a top-level window just queues the deletion; the idle pass in PumpEvents carries
    // it out.
    pWindow->Destroy();
    PumpEvents();
}
