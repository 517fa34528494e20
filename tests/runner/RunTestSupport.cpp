/*
 * Sets up a scratch batch for the runner tests, runs it and composes the text its log should hold.
 * The constructor points the batch and the log folder into m_dir, AddEntry fills m_batch, and Run
 * drives that batch and reads logs/job.log back. The text helpers end their lines with CR LF, so a
 * test can join Header, Action blocks, FileLines and Summary and compare the whole log in one go.
 */
#include "RunTestSupport.h"

#include "runner/CRunDriver.h"

#include <memory>

RunTest::RunTest()
{
    m_batch.m_strFilePath = m_dir / "job.qmr";
    m_options.m_strInstallPath = m_dir / "logs";
    MakeFolder(m_options.m_strInstallPath);
    // The callback captures this, so it may only be called while the fixture is alive.
    m_options.m_fnStoreLogPath = [this](const std::string& strPath) { m_strLogPath = strPath; };
    // Errors are logged without questions unless a test asks for them.
    m_options.m_dwOptFlags = 1;
    // Runs work ahead on eight threads, so that every expectation holds for the pipeline too
    // (ParallelRunTest holds it to the one-thread run).
    m_options.m_nThreads = 8;
}

CDirCopy& RunTest::AddEntry(const std::string& strSource, const std::string& strDest, uint32_t dwFlags, int32_t nKind,
                            std::initializer_list<std::string> lstProcess,
                            std::initializer_list<std::string> lstFolderTypes)
{
    // The count is read before the append, so the first entry gets 0 and the second 1.
    auto pEntry = std::make_unique<CDirCopy>(strSource, strDest, dwFlags, nKind, m_batch.GetEntryCount());
    pEntry->m_lstProcess.assign(lstProcess.begin(), lstProcess.end());
    pEntry->m_lstFolderTypes.assign(lstFolderTypes.begin(), lstFolderTypes.end());
    // Taken before the move, which leaves pEntry null; the reference holds as long as the batch
    // keeps the entry.
    CDirCopy& entry = *pEntry;
    m_batch.AppendEntry(std::move(pEntry));
    return entry;
}

CRunResult RunTest::Run()
{
    // The inner scope destroys the driver before the log is read. A refused Start skips Join but
    // still yields an exit code.
    CRunResult result;
    {
        CRunDriver driver(m_batch, m_display, m_options);
        if (driver.Start())
            driver.Join();
        driver.Close();
        result.m_nExitCode = driver.GetExitCode();
    }
    result.m_strLog = ReadFile(m_dir / "logs/job.log");
    return result;
}

std::string RunTest::Header() const
{
    return "Tarvex   File name: " + m_batch.m_strFilePath +
           "\r\n\r\nTo find file operations, search on these texts:\r\nCopying File.\r\nCreate Folder.\r\n"
           "Didn't Sync File.\r\nSync File.\r\nDelete File.\r\nDelete Folder.\r\nERROR.\r\n\r\n";
}

std::string RunTest::Summary(const std::string& strTotal, int nDelete, int nSync, int nDidntSync, int nCopy,
                             int nBackup, int nError)
{
    return "\r\n\r\nElapsed time: 0:0:0\r\nTotal Count: " + strTotal + "\r\nDelete Count: " + std::to_string(nDelete) +
           "\r\nSync Count: " + std::to_string(nSync) + "\r\nDidn't Sync Count: " + std::to_string(nDidntSync) +
           "\r\nCopy Count: " + std::to_string(nCopy) + "\r\nBackup Count: " + std::to_string(nBackup) +
           "\r\nError Count: " + std::to_string(nError) + "\r\n";
}

std::string RunTest::Action(const std::string& strAction) { return "\r\nAction: " + strAction + "\r\n"; }

std::string RunTest::Line(const std::string& strLabel, const std::string& strText)
{
    return strLabel + strText + "\r\n";
}

std::string RunTest::FileLines(const std::string& strSource, const std::string& strDest, const std::string& strSize)
{
    std::string strLines = Line("Current File: ", strSource);
    if (!strDest.empty())
        strLines += Line("Destination File: ", strDest);
    return strLines + Line("File Size: ", strSize);
}
