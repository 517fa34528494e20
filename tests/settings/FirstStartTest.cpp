// The first start in a user account and the two standard hive files, with XDG_CONFIG_HOME and
// XDG_STATE_HOME pointed into a temporary folder.
#include "CScopedEnv.h"
#include "CTestFolder.h"
#include "TestFiles.h"

#include "settings/CSettingsStore.h"
#include "app/FirstStart.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

// Runs EnsureInstallation on a fresh account and on prepared or blocked folders, then checks the
// result both as raw file text and through CSettings. The fixture points the two XDG variables
// into its temporary folder before a test body makes a store, so the hives' paths fall inside that
// folder. Tests that expect the program to end install an ender that throws CEnded, which carries
// the exit code back to the test. The sink keeps the last message, so a test can tell a quiet run
// from one that showed an error.
struct CEnded {
    int m_nCode;
};

// Drops caption and icon and keeps only the latest text. An empty m_strLast means no message with
// text came since the start or the last clear.
class CQuietSink : public IMessageSink {
public:
    void ShowMessage(const std::string& strText, const std::string&, EIcon) override { m_strLast = strText; }
    std::string m_strLast;
};

class FirstStart : public ::testing::Test {
protected:
    std::string ConfigFile(const std::string& strName) const { return m_folder / ("config/tarvex/" + strName); }
    // Follows links, and a path that cannot be examined counts as no folder.
    static bool IsFolder(const std::string& strPath)
    {
        struct stat st {};
        return stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }

    CTestFolder m_folder;
    // Built from m_folder, so it must be declared after it. Members go in reverse order: both
    // variables are put back before the folder object is destroyed.
    CScopedEnv m_config{"XDG_CONFIG_HOME", m_folder / "config"};
    CScopedEnv m_state{"XDG_STATE_HOME", m_folder / "state"};
    CQuietSink m_sink;
};

TEST_F(FirstStart, WritesTheInstallationKeyWhenTheMachineFileIsMissing)
{
    CSettingsStore store(&m_sink);
    EXPECT_EQ(store.GetMachineHive().GetPath(), ConfigFile("machine.reg"));
    EXPECT_EQ(store.GetUserHive().GetPath(), ConfigFile("user.reg"));
    std::string strError;
    // No machine.reg exists yet, so this call has to make the install folder and write the key
    // with the given help path.
    ASSERT_TRUE(EnsureInstallation(store.GetMachineHive(), "/usr/share/tarvex/help/tarvex.htb", strError)) << strError;

    const std::string strInstall = m_folder / "state/tarvex";
    EXPECT_TRUE(IsFolder(strInstall));
    // The whole file is compared, so parent keys without values, the order of the two values and
    // the blank lines all count.
    EXPECT_EQ(ReadFile(ConfigFile("machine.reg")),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_LOCAL_MACHINE\\Software]\n\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software]\n\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex]\n\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex\\1.00]\n"
              "\"Install Path\"=\"" + strInstall + "\"\n"
              "\"Help File\"=\"/usr/share/tarvex/help/tarvex.htb\"\n\n");

    // A later start (another store) reads it through the settings, and the Open command too.
    CSettingsStore later(&m_sink);
    CSettings& settings = later.GetSettings();
    settings.SetEnder([](int nCode) { throw CEnded{nCode}; });
    // The key exists by now. The different help path offered here names no book, so the one stored
    // by the first start must survive.
    ASSERT_TRUE(EnsureInstallation(later.GetMachineHive(), "/elsewhere.htb", strError));
    EXPECT_EQ(settings.ReadInstallValue(EInstallValue::HELP_FILE), "/usr/share/tarvex/help/tarvex.htb");
    EXPECT_EQ(settings.ReadInstallValue(EInstallValue::INSTALL_PATH), strInstall);
    // A value missing below an existing key reads as empty text; only a missing key ends the
    // program.
    EXPECT_EQ(settings.ReadInstallValue(EInstallValue::LOG_FILE), "");
    // No "Qmr File Path" has been written to the profile, so the install path is the answer.
    EXPECT_EQ(settings.GetQmrFilePath(), strInstall);
    ASSERT_TRUE(settings.WriteInstallValue("Log File", strInstall + "/night.log", 0, true));
    ASSERT_TRUE(settings.WriteProfileInt("Options", "OptFlags", 2));
    EXPECT_NE(ReadFile(ConfigFile("user.reg")).find("[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex\\Options]\n"
                                                    "\"OptFlags\"=dword:00000002\n"),
              std::string::npos);
    // The first store was made before the log file's name was written through the other one, so it
    // has to notice the changed file.
    EXPECT_EQ(store.GetSettings().ReadInstallValue(EInstallValue::LOG_FILE), strInstall + "/night.log");
    EXPECT_TRUE(m_sink.m_strLast.empty());
}

