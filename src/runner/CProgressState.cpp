/*
 * Each setter stores its value, then calls Changed, which bumps the serial and runs the
 * OnFieldChanged hook on the calling thread. Texts are guarded by m_mutex; the numbers and the
 * phase are separate atomics. Readers poll the serial and copy the fields with GetSnapshot, so a
 * store has to come before its bump.
 */
#include "runner/CProgressState.h"

void CProgressState::Changed(EProgressField nField)
{
    // Pairs with the acquire loads of the serial: a reader that sees the new number also sees the
    // value stored before it, so the setters' own stores can be relaxed.
    m_nSerial.fetch_add(1, std::memory_order_release);
    OnFieldChanged(nField);
}

void CProgressState::OnFieldChanged(EProgressField) {}

void CProgressState::SetCurrentFile(std::string_view strPath)
{
    {
        // The inner scope frees the mutex before Changed runs the hook; it is not recursive, so an
        // override calling GetSnapshot would deadlock under it.
        std::lock_guard lock(m_mutex);
        m_strCurrentFile.assign(strPath);
    }
    Changed(EProgressField::CURRENT_FILE);
}

void CProgressState::SetDestinationFile(std::string_view strPath)
{
    {
        std::lock_guard lock(m_mutex);
        m_strDestinationFile.assign(strPath);
    }
    Changed(EProgressField::DESTINATION_FILE);
}

void CProgressState::SetFileStatus(std::string_view strText)
{
    {
        std::lock_guard lock(m_mutex);
        m_strFileStatus.assign(strText);
    }
    Changed(EProgressField::FILE_STATUS);
}

void CProgressState::SetFileSizeKB(uint64_t qwKB)
{
    m_qwFileSizeKB.store(qwKB, std::memory_order_relaxed);
    Changed(EProgressField::FILE_SIZE);
}

void CProgressState::SetFilesLeft(int32_t nFiles)
{
    // Files that appeared after they were counted are worked too; the field stays at 0 then.
    m_nFilesLeft.store(nFiles > 0 ? nFiles : 0, std::memory_order_relaxed);
    Changed(EProgressField::FILES_LEFT);
}

void CProgressState::SetTotal(std::string_view strText)
{
    {
        std::lock_guard lock(m_mutex);
        m_strTotal.assign(strText);
    }
    Changed(EProgressField::TOTAL);
}

void CProgressState::SetCounter(ERunCounter nCounter, int32_t nValue)
{
    // The index is not checked: nCounter has to be below RUN_COUNTER_COUNT.
    m_anCounters[static_cast<size_t>(nCounter)].store(nValue, std::memory_order_relaxed);
    Changed(EProgressField::COUNTER);
}

void CProgressState::SetProgressRange(uint32_t nUpper)
{
    m_nProgressUpper.store(nUpper, std::memory_order_relaxed);
    m_nProgressPos.store(0, std::memory_order_relaxed);
    Changed(EProgressField::PROGRESS_RANGE);
}

void CProgressState::StepProgress()
{
    // A bar does not step past its upper end.
    uint32_t nPos = m_nProgressPos.load(std::memory_order_relaxed);
    // Load and store are two steps, not one atomic increment, so this relies on a single stepping
    // thread. With an upper end of 3, a fourth call leaves 3 but still bumps the serial.
    if (nPos < m_nProgressUpper.load(std::memory_order_relaxed))
        m_nProgressPos.store(nPos + 1, std::memory_order_relaxed);
    Changed(EProgressField::PROGRESS_STEP);
}

void CProgressState::SetPhase(ERunPhase nPhase)
{
    m_nPhase.store(nPhase, std::memory_order_release);
    Changed(EProgressField::PHASE);
}

int32_t CProgressState::GetCounter(ERunCounter nCounter) const
{
    return m_anCounters[static_cast<size_t>(nCounter)].load(std::memory_order_relaxed);
}

std::string CProgressState::GetCurrentFile() const
{
    std::lock_guard lock(m_mutex);
    return m_strCurrentFile;
}

std::string CProgressState::GetFileStatus() const
{
    std::lock_guard lock(m_mutex);
    return m_strFileStatus;
}

std::string CProgressState::GetTotal() const
{
    std::lock_guard lock(m_mutex);
    return m_strTotal;
}

// The texts are copied under one lock and match each other; the numbers are loaded singly and may
// be newer. If serial 7 is read and a setter makes it 8 during the copy, the snapshot keeps 7 and
// the next poll copies again.
void CProgressState::GetSnapshot(CProgressSnapshot& snapshot) const
{
    // The serial first: a change that lands while copying shows up as a newer serial next time.
    snapshot.m_nSerial = m_nSerial.load(std::memory_order_acquire);
    {
        std::lock_guard lock(m_mutex);
        snapshot.m_strCurrentFile = m_strCurrentFile;
        snapshot.m_strDestinationFile = m_strDestinationFile;
        snapshot.m_strFileStatus = m_strFileStatus;
        snapshot.m_strTotal = m_strTotal;
    }
    snapshot.m_qwFileSizeKB = m_qwFileSizeKB.load(std::memory_order_relaxed);
    snapshot.m_nFilesLeft = m_nFilesLeft.load(std::memory_order_relaxed);
    for (size_t i = 0; i < m_anCounters.size(); ++i)
        snapshot.m_anCounters[i] = m_anCounters[i].load(std::memory_order_relaxed);
    snapshot.m_nProgressUpper = m_nProgressUpper.load(std::memory_order_relaxed);
    snapshot.m_nProgressPos = m_nProgressPos.load(std::memory_order_relaxed);
    snapshot.m_nPhase = m_nPhase.load(std::memory_order_acquire);
}
