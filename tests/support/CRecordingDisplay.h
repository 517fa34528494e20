#pragma once
// A progress display for tests: it keeps the raw state like every display, records each message,
// question and phase, answers questions from a script (No once the script is used up), and calls a
// hook after every field change so that a test can press Cancel or Stop Counting at a chosen point.
// The clock shows a fixed text (set by the test) so that logs compare exactly.
#include "runner/CProgressState.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CRecordingDisplay : public CProgressState {
public:
    struct CMessage {
        std::string m_strText;
        std::string m_strCaption;
        EMessageIcon m_nIcon = EMessageIcon::NONE;
        bool m_bClockPaused = false;   // for questions: whether the clock was paused while asked
    };

    void StartClock() override;
    void PauseClock() override;
    void ResumeClock() override;
    std::string GetElapsedText() const override;

    void ShowMessage(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon) override;
    bool AskYesNo(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon,
                  const std::atomic<bool>& bStop) override;

    // Test set-up (before the run).
    void ScriptAnswers(std::initializer_list<bool> answers);
    void SetElapsedText(std::string strText);
    // Called on the worker after each field change, with the field.
    void SetHook(std::function<void(EProgressField)> fnHook) { m_fnHook = std::move(fnHook); }

    // Test results (after the run has been joined).
    std::vector<CMessage> GetMessages() const;
    std::vector<CMessage> GetQuestions() const;
    std::vector<ERunPhase> GetPhases() const;
    int GetPauseCount() const;
    bool IsClockStarted() const;

protected:
    void OnFieldChanged(EProgressField nField) override;

private:
    mutable std::mutex m_recordMutex;
    std::vector<CMessage> m_messages;
    std::vector<CMessage> m_questions;
    std::vector<ERunPhase> m_phases;
    std::deque<bool> m_answers;
    std::string m_strElapsed = "0:0:0";
    std::function<void(EProgressField)> m_fnHook;
    int m_nPauses = 0;
    bool m_bPaused = false;
    bool m_bStarted = false;
};
