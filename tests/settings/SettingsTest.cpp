// CSettings over memory hives: the profile's defaults, the installation key and its failures,
// the Open command's folder, and the error box that ends the program.
#include "CTestFolder.h"
#include "TestFiles.h"

#include "settings/CSettings.h"
#include "settings/ProfileValues.h"
#include "settings/StringTable.h"
#include "platform/CFileHive.h"
#include "platform/CMemoryHive.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises CSettings over two in-memory hives, one for the user's profile and one for the
// machine's installation key. Tests load registry text into a hive, call the settings, then look
// at the returned values, the exported text and the recorded messages. The fixture's ender throws
// CEnded, so a call that should end the program comes back to the test with its exit code. One
// test uses a file hive to make a write fail, and the last lets a child process really exit.
const std::string HEADER = "Windows Registry Editor Version 5.00\n\n";
// Left without the closing bracket, as is INSTALL, so that a test can append a sub key before
// closing it: PROFILE + "\\Startup]".
const std::string PROFILE = "[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex";
const std::string INSTALL = "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex";
// Compared in full with the shown text, so the spelling here has to match the program's message
// exactly.
const std::string REGISTRY_ERROR =
    "Error reading or writing from the registy.  Reinstall the product or contact Technical Support.";

struct CMessage {
    std::string m_strText;
    std::string m_strCaption;
    IMessageSink::EIcon m_nIcon;
};

// Keeps the messages in the order shown, so tests can count them as well as read them.
class CRecordingSink : public IMessageSink {
public:
    void ShowMessage(const std::string& strText, const std::string& strCaption, EIcon nIcon) override
    {
        m_lstMessages.push_back({strText, strCaption, nIcon});
    }
    std::vector<CMessage> m_lstMessages;
};

// Thrown in place of exiting. The throw also keeps the code after the ender from running, which a
// plain return would not.
struct CEnded {
    int m_nCode;
};

class Settings : public ::testing::Test {
protected:
    // Without this, a test that meets a missing installation key would end the whole test program.
    Settings() { m_settings.SetEnder([](int nCode) { throw CEnded{nCode}; }); }

    void LoadUser(const std::string& strBody) { Load(m_user, strBody); }
    void LoadMachine(const std::string& strBody) { Load(m_machine, strBody); }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this function,
    // so the calling test still goes on and is marked as failed.
    static void Load(CMemoryHive& hive, const std::string& strBody)
    {
        std::string strError;
        ASSERT_TRUE(hive.LoadText(HEADER + strBody, strError)) << strError;
    }
    // Runs a call that must end the program; returns the exit code it ended with.
    template <typename TCall>
    int EndCode(TCall call)
    {
        try {
            call();
        } catch (const CEnded& ended) {
            return ended.m_nCode;
        }
        // The call returned normally. No test expects -1, so it cannot pass for a real exit code.
        return -1;
    }

    CMemoryHive m_user{"HKEY_CURRENT_USER"};
    CMemoryHive m_machine{"HKEY_LOCAL_MACHINE"};
    CRecordingSink m_sink;
    // Declared last because it is built from the two hives and the sink; it is also destroyed
    // before them.
    CSettings m_settings{m_user, m_machine, &m_sink};
};

