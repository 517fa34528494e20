#pragma once
// What the runner tests share: a scratch folder removed afterwards, file helpers, and a fixture
// that builds a batch, runs it with a recording display and returns the log, plus the texts that
// every log holds (header and summary) to compare whole logs exactly.
#include "model/CBatch.h"
#include "runner/CRecordingDisplay.h"
#include "runner/CRunOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <sys/types.h>

class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;
    const std::string& GetPath() const { return m_strPath; }
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};

// Removes a tree without following links (write bits restored first).
void RemoveTree(const std::string& strPath);
// Writes a file, creating its folders.
void WriteFile(const std::string& strPath, const std::string& strContent, mode_t nMode = 0644);
std::string ReadFile(const std::string& strPath);
bool Exists(const std::string& strPath);   // lstat
void MakeFolder(const std::string& strPath);
void SetWriteTime(const std::string& strPath, int64_t nSeconds);
void MakeReadOnly(const std::string& strPath);

struct CRunResult {
    std::string m_strLog;
    int m_nExitCode = 0;
};

class RunTest : public ::testing::Test {
protected:
    RunTest();

    std::string P(const std::string& strName) const { return m_dir / strName; }
    // Appends an entry and returns it for its lists.
    CDirCopy& AddEntry(const std::string& strSource, const std::string& strDest, uint32_t dwFlags, int32_t nKind,
                       std::initializer_list<std::string> lstProcess, std::initializer_list<std::string> lstFolderTypes = {});
    // Runs the batch with the recording display; the log is read back afterwards.
    CRunResult Run();

    // The log's first eleven lines for this batch.
    std::string Header() const;
    // The summary: two empty lines, elapsed time "0:0:0", the total and the counts.
    static std::string Summary(const std::string& strTotal, int nDelete, int nSync, int nDidntSync, int nCopy,
                               int nBackup, int nError);
    // An action block: empty line, "Action: ", and the lines given (already prefixed).
    static std::string Action(const std::string& strAction);
    static std::string Line(const std::string& strLabel, const std::string& strText);
    // A copied file's closing lines.
    static std::string FileLines(const std::string& strSource, const std::string& strDest, const std::string& strSize);

    CScratchFolder m_dir;
    CBatch m_batch;
    CRunOptions m_options;
    CRecordingDisplay m_display;
    std::string m_strLogPath;
};
