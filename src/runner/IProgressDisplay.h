#pragma once
// The runner's only view of the outside: the progress display of a run. The "Process Files" dialog
// implements it for the window, CHeadlessDisplay for unattended runs; the tests have a recording one.
//
// Threads: every call comes from the run's worker (and Start's calls from the thread that starts the
// run). Field calls only store raw state and return at once; the window shows that state from its
// own timer. ShowMessage returns at once too (the window shows its box later, on its own thread).
// AskYesNo is the one call that blocks: the worker waits for the answer.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

// The counters a run shows, in the order of RunContext.
enum class ERunCounter : uint8_t { COPY, SYNC, DELETE, DIDNT_SYNC, BACKUP, ERROR_COUNT };
constexpr int RUN_COUNTER_COUNT = 6;

// The run's phase, which decides the dialog's buttons: COUNTING enables Stop Counting; PROCESSING
// disables it and shows the total; FINISHED enables View Log and relabels Cancel "OK"; ENDED is the
// worker's last act (an unattended run then closes its dialog and ends the program).
enum class ERunPhase : uint8_t { READY, COUNTING, PROCESSING, FINISHED, ENDED };

enum class EMessageIcon : uint8_t { NONE, STOP, WARNING, INFORMATION };

class IProgressDisplay {
public:
    virtual ~IProgressDisplay() = default;

    // Display fields.
    virtual void SetCurrentFile(std::string_view strPath) = 0;      // "Current file:"
    virtual void SetDestinationFile(std::string_view strPath) = 0;  // "Destination file:"
    virtual void SetFileStatus(std::string_view strText) = 0;       // "File Status:", the last action text
    virtual void SetFileSizeKB(uint64_t qwKB) = 0;                  // "File size:", shown as "%d KB"
    virtual void SetFilesLeft(int32_t nFiles) = 0;                  // "Files left to process:", never below 0
    virtual void SetTotal(std::string_view strText) = 0;            // "Total count:", a number or "Unknown"
    virtual void SetCounter(ERunCounter nCounter, int32_t nValue) = 0;
    // The progress bar: range 0 .. nUpper, one step per call.
    virtual void SetProgressRange(uint32_t nUpper) = 0;
    virtual void StepProgress() = 0;
    virtual void SetPhase(ERunPhase nPhase) = 0;

    // The elapsed-time clock: started with the run, paused while an error question is on screen.
    virtual void StartClock() = 0;
    virtual void PauseClock() = 0;
    virtual void ResumeClock() = 0;
    // The clock's text, hours:minutes:seconds as "%d:%d:%d" without zero padding.
    virtual std::string GetElapsedText() const = 0;

    // A message box (caption, text, icon, an OK button). Returns at once.
    virtual void ShowMessage(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon) = 0;
    // A Yes/No question. Blocks until it is answered: true for Yes. An implementation that waits for
    // another thread returns false as soon as `bStop` is set, so a stopping run never hangs on it.
    virtual bool AskYesNo(const std::string& strText, const std::string& strCaption, EMessageIcon nIcon,
                          const std::atomic<bool>& bStop) = 0;
};
