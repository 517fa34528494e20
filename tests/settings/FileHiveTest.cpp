// What only the file hive promises: several writers on one file (objects and processes) lose
// nothing, damage is kept aside and never overwritten, and a failed write leaves the file as it was.
#include "CTestFolder.h"
#include "TestFiles.h"

#include "platform/CFileHive.h"
#include "platform/LastError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char ROOT[] = "HKEY_CURRENT_USER";
const std::string HEADER = "Windows Registry Editor Version 5.00\n\n";

class FileHive : public ::testing::Test {
protected:
    std::string Path() const { return m_folder / "user.reg"; }
    std::string Text(const IRegistryHive& hive, const std::string& strKey, const std::string& strName)
    {
        CRegValue value;
        return hive.QueryValue(strKey, strName, value) ? value.m_strData : "<missing>";
    }
    CTestFolder m_folder;
};

TEST_F(FileHive, WritesFromTwoObjectsOnOneFileMerge)
{
    CFileHive first(Path(), ROOT);
    CFileHive second(Path(), ROOT);
    ASSERT_TRUE(second.CreateKey("Software", false));   // the second has read the file already
    ASSERT_TRUE(first.SetValue("Software\\Tarvex", "a", CRegValue::Text("from first")));
    ASSERT_TRUE(second.SetValue("Software\\Tarvex", "b", CRegValue::Text("from second")));
    // Each sees the other's change without being re-made.
    EXPECT_EQ(Text(first, "Software\\Tarvex", "b"), "from second");
    EXPECT_EQ(Text(second, "Software\\Tarvex", "a"), "from first");
    CFileHive third(Path(), ROOT);
    EXPECT_EQ(Text(third, "Software\\Tarvex", "a"), "from first");
    EXPECT_EQ(Text(third, "Software\\Tarvex", "b"), "from second");
    EXPECT_EQ(ListFolder(m_folder.GetPath()), "user.reg user.reg.lock");
}

TEST_F(FileHive, ProcessesWritingAtTheSameTimeLoseNothing)
{
    constexpr int CHILDREN = 4;
    constexpr int VALUES = 40;
    std::vector<pid_t> children;
    for (int nChild = 0; nChild < CHILDREN; ++nChild) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            CFileHive hive(Path(), ROOT);
            int nFailures = 0;
            for (int n = 0; n < VALUES; ++n) {
                // All children write into one key, and each also into one of its own.
                std::string strName = "c" + std::to_string(nChild) + "_" + std::to_string(n);
                nFailures += !hive.SetValue("Software\\Shared", strName, CRegValue::Number(static_cast<uint32_t>(n)));
                nFailures += !hive.SetValue("Software\\Child" + std::to_string(nChild), strName, CRegValue::Text(strName));
            }
            _exit(nFailures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int nStatus = 0;
        ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
        EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    }
    CFileHive hive(Path(), ROOT);
    std::vector<std::string> names;
    ASSERT_TRUE(hive.GetSubKeyNames("Software", names));
    EXPECT_EQ(names.size(), static_cast<size_t>(CHILDREN + 1));
    for (int nChild = 0; nChild < CHILDREN; ++nChild) {
        for (int n = 0; n < VALUES; ++n) {
            std::string strName = "c" + std::to_string(nChild) + "_" + std::to_string(n);
            CRegValue value;
            ASSERT_TRUE(hive.QueryValue("Software\\Shared", strName, value)) << strName;
            EXPECT_EQ(value, CRegValue::Number(static_cast<uint32_t>(n)));
            EXPECT_EQ(Text(hive, "Software\\Child" + std::to_string(nChild), strName), strName);
        }
    }
    EXPECT_EQ(ListFolder(m_folder.GetPath()), "user.reg user.reg.lock");   // no temporary file left
}

