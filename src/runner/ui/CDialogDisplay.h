#pragma once
// The progress display of the "Process Files" dialog: the raw field state of CProgressState, the
// elapsed-time clock (a one-second wxTimer, stopped while an error question is on screen), and the
// run's message boxes and questions, shown owned by the dialog, one at a time.
//
// Threads: field calls, ShowMessage, AskYesNo and the clock's pause and resume come from the worker
// (StartClock and Start's field calls from the user-interface thread). Nothing here touches a widget
// off the user-interface thread: the worker's requests reach it through CallAfter on this handler,
// in order, and a phase change is handed on only after every box posted before it has been closed,
// as if the worker had waited for each box.
#include "runner/CProgressState.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>

class wxWindow;

class CDialogDisplay : public wxEvtHandler, public CProgressState {
public:
    static constexpr int CLOCK_TIMER_ID = 106;
    static constexpr int CLOCK_INTERVAL_MS = 1000;

    CDialogDisplay();
    ~CDialogDisplay() override;
    CDialogDisplay(const CDialogDisplay&) = delete;
    CDialogDisplay& operator=(const CDialogDisplay&) = delete;

    // Set-up on the user-interface thread, before the run starts.
    void SetBoxParent(wxWindow* pParent) { m_pBoxParent = pParent; }
    // Called on the user-interface thread for every phase the worker enters, in order.
    void SetPhaseListener(std::function<void(ERunPhase)> fnListener) { m_fnPhaseListener = std::move(fnListener); }
    // Called on the user-interface thread after each tick of the clock, with its new text.
    void SetClockListener(std::function<void(const std::string&)> fnListener) { m_fnClockListener = std::move(fnListener); }
    // The run's stop flag: the clock stops on the first tick that finds it set. Must outlive the clock.
    void SetStopFlag(const std::atomic<bool>* pStop) { m_pStop = pStop; }
    // The clock's period (1000 ms; tests shorten it so that they need not wait seconds).
    void SetClockInterval(int nMilliseconds) { m_nClockIntervalMs = nMilliseconds; }
    // For tests: called after every field change on the thread that made it (the worker, mostly).
    void SetWorkerHook(std::function<void(EProgressField)> fnHook) { m_fnWorkerHook = std::move(fnHook); }

    // The clock. StartClock runs on the user-interface thread; pause and resume on any thread.
    void StartClock() override;
    void PauseClock() override;
    void ResumeClock() override;
    std::string GetElapsedText() const override;
    // User-interface thread: stops the clock for good (the dialog closes).
    void StopClock();
    // User-interface thread: the clock's timer is running.
    bool IsClockTicking() const { return m_clockTimer.IsRunning(); }
    bool IsClockPaused() const { return m_bClockPaused.load(); }

    // Any thread; returns at once. The box comes up on the user-interface thread.
    void ShowMessage(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon) override;
    // Runs on the worker: the question is asked on the user-interface thread while this waits;
    // false (No) as soon as `bStop` is set, so a stopping run never hangs on an unanswered box.
    bool AskYesNo(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon,
                  const std::atomic<bool>& bStop) override;

    // Any thread: runs the action on the user-interface thread after every box posted before it.
    void Post(std::function<void()> fnAction);

protected:
    // On the thread that changed the field: a phase change is posted; nothing else costs a thing.
    void OnFieldChanged(EProgressField nField) override;

private:
    struct CQuestion {
        std::promise<bool> m_answer;
        std::atomic<bool> m_bAbandoned{false};   // the worker stopped waiting
    };
    struct CItem {
        enum class EKind : uint8_t { MESSAGE, QUESTION, ACTION } m_nKind = EKind::ACTION;
        std::string m_strText;
        std::string m_strCaption;
        EMessageIcon m_nIcon = EMessageIcon::NONE;
        std::shared_ptr<CQuestion> m_pQuestion;
        std::function<void()> m_fnAction;
    };

    void Enqueue(CItem item);
    void RunQueue();              // user-interface thread
    int ShowBox(const CItem& item, long nButtons);
    void SyncClockTimer();        // user-interface thread: the timer runs exactly when the clock should
    void OnClockTimer(wxTimerEvent& event);

    wxWindow* m_pBoxParent = nullptr;
    std::function<void(ERunPhase)> m_fnPhaseListener;
    std::function<void(const std::string&)> m_fnClockListener;
    std::function<void(EProgressField)> m_fnWorkerHook;
    const std::atomic<bool>* m_pStop = nullptr;
    int m_nClockIntervalMs = CLOCK_INTERVAL_MS;

    std::mutex m_queueMutex;      // guards m_queue
    std::deque<CItem> m_queue;
    bool m_bRunningQueue = false; // user-interface thread: RunQueue is on the stack (a box is open)

    wxTimer m_clockTimer;
    std::atomic<uint32_t> m_nElapsedSeconds{0};
    std::atomic<bool> m_bClockStarted{false};
    std::atomic<bool> m_bClockPaused{false};
    std::atomic<bool> m_bClockStopped{false};
};
