#pragma once
// Turns the calls that write a run's log lines into one CDecision per decision, for the run's
// decision sink (none: every call returns at once). A decision opens with its action line, takes
// the file's lines and its "ERROR: " line, and closes with the file's size line (files), its
// destination line (a folder made), EndDecision (a folder removed), the next action or entry,
// or the end of the run. An error with no action open is a decision of its own.
// Runs on the worker.
#include "runner/CDecision.h"
#include "runner/IProgressDisplay.h"

#include <string_view>

class IDecisionSink;

class CDecisionRecorder {
public:
    explicit CDecisionRecorder(IDecisionSink* pSink) : m_pSink(pSink) {}
    bool IsActive() const { return m_pSink != nullptr; }

    void BeginEntry(int nEntry);
    void OnAction(std::string_view strLogText);
    void OnSource(std::string_view strPath);
    void OnDest(std::string_view strPath);
    void OnSize(uint64_t qwSize);
    // An "ERROR: " line; `strPath` is the path the message names, if any.
    void OnError(std::string_view strText, std::string_view strPath);
    void OnCount(ERunCounter nCounter);
    // The times of the file in hand, for the file's decision that opens next.
    void NoteSourceTime(int64_t nTime);
    void NoteDestTime(int64_t nTime);   // NO_TIME: no destination file
    // The backup name of the open decision.
    void NoteBackup(std::string_view strName);
    void EndDecision();
    void Finish();

private:
    void Open(EDecisionAction nAction);
    void Close();

    IDecisionSink* const m_pSink;
    int m_nEntry = -1;
    bool m_bOpen = false;
    CDecision m_open;
    int64_t m_nSourceTime = NO_TIME;
    int64_t m_nDestTime = NO_TIME;
    bool m_bHasDestTime = false;   // NoteDestTime since the last file decision
    EDecisionAction m_nLastAction = EDecisionAction::ERROR;   // of the last action text (ERROR: none)
};