TEST_F(Settings, ProfileValuesThatCannotBeReadGiveTheirDefaultsAndCreateNothing)
{
    // The values cover a wrong type, a plain number, raw bytes and a number with all bits set. The
    // bytes 80,02,00,00, lowest first, make 0x280, which is 640.
    LoadUser(PROFILE + "\\Startup]\n"
                       "\"FrameX\"=\"12\"\n"             // a text where a number belongs
                       "\"FrameY\"=dword:00000007\n"
                       "\"FrameSizeX\"=hex:80,02,00,00\n"
                       "\"WindowState\"=dword:ffffffff\n"
             + PROFILE + "\\Options]\n"
                         "\"Qmr File Path\"=dword:00000001\n");
    // Taken before the reads, so the comparison at the end shows that asking for absent sections
    // and entries adds no keys or values.
    const std::string strBefore = m_user.ExportText();
    struct CCase {
        CProfileInt value;
        int nExpected;
    };
    // A text "12" is not converted: FrameX gives its default 0. The stored 0xffffffff comes back
    // as the signed number -1.
    const CCase cases[] = {
        {profile::FRAME_X, 0},                 // wrong type
        {profile::FRAME_Y, 7},
        {profile::FRAME_SIZE_X, 640},          // binary
        {profile::FRAME_SIZE_Y, 480},          // absent
        {profile::WINDOW_STATE, -1},           // stored as 0xffffffff
        {profile::EDIT_HEADER[2], 180},
        {profile::FILE_HEADER[4], 45},
        {profile::OPT_FLAGS, 0},
        {profile::FILE_BITS, 1},               // no such section
        {profile::TIP_STARTUP, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_settings.GetProfileInt(c.value), c.nExpected) << c.value.m_pszEntry;
    EXPECT_EQ(m_settings.GetProfileString(profile::FILE_TYPES), "Default");
    // The entry exists but holds a number, so the caller's default is returned, just as for an
    // absent one.
    EXPECT_EQ(m_settings.GetProfileString("Options", "Qmr File Path", "dflt"), "dflt");
    EXPECT_EQ(m_settings.GetProfileString("No\\Such\\Section", "x", "dflt"), "dflt");
    EXPECT_EQ(m_user.ExportText(), strBefore);
    EXPECT_TRUE(m_sink.m_lstMessages.empty());
}

TEST_F(Settings, ProfileWritesGoBelowTheCompanyAndApplicationKey)
{
    ASSERT_TRUE(m_settings.WriteProfileInt(profile::WINDOW_STATE, -1));
    // Lower case on purpose: key names match without regard to case, so this lands in the
    // "Startup" key made by the line before.
    ASSERT_TRUE(m_settings.WriteProfileInt("startup", "FrameX", 15));
    // The backslash in the section name leads to a key nested one level deeper.
    ASSERT_TRUE(m_settings.WriteProfileString("Options\\Default", "FileTypes", "*.txt*.doc"));
    // A long text, to show that it is read back whole and not cut to some buffer's size.
    ASSERT_TRUE(m_settings.WriteProfileString(profile::TIP_TIME_STAMP, std::string(5000, 't')));
    EXPECT_EQ(m_settings.GetProfileInt(profile::WINDOW_STATE), -1);
    EXPECT_EQ(m_settings.GetProfileInt(profile::FRAME_X), 15);
    EXPECT_EQ(m_settings.GetProfileString(profile::FILE_TYPES), "*.txt*.doc");
    EXPECT_EQ(m_settings.GetProfileString(profile::TIP_TIME_STAMP), std::string(5000, 't'));
    const std::string strText = m_user.ExportText();
    // One section under its first spelling, with the values in the order written: -1 as ffffffff
    // and 15 as 0000000f.
    EXPECT_NE(strText.find(PROFILE + "\\Startup]\n\"WindowState\"=dword:ffffffff\n\"FrameX\"=dword:0000000f\n"),
              std::string::npos) << strText;
    EXPECT_NE(strText.find(PROFILE + "\\Options\\Default]\n\"FileTypes\"=\"*.txt*.doc\"\n"), std::string::npos);
}

TEST_F(Settings, AProfileWriteThatFailsIsLostQuietly)
{
    CTestFolder folder;
    WriteFile(folder / "file", "");
    // The path runs through a plain file, so the hive's folder cannot be made and each write
    // fails.
    CFileHive unwritable(folder / "file/tarvex/user.reg", "HKEY_CURRENT_USER");
    CSettings settings(unwritable, m_machine, &m_sink);
    settings.SetEnder([](int nCode) { throw CEnded{nCode}; });
    EXPECT_FALSE(settings.WriteProfileInt(profile::FRAME_X, 5));
    // The refused 5 must not linger in memory; the read gives the default 0.
    EXPECT_EQ(settings.GetProfileInt(profile::FRAME_X), 0);
    // The false result is the only sign of the failure; the user sees no box.
    EXPECT_TRUE(m_sink.m_lstMessages.empty());
}

TEST_F(Settings, InstallValuesComeFromTheFirstSubKey)
{
    // "First" does not mean first in the text: 2.00 is loaded before 1.00, yet 1.00 is the one
    // read. The second key's upper-case spelling still names the same parent.
    LoadMachine(INSTALL + "\\2.00]\n\"Install Path\"=\"/wrong\"\n"
                + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZELLOR SOFTWARE\\TARVEX\\1.00]\n"
                  "\"Install Path\"=\"/opt/tarvex\"\n"
                  "\"Help File\"=\"/usr/share/doc/tarvex/tarvex.htb\"\n"
                  "\"Log File\"=\"/opt/tarvex/night.log\"\n");
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::INSTALL_PATH), "/opt/tarvex");
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::HELP_FILE), "/usr/share/doc/tarvex/tarvex.htb");
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::LOG_FILE), "/opt/tarvex/night.log");
    EXPECT_TRUE(m_sink.m_lstMessages.empty());
}

