#include "runner/ui/CDialogDisplay.h"

#include "resources/DisplayText.h"
#include "runner/CRunClock.h"

#include <wx/msgdlg.h>
#include <wx/thread.h>

#include <chrono>

namespace {

// Message texts carry the system's CR LF line ends; a label wants LF alone.
wxString BoxText(const std::string& strText)
{
    std::string strLines;
    strLines.reserve(strText.size());
    for (char ch : strText) {
        if (ch != '\r')
            strLines += ch;
    }
    return ToDisplayText(strLines);
}

long IconStyle(EMessageIcon nIcon)
{
    switch (nIcon) {
    case EMessageIcon::STOP:
        return wxICON_ERROR;
    case EMessageIcon::WARNING:
        return wxICON_WARNING;
    case EMessageIcon::INFORMATION:
        return wxICON_INFORMATION;
    case EMessageIcon::NONE:
        break;
    }
    return wxICON_NONE;
}

} // namespace

CDialogDisplay::CDialogDisplay()
    : m_clockTimer(this, CLOCK_TIMER_ID)
{
    Bind(wxEVT_TIMER, &CDialogDisplay::OnClockTimer, this, CLOCK_TIMER_ID);
}

CDialogDisplay::~CDialogDisplay()
{
    m_clockTimer.Stop();
    // A question still queued has no one to answer it; its worker has been joined by now.
    std::lock_guard lock(m_queueMutex);
    for (CItem& item : m_queue) {
        if (item.m_pQuestion)
            item.m_pQuestion->m_bAbandoned = true;
    }
}

void CDialogDisplay::OnFieldChanged(EProgressField nField)
{
    if (nField == EProgressField::PHASE) {
        const ERunPhase nPhase = GetPhase();
        Post([this, nPhase] {
            if (m_fnPhaseListener)
                m_fnPhaseListener(nPhase);
        });
    }
    if (m_fnWorkerHook)
        m_fnWorkerHook(nField);
}

void CDialogDisplay::StartClock()
{
    m_nElapsedSeconds = 0;
    m_bClockPaused = false;
    m_bClockStopped = false;
    m_bClockStarted = true;
    if (wxThread::IsMain())
        SyncClockTimer();
    else
        CallAfter(&CDialogDisplay::SyncClockTimer);
}

void CDialogDisplay::PauseClock()
{
    // The flag holds the clock at once; the timer itself can only be stopped on its own thread.
    m_bClockPaused = true;
    if (wxThread::IsMain())
        SyncClockTimer();
    else
        CallAfter(&CDialogDisplay::SyncClockTimer);
}

void CDialogDisplay::ResumeClock()
{
    m_bClockPaused = false;
    if (wxThread::IsMain())
        SyncClockTimer();
    else
        CallAfter(&CDialogDisplay::SyncClockTimer);
}

void CDialogDisplay::StopClock()
{
    m_bClockStopped = true;
    SyncClockTimer();
}

std::string CDialogDisplay::GetElapsedText() const
{
    return CRunClock::FormatElapsed(m_nElapsedSeconds.load());
}

void CDialogDisplay::SyncClockTimer()
{
    const bool bRun = m_bClockStarted && !m_bClockStopped && !m_bClockPaused;
    if (bRun && !m_clockTimer.IsRunning())
        m_clockTimer.Start(m_nClockIntervalMs);   // a resumed clock starts a full period afresh
    else if (!bRun && m_clockTimer.IsRunning())
        m_clockTimer.Stop();
}

void CDialogDisplay::OnClockTimer(wxTimerEvent&)
{
    // A tick that arrives between a pause and the timer's stop does not count.
    if (!m_bClockPaused && !m_bClockStopped) {
        m_nElapsedSeconds.fetch_add(1);
        if (m_fnClockListener)
            m_fnClockListener(GetElapsedText());
    }
    // The clock stops on the first tick after the run's stop.
    if (m_pStop != nullptr && m_pStop->load()) {
        m_bClockStopped = true;
        SyncClockTimer();
    }
}

void CDialogDisplay::ShowMessage(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon)
{
    CItem item;
    item.m_nKind = CItem::EKind::MESSAGE;
    item.m_strText = strText;
    item.m_strCaption = strCaption;
    item.m_nIcon = nIcon;
    Enqueue(std::move(item));
}

bool CDialogDisplay::AskYesNo(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon,
                              const std::atomic<bool>& bStop)
{
    CItem item;
    item.m_nKind = CItem::EKind::QUESTION;
    item.m_strText = strText;
    item.m_strCaption = strCaption;
    item.m_nIcon = nIcon;
    if (wxThread::IsMain()) {
        // Nobody asks from this thread; were it done, waiting here would wait for ourselves.
        return ShowBox(item, wxYES_NO) == wxID_YES;
    }
    auto pQuestion = std::make_shared<CQuestion>();
    std::future<bool> answer = pQuestion->m_answer.get_future();
    item.m_pQuestion = pQuestion;
    Enqueue(std::move(item));
    while (answer.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (bStop.load()) {
            pQuestion->m_bAbandoned = true;
            return false;
        }
    }
    return answer.get();
}

void CDialogDisplay::Post(std::function<void()> fnAction)
{
    CItem item;
    item.m_nKind = CItem::EKind::ACTION;
    item.m_fnAction = std::move(fnAction);
    Enqueue(std::move(item));
}

void CDialogDisplay::Enqueue(CItem item)
{
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.push_back(std::move(item));
    }
    CallAfter(&CDialogDisplay::RunQueue);
}

void CDialogDisplay::RunQueue()
{
    // While a box is open, the call that opened it goes on with the queue once it is closed.
    if (m_bRunningQueue)
        return;
    m_bRunningQueue = true;
    for (;;) {
        CItem item;
        {
            std::lock_guard lock(m_queueMutex);
            if (m_queue.empty())
                break;
            item = std::move(m_queue.front());
            m_queue.pop_front();
        }
        switch (item.m_nKind) {
        case CItem::EKind::MESSAGE:
            ShowBox(item, wxOK);
            break;
        case CItem::EKind::QUESTION:
            if (!item.m_pQuestion->m_bAbandoned)
                item.m_pQuestion->m_answer.set_value(ShowBox(item, wxYES_NO) == wxID_YES);
            break;
        case CItem::EKind::ACTION:
            item.m_fnAction();
            break;
        }
    }
    m_bRunningQueue = false;
}

int CDialogDisplay::ShowBox(const CItem& item, long nButtons)
{
    wxMessageDialog box(m_pBoxParent, BoxText(item.m_strText), BoxText(item.m_strCaption),
                        nButtons | IconStyle(item.m_nIcon));
    return box.ShowModal();
}
