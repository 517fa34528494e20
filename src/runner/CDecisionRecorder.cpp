#include "runner/CDecisionRecorder.h"

#include "runner/IDecisionSink.h"

#include <string>
#include <utility>

namespace {

// The action of a log action text; "Copying File." is told apart by the destination file.
EDecisionAction ActionOf(std::string_view strText, bool bDestThere)
{
    if (strText == "Copying File.")
        return bDestThere ? EDecisionAction::REPLACE : EDecisionAction::COPY_NEW;
    for (int n = 0; n < DECISION_ACTION_COUNT; ++n) {
        const auto nAction = static_cast<EDecisionAction>(n);
        if (nAction != EDecisionAction::ERROR && DecisionLogText(nAction) == strText)
            return nAction;
    }
    return EDecisionAction::ERROR;
}

// Actions about the file in hand (they take its times).
bool IsFileAction(EDecisionAction nAction)
{
    return nAction != EDecisionAction::CREATE_FOLDER && nAction != EDecisionAction::DELETE_FOLDER &&
           nAction != EDecisionAction::RUN_SCRIPT && nAction != EDecisionAction::ERROR;
}

} // namespace

void CDecisionRecorder::Open(EDecisionAction nAction)
{
    // A fresh decision whose texts keep the room of the last one's (no allocation per text and
    // row once they have grown).
    m_open.m_nEntry = m_nEntry;
    m_open.m_nAction = nAction;
    m_open.m_strSource.clear();
    m_open.m_strDest.clear();
    m_open.m_qwSize = 0;
    m_open.m_bHasSize = false;
    m_open.m_nSourceTime = NO_TIME;
    m_open.m_nDestTime = NO_TIME;
    m_open.m_strError.clear();
    m_open.m_strBackup.clear();
    m_bOpen = true;
}

void CDecisionRecorder::Close()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    // Lines with no action and no error (none are written today) make no decision.
    if (m_open.m_nAction == EDecisionAction::ERROR && !m_open.HasError())
        return;
    m_pSink->AddDecision(std::move(m_open));
}

void CDecisionRecorder::BeginEntry(int nEntry)
{
    if (!m_pSink)
        return;
    Close();
    m_nEntry = nEntry;
    m_nSourceTime = NO_TIME;
    m_bHasDestTime = false;
}

void CDecisionRecorder::OnAction(std::string_view strLogText)
{
    if (!m_pSink)
        return;
    Close();
    // Most files of a folder take the action of the file before them.
    const bool bDestThere = m_bHasDestTime && m_nDestTime != NO_TIME;
    if (m_nLastAction == EDecisionAction::ERROR || strLogText != DecisionLogText(m_nLastAction) ||
        m_nLastAction == EDecisionAction::COPY_NEW || m_nLastAction == EDecisionAction::REPLACE)
        m_nLastAction = ActionOf(strLogText, bDestThere);
    const EDecisionAction nAction = m_nLastAction;
    Open(nAction);
    if (IsFileAction(nAction)) {
        m_open.m_nSourceTime = m_nSourceTime;
        m_open.m_nDestTime = m_bHasDestTime ? m_nDestTime : NO_TIME;
        m_nSourceTime = NO_TIME;
        m_bHasDestTime = false;
    }
}

void CDecisionRecorder::OnSource(std::string_view strPath)
{
    if (!m_pSink)
        return;
    if (m_bOpen && !m_open.m_strSource.empty())
        Close();
    if (!m_bOpen)
        Open(EDecisionAction::ERROR);
    m_open.m_strSource.assign(strPath);
}

void CDecisionRecorder::OnDest(std::string_view strPath)
{
    if (!m_pSink)
        return;
    if (m_bOpen && !m_open.m_strDest.empty())
        Close();
    if (!m_bOpen)
        Open(EDecisionAction::ERROR);
    m_open.m_strDest.assign(strPath);
    if (m_open.m_nAction == EDecisionAction::CREATE_FOLDER)
        Close();
}

void CDecisionRecorder::OnSize(uint64_t qwSize)
{
    if (!m_pSink || !m_bOpen)
        return;
    m_open.m_qwSize = qwSize;
    m_open.m_bHasSize = true;
    Close();
}

void CDecisionRecorder::OnError(std::string_view strText, std::string_view strPath)
{
    if (!m_pSink)
        return;
    if (m_bOpen && m_open.HasError())
        Close();
    if (!m_bOpen)
        Open(EDecisionAction::ERROR);
    m_open.m_strError.assign(strText);
    // The path a message names is the source of an error of its own, never of the file in hand.
    if (m_open.m_nAction == EDecisionAction::ERROR && m_open.m_strSource.empty())
        m_open.m_strSource.assign(strPath);
    if (m_open.m_nAction == EDecisionAction::ERROR)
        Close();
}

void CDecisionRecorder::OnCount(ERunCounter nCounter)
{
    if (m_pSink)
        m_pSink->AddCount(m_nEntry, nCounter);
}

void CDecisionRecorder::NoteSourceTime(int64_t nTime)
{
    if (!m_pSink)
        return;
    m_nSourceTime = nTime;
    m_bHasDestTime = false;
}

void CDecisionRecorder::NoteDestTime(int64_t nTime)
{
    if (!m_pSink)
        return;
    m_nDestTime = nTime;
    m_bHasDestTime = true;
}

void CDecisionRecorder::NoteBackup(std::string_view strName)
{
    if (m_pSink && m_bOpen)
        m_open.m_strBackup.assign(strName);
}

void CDecisionRecorder::EndDecision()
{
    if (m_pSink)
        Close();
}

void CDecisionRecorder::Finish()
{
    if (!m_pSink)
        return;
    Close();
    m_pSink->Finish();
}