TEST_F(FirstStart, AnExistingMachineFileIsLeftAloneAndALackingKeyEndsTheProgram)
{
    // An empty file, a file with only a foreign key, and one with the application key but no
    // version key below it. All three count as existing.
    const std::string cases[] = {
        "",
        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"a\"=\"b\"\n",
        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex]\n",
    };
    ASSERT_EQ(::mkdir((m_folder / "config").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir((m_folder / "config/tarvex").c_str(), 0777), 0);
    for (const auto& strText : cases) {
        WriteFile(ConfigFile("machine.reg"), strText);
        CSettingsStore store(&m_sink);
        std::string strError;
        // Success here means only that there was nothing to set up: the file's text stays the same
        // and no install folder appears, although the key is lacking.
        ASSERT_TRUE(EnsureInstallation(store.GetMachineHive(), "/help.htb", strError));
        EXPECT_EQ(ReadFile(ConfigFile("machine.reg")), strText);
        EXPECT_FALSE(IsFolder(m_folder / "state/tarvex"));

        CSettings& settings = store.GetSettings();
        settings.SetEnder([](int nCode) { throw CEnded{nCode}; });
        // The sink outlives the store of each round, so an old message could otherwise satisfy the
        // check below.
        m_sink.m_strLast.clear();
        // Stays -1 when the read returns without ending the program, and the comparison with 1
        // then fails.
        int nCode = -1;
        try {
            settings.ReadInstallValue(EInstallValue::HELP_FILE);
        } catch (const CEnded& ended) {
            nCode = ended.m_nCode;
        }
        EXPECT_EQ(nCode, 1) << strText;
        // A search limited to position 0 tests for a prefix, so text may follow this sentence.
        EXPECT_EQ(m_sink.m_strLast.rfind("Error reading or writing from the registy.", 0), 0u);
    }
}

TEST_F(FirstStart, FoldersThatCannotBeMadeGiveAClearErrorAndWriteNothing)
{
    // XDG_STATE_HOME names a file: no install folder, so no installation key either.
    WriteFile(m_folder / "state", "a file");
    {
        CSettingsStore store(&m_sink);
        std::string strError;
        EXPECT_FALSE(EnsureInstallation(store.GetMachineHive(), "/help.htb", strError));
        EXPECT_EQ(strError, "Cannot create the folder " + (m_folder / "state/tarvex") + ": Not a directory");
        // The install folder comes before the key, so a failure there leaves no half-made
        // installation that a later start would take for a complete one.
        EXPECT_FALSE(Exists(ConfigFile("machine.reg")));
    }
    // XDG_CONFIG_HOME names a file: the settings file cannot be written.
    ASSERT_EQ(::unlink((m_folder / "state").c_str()), 0);
    // With the blocking state file removed, the install folder can be made, and the only obstacle
    // left is the settings file's own folder.
    WriteFile(m_folder / "config", "a file");
    CSettingsStore store(&m_sink);
    std::string strError;
    EXPECT_FALSE(EnsureInstallation(store.GetMachineHive(), "/help.htb", strError));
    EXPECT_EQ(strError, "Cannot write the settings file " + ConfigFile("machine.reg") + ": Not a directory");
    EXPECT_EQ(ReadFile(m_folder / "config"), "a file");
}

} // namespace
