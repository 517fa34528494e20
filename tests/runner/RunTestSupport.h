#pragma once
// What the runner tests share on top of the shared test files: a fixture that builds a batch in a
// scratch folder, runs it with a recording display and returns the log, plus the texts that every
// log holds (header and summary) to compare whole logs exactly.
#include "CTestFolder.h"
#include "TestFiles.h"

#include "model/CBatch.h"
#include "CRecordingDisplay.h"
#include "runner/CRunOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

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

    CTestFolder m_dir;
    CBatch m_batch;
    CRunOptions m_options;
    CRecordingDisplay m_display;
    std::string m_strLogPath;
};
