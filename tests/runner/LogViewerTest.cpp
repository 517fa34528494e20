// View Log's editor: Notepad where a program of that name is on the search path, else the desktop's
// opener; an opener that ends at once with a failure gives the message box with the log's path
// instead of a line on standard error only.
#include "runner/LogViewer.h"

#include "CTestFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class CPathGuard {
public:
    CPathGuard() : m_strOld(std::getenv("PATH") ? std::getenv("PATH") : "") {}
    ~CPathGuard() { setenv("PATH", m_strOld.c_str(), 1); }

private:
    std::string m_strOld;
};

} // namespace

TEST(LogViewer, AnOpenerThatFailsGivesTheMessageWithTheLogsPath)
{
    const std::string NOT_FOUND = "File not found while attempting to open text editor.";
    struct CCase {
        const char* pszWhat;
        const char* pszNotepad;   // the script of a "notepad" on the path, or none
        const char* pszOpener;    // the script of an "xdg-open" on the path, or none
        bool bMessage;
        bool bPathInMessage;
    };
    const CCase CASES[] = {
        {"the opener finds no program", nullptr, "#!/bin/sh\necho 'no method' >&2\nexit 3\n", true, true},
        {"the opener opens it", nullptr, "#!/bin/sh\nexit 0\n", false, false},
        {"the opener stays open (an editor in the foreground)", nullptr, "#!/bin/sh\n/bin/sleep 3\nexit 4\n", false, false},
        {"notepad is there: the opener is not asked", "#!/bin/sh\nexit 0\n", "#!/bin/sh\nexit 3\n", false, false},
        {"neither is there", nullptr, nullptr, true, false},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszWhat);
        CTestFolder folder;
        MakeFolder(folder / "bin");
        if (c.pszNotepad)
            WriteFile(folder / "bin/notepad", c.pszNotepad, 0755);
        if (c.pszOpener)
            WriteFile(folder / "bin/xdg-open", c.pszOpener, 0755);
        CPathGuard guard;
        setenv("PATH", (folder / "bin").c_str(), 1);
        const std::string strLog = folder / "night job.log";
        const std::string strMessage = StartLogViewer(strLog);
        EXPECT_EQ(!strMessage.empty(), c.bMessage) << strMessage;
        if (c.bMessage) {
            EXPECT_EQ(strMessage.rfind(NOT_FOUND, 0), 0u) << strMessage;
        }
        EXPECT_EQ(strMessage.find(strLog) != std::string::npos, c.bPathInMessage) << strMessage;
    }
}
