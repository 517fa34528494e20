#include "runner/CStaleTempSweep.h"

#include "runner/EntryPaths.h"

void CStaleTempSweep::Begin(std::string_view strLogFolder)
{
    End();
    if (!IsUsablePath(strLogFolder))
        return;
    const std::string strRecords = std::string(WithoutSeparator(strLogFolder)) + "/runs";
    platform::CRunRecord::SweepKilledRuns(strRecords);
    m_record.Open(strRecords);
}

void CStaleTempSweep::NoteFolder(std::string_view strFolder)
{
    if (strFolder == m_strKey)
        return;   // the folder of the last copy: most copies follow one in the same folder
    m_strKey.assign(strFolder);
    if (!m_setNoted.insert(m_strKey).second)
        return;
    m_record.NoteFolder(m_strKey);
}

void CStaleTempSweep::End()
{
    m_record.Close();
    m_setNoted.clear();
    m_strKey.clear();
}