TEST_F(FileHive, DamagedFileIsKeptAsideAndNeverOverwritten)
{
    const std::string strDamaged = HEADER + "[HKEY_CURRENT_USER\\Software]\n\"a\"=dword:nothex\n";
    WriteFile(Path(), strDamaged);
    CFileHive hive(Path(), ROOT);
    EXPECT_FALSE(hive.KeyExists("Software"));
    EXPECT_EQ(ReadFile(m_folder / "user.reg.bad"), strDamaged);
    EXPECT_FALSE(Exists(Path()));
    EXPECT_NE(hive.GetDamageNote().find(m_folder / "user.reg.bad"), std::string::npos) << hive.GetDamageNote();
    EXPECT_NE(hive.GetDamageNote().find("line 4"), std::string::npos);

    // The next change starts a new file; a second damaged file does not replace the first one.
    ASSERT_TRUE(hive.SetValue("Software", "fresh", CRegValue::Text("yes")));
    EXPECT_EQ(Text(CFileHive(Path(), ROOT), "Software", "fresh"), "yes");
    const std::string strSecond = "not a hive at all\n";
    WriteFile(Path(), strSecond);
    ASSERT_TRUE(hive.SetValue("Software", "after", CRegValue::Text("second damage")));
    EXPECT_EQ(ReadFile(m_folder / "user.reg.bad"), strDamaged);
    EXPECT_EQ(ReadFile(m_folder / "user-1.reg.bad"), strSecond);
    CFileHive reread(Path(), ROOT);
    EXPECT_EQ(Text(reread, "Software", "after"), "second damage");
    EXPECT_EQ(Text(reread, "Software", "fresh"), "<missing>");
}

TEST_F(FileHive, DamagedFileThatCannotBeKeptAsideIsNotReplaced)
{
    // Every name for a kept-aside file is taken, so the damaged file has to stay where it is.
    WriteFile(m_folder / "user.reg.bad", "older damage");
    for (int n = 1; n < 1000; ++n)
        WriteFile(m_folder / ("user-" + std::to_string(n) + ".reg.bad"), "");
    const std::string strDamaged = "damaged\n";
    WriteFile(Path(), strDamaged);
    CFileHive hive(Path(), ROOT);
    EXPECT_FALSE(hive.KeyExists("Software"));
    EXPECT_NE(hive.GetDamageNote().find("nor kept aside"), std::string::npos) << hive.GetDamageNote();
    platform::SetLastError(0);
    EXPECT_FALSE(hive.SetValue("Software", "lost", CRegValue::Number(1)));
    EXPECT_EQ(platform::GetLastError(), EEXIST);
    EXPECT_EQ(ReadFile(Path()), strDamaged);
    EXPECT_EQ(ReadFile(m_folder / "user.reg.bad"), "older damage");
}

TEST_F(FileHive, AnUnreadableHiveReadsEmptyAndIsNotReplaced)
{
    // The hive's name is a folder holding a file: it cannot be read, and a change must not
    // replace it with a file that holds nothing but the change.
    ASSERT_EQ(::mkdir(Path().c_str(), 0777), 0);
    WriteFile(Path() + "/inside", "keep me");
    CFileHive hive(Path(), ROOT);
    EXPECT_FALSE(hive.KeyExists("Software"));
    platform::SetLastError(0);
    EXPECT_FALSE(hive.SetValue("Software", "lost", CRegValue::Number(1)));
    EXPECT_EQ(platform::GetLastError(), EISDIR);
    EXPECT_EQ(ReadFile(Path() + "/inside"), "keep me");
}

TEST_F(FileHive, AFolderThatIsAFileGivesAnEmptyHiveAndFailingWrites)
{
    WriteFile(m_folder / "plain", "x");
    CFileHive hive(m_folder / "plain/tarvex/user.reg", ROOT);
    EXPECT_FALSE(hive.KeyExists("Software"));
    platform::SetLastError(0);
    EXPECT_FALSE(hive.SetValue("Software", "v", CRegValue::Number(1)));
    EXPECT_EQ(platform::GetLastError(), ENOTDIR);
    EXPECT_EQ(ReadFile(m_folder / "plain"), "x");
}