TEST_F(Settings, MissingOrLongInstallValuesReadWhole)
{
    // No "Log File" before the first run, and values far longer than 127 bytes.
    const std::string strLong = "/" + std::string(300, 'p');
    // Install Path is 301 characters long, and Help File has the wrong type. The key itself is
    // there, so a wrong type reads as empty, like the absent Log File, and does not end the
    // program.
    LoadMachine(INSTALL + "\\1.00]\n\"Install Path\"=\"" + strLong + "\"\n\"Help File\"=dword:00000001\n");
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::LOG_FILE), "");
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::INSTALL_PATH), strLong);
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::HELP_FILE), "");
    EXPECT_TRUE(m_sink.m_lstMessages.empty());
}

TEST_F(Settings, AMissingInstallationKeyShowsTheRegistryErrorAndEndsWithCodeOne)
{
    // In the second case the value sits directly in the application key, where it does not count:
    // install values are looked up one level below.
    const std::string cases[] = {
        "",                                                         // no key at all
        INSTALL + "]\n\"Install Path\"=\"/no/sub/key\"\n",          // the key without a sub key
        "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software]\n",        // only the company
    };
    for (const auto& strBody : cases) {
        LoadMachine(strBody);
        // The sink collects across rounds, and the count of two below holds for one round only.
        m_sink.m_lstMessages.clear();
        EXPECT_EQ(EndCode([&] { m_settings.ReadInstallValue(EInstallValue::HELP_FILE); }), 1) << strBody;
        // Writing needs the key just as reading does and must not create it. Together the two
        // calls give two messages.
        EXPECT_EQ(EndCode([&] { m_settings.WriteInstallValue("Log File", "/x.log", 0, true); }), 1) << strBody;
        ASSERT_EQ(m_sink.m_lstMessages.size(), 2u) << strBody;
        EXPECT_EQ(m_sink.m_lstMessages[0].m_strText, REGISTRY_ERROR);
        EXPECT_EQ(m_sink.m_lstMessages[0].m_strCaption, "Tarvex");
        EXPECT_EQ(m_sink.m_lstMessages[0].m_nIcon, IMessageSink::EIcon::STOP);
    }
    // Nothing was created on the way.
    EXPECT_EQ(m_machine.ExportText().find("1.00"), std::string::npos);
}

TEST_F(Settings, AnEnderThatReturnsLeavesTheCallsFailingQuietly)
{
    std::vector<int> codes;
    // Replaces the throwing ender with one that returns, so the calls carry on past the point
    // where the program would have ended.
    m_settings.SetEnder([&codes](int nCode) { codes.push_back(nCode); });
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::INSTALL_PATH), "");
    // The ender has run once for the read and once for this write, hence the two codes. With no
    // key to work on, the results are an empty text and false.
    EXPECT_FALSE(m_settings.WriteInstallValue("Log File", "/x.log", 0, true));
    EXPECT_EQ(codes, (std::vector<int>{1, 1}));
}

