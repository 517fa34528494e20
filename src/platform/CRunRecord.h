#pragma once
// What a run writes down so that the next run can make good what a kill left (kill -9 gives a
// run no last word): the folders in which it may leave temporary files, and the files whose time
// it sets again after their rename. One record file per run, in a folder of the program's state
// (`runs` under the log folder), held locked (flock) while the run lives; a run that ends removes
// its record. A record that nobody holds is a killed run's: SweepKilledRuns removes that run's
// temporary files and folders from the folders it names (known as its own by this process's
// token in their names, TempNames.h, never by a name alone) and sets the times it did not get to
// set. Any thread (one mutex per record).
#include "platform/CUniqueFd.h"

#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class CRunRecord {
public:
    CRunRecord() = default;
    CRunRecord(const CRunRecord&) = delete;
    CRunRecord& operator=(const CRunRecord&) = delete;
    ~CRunRecord() { Close(); }

    // Makes this run's record in `strFolder` (made, 0700, where missing; its parent must exist).
    // False with the last error set; the run then goes on without one (what a kill leaves then
    // stays).
    bool Open(const std::string& strFolder);
    bool IsOpen() const { return m_fd.IsOpen(); }

    // Written before the run makes anything in the folder (a path ending with "/" or not).
    void NoteFolder(std::string_view strFolder);
    // Written just before a file made through a named temporary file takes its name: it is to
    // have the last-write time `mtime` (the folder path, and the name in it or a whole path).
    void NoteTimeFix(std::string_view strFolder, std::string_view strName, const struct timespec& mtime);

    // The run has ended: its temporary files are gone, and so goes the record.
    void Close();

    // Makes good what killed runs left whose records are in `strFolder`, then removes those
    // records. Records held by living runs are left alone. The number of files and folders removed.
    static int SweepKilledRuns(const std::string& strFolder);

private:
    void Append(const std::string& strLine);

    std::mutex m_mutex;
    CUniqueFd m_fd;
    std::string m_strPath;
};

} // namespace platform