TEST_F(FileHive, AWriteThatFailsLeavesTheFileAsItWas)
{
    CFileHive hive(Path(), ROOT);
    ASSERT_TRUE(hive.SetValue("Software", "kept", CRegValue::Text("old value")));
    const std::string strBefore = ReadFile(Path());

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A file-size limit makes the write of the new file fail half way (EFBIG).
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{static_cast<rlim_t>(strBefore.size() + 100), static_cast<rlim_t>(strBefore.size() + 100)};
        setrlimit(RLIMIT_FSIZE, &limit);
        CFileHive child(Path(), ROOT);
        bool bWritten = child.SetValue("Software", "big", CRegValue::Text(std::string(100000, 'b')));
        _exit(!bWritten && platform::GetLastError() == EFBIG ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    EXPECT_EQ(ReadFile(Path()), strBefore);
    EXPECT_EQ(Text(hive, "Software", "big"), "<missing>");
    EXPECT_EQ(Text(hive, "Software", "kept"), "old value");
    EXPECT_EQ(ListFolder(m_folder.GetPath()), "user.reg user.reg.lock");
}

// A save removes the temporary files that killed saves of the same file left (this user's regular
// files of the temporary name that no living writer holds locked); nothing else.
TEST_F(FileHive, ASaveRemovesWhatKilledSavesLeft)
{
    {
        CFileHive hive(Path(), ROOT);
        ASSERT_TRUE(hive.SetValue("Software", "v", CRegValue::Text("1")));
    }
    const struct {
        const char* pszName;
        bool bGoes;
    } CASES[] = {
        {".user.reg.tmp-Ab12Cd", true},     // a killed save's
        {".user.reg.tmp-zz99ZZ", true},
        {".user.reg.tmp-locked", false},    // a living writer's
        {".user.reg.tmp-abc", false},       // not the temporary name
        {".user.reg.tmp-abcdefg", false},
        {".user.reg.tmp-ab_cd!", false},
        {"user.reg.tmp-Ab12Cd", false},
        {".other.reg.tmp-Ab12Cd", false},   // another file's
        {".user.reg.tmp-others", false},    // another user's
    };
    for (const auto& c : CASES)
        WriteFile(m_folder / c.pszName, "left");
    // Only root can give a file to another user; for anyone else it stays this user's (and goes).
    const bool bOthers = ::geteuid() == 0;
    if (bOthers) {
        ASSERT_EQ(::chown((m_folder / ".user.reg.tmp-others").c_str(), 65534, 65534), 0);
    }
    MakeFolder(m_folder / ".user.reg.tmp-folder");
    ASSERT_EQ(::symlink("user.reg", (m_folder / ".user.reg.tmp-link00").c_str()), 0);
    const int fdLocked = ::open((m_folder / ".user.reg.tmp-locked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fdLocked, 0);
    ASSERT_EQ(::flock(fdLocked, LOCK_EX), 0);

    CFileHive hive(Path(), ROOT);
    ASSERT_TRUE(hive.SetValue("Software", "v", CRegValue::Text("2")));
    ::close(fdLocked);
    for (const auto& c : CASES) {
        const bool bGoes = c.bGoes || (!bOthers && std::string(c.pszName) == ".user.reg.tmp-others");
        EXPECT_EQ(Exists(m_folder / c.pszName), !bGoes) << c.pszName;
    }
    EXPECT_TRUE(Exists(m_folder / ".user.reg.tmp-folder"));
    struct stat stLink {};
    EXPECT_EQ(::lstat((m_folder / ".user.reg.tmp-link00").c_str(), &stLink), 0);
    EXPECT_TRUE(S_ISLNK(stLink.st_mode));
    EXPECT_EQ(Text(CFileHive(Path(), ROOT), "Software", "v"), "2");
}

TEST_F(FileHive, FileHoldsOnlyPermanentKeysWithLfLineEnds)
{
    CFileHive hive(Path(), ROOT);
    ASSERT_TRUE(hive.CreateKey("Session\\Now", true));   // "Session" is made volatile too
    ASSERT_TRUE(hive.SetValue("Session\\Now", "v", CRegValue::Text("secret")));
    ASSERT_TRUE(hive.SetValue("Session\\Later", "v", CRegValue::Text("below a volatile key")));
    EXPECT_FALSE(Exists(Path()));   // nothing permanent to write yet
    ASSERT_TRUE(hive.SetValue("Software\\Kept", "v", CRegValue::Text("kept")));
    EXPECT_EQ(ReadFile(Path()), HEADER + "[HKEY_CURRENT_USER\\Software]\n\n"
                                          "[HKEY_CURRENT_USER\\Software\\Kept]\n"
                                          "\"v\"=\"kept\"\n\n");
    // Another object on the same file does not see this object's volatile keys.
    EXPECT_FALSE(CFileHive(Path(), ROOT).KeyExists("Session"));
    EXPECT_EQ(Text(hive, "Session\\Now", "v"), "secret");
}

TEST_F(FileHive, ReadsTheFileAgainWhenSomeoneElseChangedIt)
{
    CFileHive hive(Path(), ROOT);
    ASSERT_TRUE(hive.SetValue("Software", "v", CRegValue::Text("ours")));
    WriteFile(Path(), HEADER + "[HKEY_CURRENT_USER\\Software]\n\"v\"=\"edited by hand\"\n");
    EXPECT_EQ(Text(hive, "Software", "v"), "edited by hand");
    ASSERT_EQ(::unlink(Path().c_str()), 0);
    EXPECT_FALSE(hive.KeyExists("Software"));
}

} // namespace