TEST_F(Settings, WriteInstallValueWritesIntoTheFirstSubKey)
{
    // Two versions side by side: the write has to go to 1.00, the first of them.
    LoadMachine(INSTALL + "\\1.00]\n\"Install Path\"=\"/opt/tarvex\"\n" + INSTALL + "\\1.01]\n");
    ASSERT_TRUE(m_settings.WriteInstallValue("Log File", "/opt/tarvex/night.log", 0, true));
    // The last argument selects the kind: true stores the text, false the number. Here the empty
    // text is ignored and 42 is stored.
    ASSERT_TRUE(m_settings.WriteInstallValue("Runs", "", 42, false));
    EXPECT_EQ(m_settings.ReadInstallValue(EInstallValue::LOG_FILE), "/opt/tarvex/night.log");
    CRegValue value;
    // Queried by full path in the hive, which also proves which sub key received the value.
    ASSERT_TRUE(m_machine.QueryValue("Software\\Zellor Software\\Tarvex\\1.00", "Runs", value));
    EXPECT_EQ(value, CRegValue::Number(42));
}

TEST_F(Settings, OpenFolderComesFromTheFixedKeyElseTheHomeFolderAndCreatesNothing)
{
    const std::string strHome = platform::GetHomeFolder();
    // Unlike ReadInstallValue, this lookup takes a missing key as normal: no message and no
    // ending, only the home folder.
    EXPECT_EQ(m_settings.ReadInstallPathForOpen(), strHome);
    EXPECT_EQ(m_settings.GetQmrFilePath(), strHome);
    EXPECT_EQ(m_machine.ExportText(), HEADER);   // reading made no key

    // Only the fixed path "1.00" counts here, not the first sub key.
    LoadMachine(INSTALL + "\\0.99]\n\"Install Path\"=\"/old\"\n" + INSTALL + "\\1.00]\n\"Help File\"=\"/h\"\n");
    // 0.99 has a path but is not the fixed key, and 1.00 exists without one, so the home folder is
    // still the answer.
    EXPECT_EQ(m_settings.ReadInstallPathForOpen(), strHome);
    LoadMachine(INSTALL + "\\1.00]\n\"Install Path\"=\"/opt/tarvex\"\n");
    EXPECT_EQ(m_settings.ReadInstallPathForOpen(), "/opt/tarvex");
    EXPECT_EQ(m_settings.GetQmrFilePath(), "/opt/tarvex");
    // The user's own choice in the profile wins over the install path, which was the answer just
    // before.
    ASSERT_TRUE(m_settings.WriteProfileString("Options", "Qmr File Path", "/home/ann/jobs"));
    EXPECT_EQ(m_settings.GetQmrFilePath(), "/home/ann/jobs");
    EXPECT_TRUE(m_sink.m_lstMessages.empty());
}

TEST_F(Settings, ErrorBoxJoinsTheExtraTextWithOneBlank)
{
    // With false the box only shows its text and the call returns; the ender is not used.
    m_settings.ShowErrorBox(IDS_LOG_WRITE_ERROR, false, "/opt/tarvex/night.log");
    m_settings.ShowErrorBox(IDS_LOG_WRITE_ERROR, false);
    ASSERT_EQ(m_sink.m_lstMessages.size(), 2u);
    EXPECT_EQ(m_sink.m_lstMessages[0].m_strText, "Error writing to the logfile. /opt/tarvex/night.log");
    // Without extra text there must be no blank left at the end.
    EXPECT_EQ(m_sink.m_lstMessages[1].m_strText, "Error writing to the logfile.");
}

TEST(SettingsDeathTest, EndingThroughTheErrorBoxExitsWithCodeOne)
{
    // This style runs the test program anew for the child instead of continuing from a bare fork,
    // which is more reliable when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CMemoryHive user("HKEY_CURRENT_USER");
    CMemoryHive machine("HKEY_LOCAL_MACHINE");
    // No ender is set either, so the default one ends the process.
    CSettings settings(user, machine, nullptr);   // no sink: the text goes to standard error
    // The last argument is a pattern matched against the child's standard error, so the full stop
    // is escaped.
    EXPECT_EXIT(settings.ReadInstallValue(EInstallValue::HELP_FILE), ::testing::ExitedWithCode(1),
                "Error reading or writing from the registy\\.");
}

} // namespace
