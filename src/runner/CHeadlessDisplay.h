#pragma once
// The progress display of a run without a window ("/I"): fields are kept as raw state, each message
// is written to standard error as one line, and every question is answered No at once, so an
// invisible run can never wait for a box. Keeps its own elapsed-time clock.
#include "runner/CProgressState.h"
#include "runner/CRunClock.h"

#include <cstdio>

class CHeadlessDisplay : public CProgressState {
public:
    // Messages go to `pStream` (standard error unless a test gives another stream).
    explicit CHeadlessDisplay(std::FILE* pStream = stderr) : m_pStream(pStream) {}

    void StartClock() override { m_clock.Start(); }
    void PauseClock() override { m_clock.Pause(); }
    void ResumeClock() override { m_clock.Resume(); }
    std::string GetElapsedText() const override { return m_clock.GetText(); }

    void ShowMessage(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon) override;
    bool AskYesNo(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon,
                  const std::atomic<bool>& bStop) override;

    // The text as one line: each run of CR and LF becomes one blank, trailing blanks go.
    static std::string OneLine(const std::string& strText);

private:
    std::FILE* m_pStream;
    CRunClock m_clock;
};
