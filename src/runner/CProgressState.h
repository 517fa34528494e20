#pragma once
// The raw display state of a run, shared by every progress display: the worker stores field values
// (counters in atomics, texts under a small mutex) and bumps a change serial; the user-interface
// thread polls GetSerial() from a timer and reads a snapshot only when it changed. Implements the
// field part of IProgressDisplay; the clock and the message boxes are left to the display.
#include "runner/IProgressDisplay.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// Which field a call changed (for displays that react to single fields, such as the recorder).
enum class EProgressField : uint8_t {
    CURRENT_FILE, DESTINATION_FILE, FILE_STATUS, FILE_SIZE, FILES_LEFT, TOTAL, COUNTER,
    PROGRESS_RANGE, PROGRESS_STEP, PHASE
};

// A copy of every field, taken by the user-interface thread.
struct CProgressSnapshot {
    std::string m_strCurrentFile;
    std::string m_strDestinationFile;
    std::string m_strFileStatus = "No file";
    std::string m_strTotal = "0";
    uint64_t m_qwFileSizeKB = 0;
    int32_t m_nFilesLeft = 0;
    std::array<int32_t, RUN_COUNTER_COUNT> m_anCounters{};
    uint32_t m_nProgressUpper = 0;
    uint32_t m_nProgressPos = 0;
    ERunPhase m_nPhase = ERunPhase::READY;
    uint64_t m_nSerial = 0;
};

class CProgressState : public IProgressDisplay {
public:
    // Field calls: run on the worker, never block for the screen.
    void SetCurrentFile(std::string_view strPath) override;
    void SetDestinationFile(std::string_view strPath) override;
    void SetFileStatus(std::string_view strText) override;
    void SetFileSizeKB(uint64_t qwKB) override;
    void SetFilesLeft(int32_t nFiles) override;
    void SetTotal(std::string_view strText) override;
    void SetCounter(ERunCounter nCounter, int32_t nValue) override;
    void SetProgressRange(uint32_t nUpper) override;
    void StepProgress() override;
    void SetPhase(ERunPhase nPhase) override;

    // Any thread: the change serial (it grows with every field call) and the current values.
    uint64_t GetSerial() const { return m_nSerial.load(std::memory_order_acquire); }
    void GetSnapshot(CProgressSnapshot& snapshot) const;
    ERunPhase GetPhase() const { return m_nPhase.load(std::memory_order_acquire); }
    int32_t GetFilesLeft() const { return m_nFilesLeft.load(std::memory_order_relaxed); }
    int32_t GetCounter(ERunCounter nCounter) const;
    uint32_t GetProgressPos() const { return m_nProgressPos.load(std::memory_order_relaxed); }
    uint32_t GetProgressUpper() const { return m_nProgressUpper.load(std::memory_order_relaxed); }
    std::string GetCurrentFile() const;
    std::string GetFileStatus() const;
    std::string GetTotal() const;

protected:
    // Called after a field changed, on the thread that changed it. The default does nothing; a
    // window display may wake its timer on PHASE (every change of phase is shown at once).
    virtual void OnFieldChanged(EProgressField nField);

private:
    void Changed(EProgressField nField);

    mutable std::mutex m_mutex;                 // guards the texts
    std::string m_strCurrentFile;
    std::string m_strDestinationFile;
    std::string m_strFileStatus = "No file";
    std::string m_strTotal = "0";
    std::atomic<uint64_t> m_qwFileSizeKB{0};
    std::atomic<int32_t> m_nFilesLeft{0};
    std::array<std::atomic<int32_t>, RUN_COUNTER_COUNT> m_anCounters{};
    std::atomic<uint32_t> m_nProgressUpper{0};
    std::atomic<uint32_t> m_nProgressPos{0};
    std::atomic<ERunPhase> m_nPhase{ERunPhase::READY};
    std::atomic<uint64_t> m_nSerial{0};
};
