#pragma once
// What killed runs left, made good, and this run's record for the next run should it be killed
// (platform/CRunRecord.h): at the start of a run the records of killed runs in the log folder's
// `runs` are swept (their temporary files and folders go, times they did not get to set are set),
// and this run's record is begun; each destination folder is written down once, before the run
// makes anything in it; the record goes at the end of the run. Worker (the committer) only.
#include "platform/CRunRecord.h"

#include <string>
#include <string_view>
#include <unordered_set>

class CStaleTempSweep {
public:
    // At the start of a run, with the "Install Path" (the log folder). Without a usable one there
    // is no record (what a kill leaves then stays).
    void Begin(std::string_view strLogFolder);
    // Writes the folder (its path) down unless this run has done so already.
    void NoteFolder(std::string_view strFolder);
    // The record, for the copies to write their time fixes to; null without one.
    platform::CRunRecord* GetRecord() { return m_record.IsOpen() ? &m_record : nullptr; }
    // At the end of the run: the record goes.
    void End();

private:
    platform::CRunRecord m_record;
    std::unordered_set<std::string> m_setNoted;
    std::string m_strKey;   // the folder asked for last
};
