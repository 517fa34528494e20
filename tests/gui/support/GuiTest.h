#pragma once
// Shared pieces of the window tests: the strict modal hook (an unexpected dialog fails the test and
// is answered Cancel instead of being shown), a hook that lives for a whole test for dialogs raised
// later (CallAfter, a worker's question), and event pumping. The test main (GuiTestMain.cpp) starts
// wx once, installs an assertion handler that fails the test, and runs every test inside the main
// loop, so timers, CallAfter and nested modal loops behave as in the program.
#define wxTEST_DIALOG_HOOK_CLASS CStrictModalHook
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

// The hook of wxTEST_DIALOG: expectations as wx's, but a dialog that nobody expected fails the test
// and gets wxID_CANCEL (the base would report it and then show it, which hangs a headless run).
class CStrictModalHook : public wxTestingModalHook {
public:
    CStrictModalHook(const char* pszFile = nullptr, int nLine = 0, const char* pszFunc = nullptr);

protected:
    int Enter(wxDialog* pDialog) override;
    void ReportFailure(const wxString& strMessage) override;

private:
    const char* m_pszFile;
    int m_nLine;
};

// Answers every modal dialog shown while it lives, in order, with the handlers given; a dialog with
// no handler left fails the test and is cancelled. For dialogs shown after the code under test
// returned (CallAfter, a question asked for a worker).
class CLastingModalHook : public wxModalDialogHook {
public:
    using Handler = std::function<int(wxDialog*)>;

    CLastingModalHook();
    ~CLastingModalHook() override;

    void Expect(Handler handler) { m_lstHandlers.push_back(std::move(handler)); }
    int GetShownCount() const { return m_nShown; }
    bool AllMet() const { return m_lstHandlers.empty(); }

protected:
    int Enter(wxDialog* pDialog) override;
    void Exit(wxDialog* pDialog) override;

private:
    std::deque<Handler> m_lstHandlers;
    int m_nShown = 0;
};

// Runs the event loop for a while (pending events, idle handlers, timers).
void PumpEvents(std::chrono::milliseconds duration = std::chrono::milliseconds(0));

// Pumps events until the condition holds or the time is up; returns the condition's last value.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Destroys a top-level window and lets wx delete it (pending deletions happen at idle time).
void DestroyTopLevel(wxWindow* pWindow);
