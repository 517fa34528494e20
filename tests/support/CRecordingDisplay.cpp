/*
 * Records what a run does to its display, for a test to read afterwards. Calls from the run append
 * to lists or set flags, and the getters hand out copies, all under one mutex. Questions are
 * answered from a queue filled beforehand, so no call here waits for a user.
 */
#include "CRecordingDisplay.h"

void CRecordingDisplay::StartClock()
{
    std::lock_guard lock(m_recordMutex);
    m_bStarted = true;
}

void CRecordingDisplay::PauseClock()
{
    std::lock_guard lock(m_recordMutex);
    ++m_nPauses;
    m_bPaused = true;
}

void CRecordingDisplay::ResumeClock()
{
    std::lock_guard lock(m_recordMutex);
    m_bPaused = false;
}

std::string CRecordingDisplay::GetElapsedText() const
{
    std::lock_guard lock(m_recordMutex);
    return m_strElapsed;
}

void CRecordingDisplay::ShowMessage(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon)
{
    std::lock_guard lock(m_recordMutex);
    m_messages.push_back({strText, strCaption, nIcon, m_bPaused});
}

// The question is recorded even when no answer is left. After ScriptAnswers({true, false}) the
// first question gets Yes, the second No, and later ones No.
bool CRecordingDisplay::AskYesNo(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon,
                                 const std::atomic<bool>&)
{
    std::lock_guard lock(m_recordMutex);
    m_questions.push_back({strText, strCaption, nIcon, m_bPaused});
    if (m_answers.empty())
        return false;
    bool bYes = m_answers.front();
    m_answers.pop_front();
    return bYes;
}

void CRecordingDisplay::ScriptAnswers(std::initializer_list<bool> answers)
{
    std::lock_guard lock(m_recordMutex);
    m_answers.assign(answers.begin(), answers.end());
}

void CRecordingDisplay::SetElapsedText(std::string strText)
{
    std::lock_guard lock(m_recordMutex);
    m_strElapsed = std::move(strText);
}

// The phase is stored before the hook runs, so the hook already finds it in GetPhases. The lock
// ends with the inner block because the mutex is not recursive: a hook that called a getter under
// it would deadlock.
void CRecordingDisplay::OnFieldChanged(EProgressField nField)
{
    if (nField == EProgressField::PHASE) {
        std::lock_guard lock(m_recordMutex);
        m_phases.push_back(GetPhase());
    }
    if (m_fnHook)
        m_fnHook(nField);
}

std::vector<CRecordingDisplay::CMessage> CRecordingDisplay::GetMessages() const
{
    std::lock_guard lock(m_recordMutex);
    return m_messages;
}

std::vector<CRecordingDisplay::CMessage> CRecordingDisplay::GetQuestions() const
{
    std::lock_guard lock(m_recordMutex);
    return m_questions;
}

std::vector<ERunPhase> CRecordingDisplay::GetPhases() const
{
    std::lock_guard lock(m_recordMutex);
    return m_phases;
}

int CRecordingDisplay::GetPauseCount() const
{
    std::lock_guard lock(m_recordMutex);
    return m_nPauses;
}

bool CRecordingDisplay::IsClockStarted() const
{
    std::lock_guard lock(m_recordMutex);
    return m_bStarted;
}
