// One contract, run against both kinds of hive: what every IRegistryHive promises.
#include "CTestFolder.h"
#include "TestFiles.h"

#include "platform/CFileHive.h"
#include "platform/CMemoryHive.h"
#include "platform/LastError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

// Exported key lines start with this name, while the paths passed to the hive's methods leave it
// out.
constexpr char ROOT[] = "HKEY_CURRENT_USER";
// Also the complete export of a hive without keys, which the damaged text test relies on.
constexpr char HEADER[] = "Windows Registry Editor Version 5.00\n\n";

// How a test makes, seeds and re-opens a hive of one kind. Re-opening is what a later start of
// the program sees: the file read again, or a memory hive loaded from the text the old one exports.
struct CMemoryKind {
    static std::unique_ptr<IRegistryHive> Make(const CTestFolder&) { return std::make_unique<CMemoryHive>(ROOT); }
    // The result of LoadText is dropped on purpose: the damaged text test seeds text that fails to
    // load and then expects an empty hive.
    static std::unique_ptr<IRegistryHive> Seed(const CTestFolder&, const std::string& strText)
    {
        auto pHive = std::make_unique<CMemoryHive>(ROOT);
        std::string strError;
        pHive->LoadText(strText, strError);
        return pHive;
    }
    // Whatever the export leaves out is lost here, which is how volatile keys disappear for a
    // memory hive.
    static std::unique_ptr<IRegistryHive> Reopen(const CTestFolder& folder, const IRegistryHive& hive)
    {
        return Seed(folder, hive.ExportText());
    }
};

// Its three makers agree only on the path from PathIn, so the file on disk is the sole link
// between an old hive and a re-opened one.
struct CFileKind {
    // A folder that does not exist yet: the first change creates it.
    static std::string PathIn(const CTestFolder& folder) { return folder / "tarvex/user.reg"; }
    static std::unique_ptr<IRegistryHive> Make(const CTestFolder& folder)
    {
        return std::make_unique<CFileHive>(PathIn(folder), ROOT);
    }
    // The folder has to be there before the file is written, as nothing has changed the hive yet
    // and so nothing has created it.
    static std::unique_ptr<IRegistryHive> Seed(const CTestFolder& folder, const std::string& strText)
    {
        ::mkdir((folder / "tarvex").c_str(), 0777);
        WriteFile(PathIn(folder), strText);
        return Make(folder);
    }
    // The old hive is ignored: a change that had not reached the file by now would be missing from
    // the new hive.
    static std::unique_ptr<IRegistryHive> Reopen(const CTestFolder& folder, const IRegistryHive&)
    {
        return Make(folder);
    }
};

// Runs each test body once per kind. Since the base class depends on TKind, the tests must reach
// its members through "this->".
template <typename TKind>
class HiveContract : public ::testing::Test {
protected:
    // The new hive is built while the old one is still alive, then replaces and destroys it. A
    // reference taken from Hive() earlier dangles afterwards, so tests call Hive() again after
    // re-opening.
    void Reopen() { m_pHive = TKind::Reopen(m_folder, *m_pHive); }
    void Seed(const std::string& strText) { m_pHive = TKind::Seed(m_folder, strText); }
    IRegistryHive& Hive() { return *m_pHive; }

    // Uses EXPECT because a gtest ASSERT can only stand in a function returning void. A missing
    // key therefore records a failure and gives an empty list.
    std::vector<std::string> SubKeys(const std::string& strKey)
    {
        std::vector<std::string> names;
        EXPECT_TRUE(m_pHive->GetSubKeyNames(strKey, names)) << strKey;
        return names;
    }
    // Returns a marker for a missing value or one that is not text, so that neither can be
    // mistaken for an empty text.
    std::string Text(const std::string& strKey, const std::string& strName)
    {
        CRegValue value;
        if (!m_pHive->QueryValue(strKey, strName, value))
            return "<missing>";
        return value.m_dwType == REG_SZ ? value.m_strData : "<type " + std::to_string(value.m_dwType) + ">";
    }

    // Declared before the hive, whose initialiser passes the folder to Make; it is also destroyed
    // after it.
    CTestFolder m_folder;
    std::unique_ptr<IRegistryHive> m_pHive = TKind::Make(m_folder);
};

using HiveKinds = ::testing::Types<CMemoryKind, CFileKind>;
// Supplies the suffix gtest puts into the test names. Any type other than CMemoryKind is called
// "File", so a third kind would need its own branch.
class HiveKindNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, CMemoryKind> ? "Memory" : "File";
    }
};
TYPED_TEST_SUITE(HiveContract, HiveKinds, HiveKindNames);

TYPED_TEST(HiveContract, KeyAndValueNamesIgnoreAsciiCaseAndKeepTheirFirstSpelling)
{
    IRegistryHive& hive = this->Hive();
    ASSERT_TRUE(hive.CreateKey("Software\\Zellor Software", false));
    // Differs from the created key in case only, so it must land in that key and not make a second
    // one.
    ASSERT_TRUE(hive.SetValue("SOFTWARE\\zellor software", "Qmr File Path", CRegValue::Text("/a")));
    ASSERT_TRUE(hive.SetValue("software\\ZELLOR SOFTWARE", "QMR FILE PATH", CRegValue::Text("/b")));
    // Only ASCII letters fold: "É" and "é" are different names.
    ASSERT_TRUE(hive.SetValue("Software\\\xC3\x89", "x", CRegValue::Text("upper")));
    ASSERT_TRUE(hive.SetValue("Software\\\xC3\xA9", "x", CRegValue::Text("lower")));
    // The first pass checks the live hive; the re-open at its end makes the second pass check what
    // was stored.
    for (int nPass = 0; nPass < 2; ++nPass) {
        SCOPED_TRACE(nPass == 0 ? "as written" : "re-opened");
        EXPECT_TRUE(this->Hive().KeyExists("software\\zellor SOFTWARE"));
        EXPECT_EQ(this->Text("Software\\Zellor Software", "qmr file path"), "/b");
        // The accented names sort by their bytes: 5A for "Z" comes first, then C3 89, then C3 A9.
        EXPECT_EQ(this->SubKeys("Software"), (std::vector<std::string>{"Zellor Software", "\xC3\x89", "\xC3\xA9"}));
        EXPECT_EQ(this->Text("Software\\\xC3\x89", "x"), "upper");
        // The value is the second one written, but the name keeps the spelling of the first write.
        EXPECT_NE(this->Hive().ExportText().find("\"Qmr File Path\"=\"/b\""), std::string::npos);
        this->Reopen();
    }
}

// The order matters beyond display: CSettings reads the installation values from the first sub
// key.
TYPED_TEST(HiveContract, SubKeysEnumerateSortedByUpperCasedBytes)
{
    // Upper-casing puts "_" (0x5F) after the letters; lower-casing would put it before them.
    for (const char* pszName : {"b", "_x", "C0", "A", "\xC3\xA9", "c1", "a1", "1.00", "10"})
        ASSERT_TRUE(this->Hive().CreateKey(std::string("Tarvex\\") + pszName, false));
    // "." (0x2E) sorts before "0" (0x30), so "1.00" precedes "10". "A" is a prefix of "A1", so it
    // precedes "a1". Bytes count as unsigned, which puts 0xC3 last.
    const std::vector<std::string> expected{"1.00", "10", "A", "a1", "b", "C0", "c1", "_x", "\xC3\xA9"};
    EXPECT_EQ(this->SubKeys("Tarvex"), expected);
    this->Reopen();
    EXPECT_EQ(this->SubKeys("Tarvex"), expected);
}

TYPED_TEST(HiveContract, ValuesRoundTripByteForByte)
{
    struct CCase {
        const char* pszName;
        CRegValue value;
    };
    // Each entry strains one part of the text form: quoting and escapes, line breaks and zero
    // bytes that a quoted text cannot hold, long data, the unnamed default value, and a type that
    // is neither text, number nor plain binary.
    const std::vector<CCase> cases{
        {"empty", CRegValue::Text("")},
        {"backslashes", CRegValue::Text("C:\\Tools\\")},
        {"quotes", CRegValue::Text("say \"hi\" \\\"")},
        {"high bytes", CRegValue::Text("caf\xC3\xA9 \xFF\xFE")},
        {"line breaks", CRegValue::Text("one\ntwo\r\nthree")},
        {"zero byte", CRegValue::Text(std::string("a\0b", 3))},
        {"long", CRegValue::Text(std::string(10000, 'x') + "/end")},
        {"blanks", CRegValue::Text("  both ends  ")},
        {"zero", CRegValue::Number(0)},
        {"ten", CRegValue::Number(10)},
        {"all bits", CRegValue::Number(0xFFFFFFFFu)},
        {"binary", CRegValue{REG_BINARY, std::string("\x00\x01\xFF", 3), 0}},
        {"other type", CRegValue{7, std::string(60, '\x41'), 0}},
        {"", CRegValue::Text("the default value")},
        {"name \"with\" \\ marks", CRegValue::Text("v")},
    };
    // All values share one key, so an entry that is written badly can also spoil its neighbours.
    for (const auto& c : cases)
        ASSERT_TRUE(this->Hive().SetValue("Software\\Values", c.pszName, c.value)) << c.pszName;
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (const auto& c : cases) {
            CRegValue value;
            ASSERT_TRUE(this->Hive().QueryValue("Software\\Values", c.pszName, value)) << c.pszName;
            // Compares the whole value, so a text that came back as binary with the same bytes
            // would fail.
            EXPECT_EQ(value, c.value) << c.pszName << (nPass ? " (re-opened)" : "");
        }
        this->Reopen();
    }
}

TYPED_TEST(HiveContract, MissingKeysAndValuesFailWithNotFound)
{
    ASSERT_TRUE(this->Hive().SetValue("Software\\Tarvex", "n", CRegValue::Number(1)));
    // Filled beforehand to show that a failed call leaves its output arguments alone.
    CRegValue value = CRegValue::Text("untouched");
    std::vector<std::string> names{"untouched"};
    // Cleared first, so that an old ENOENT cannot make the check pass.
    platform::SetLastError(0);
    EXPECT_FALSE(this->Hive().QueryValue("Software\\Tarvex", "absent", value));
    EXPECT_EQ(platform::GetLastError(), ENOENT);
    EXPECT_FALSE(this->Hive().QueryValue("Software\\Absent", "n", value));
    EXPECT_FALSE(this->Hive().GetSubKeyNames("Software\\Absent", names));
    // "n" is a value of that key, not a sub key, so it does not count as a key path.
    EXPECT_FALSE(this->Hive().KeyExists("Software\\Tarvex\\n"));
    EXPECT_EQ(value, CRegValue::Text("untouched"));
    EXPECT_EQ(names, std::vector<std::string>{"untouched"});
    // The empty path names the root, which exists without being created.
    EXPECT_TRUE(this->Hive().KeyExists(""));
}

TYPED_TEST(HiveContract, BadPathsAndNamesAreRefusedAndChangeNothing)
{
    ASSERT_TRUE(this->Hive().CreateKey("Software", false));
    const std::string strBefore = this->Hive().ExportText();
    // An empty name in the middle, at the end and at the start of a path, then line breaks, which
    // would split a key line in the exported text.
    for (const char* pszKey : {"Software\\\\x", "Software\\", "\\Software", "a\nb", "a\rb"}) {
        platform::SetLastError(0);
        EXPECT_FALSE(this->Hive().CreateKey(pszKey, false)) << pszKey;
        EXPECT_EQ(platform::GetLastError(), EINVAL) << pszKey;
        EXPECT_FALSE(this->Hive().SetValue(pszKey, "n", CRegValue::Number(1))) << pszKey;
    }
    EXPECT_FALSE(this->Hive().SetValue("Software", "line\nbreak", CRegValue::Number(1)));
    // The good value comes first, so writing one by one would leave it behind; all names must be
    // checked before the first change. The explicit length 4 keeps the zero byte in the second
    // name.
    EXPECT_FALSE(this->Hive().SetValues("Software", {{"good", CRegValue::Number(1)}, {std::string("nul\0", 4), CRegValue::Number(2)}}));
    // Compares the full text, so neither a half-made key nor a stray value can slip through.
    EXPECT_EQ(this->Hive().ExportText(), strBefore);
}

TYPED_TEST(HiveContract, SetValuesCreatesTheKeyWithAllItsValues)
{
    // None of the four levels exists yet; the call makes them all together with the values.
    ASSERT_TRUE(this->Hive().SetValues("Software\\Zellor Software\\Tarvex\\1.00",
                                       {{"Install Path", CRegValue::Text("/s")}, {"Help File", CRegValue::Text("/h")}}));
    this->Reopen();
    EXPECT_EQ(this->SubKeys("Software\\Zellor Software"), std::vector<std::string>{"Tarvex"});
    EXPECT_EQ(this->Text("Software\\Zellor Software\\Tarvex\\1.00", "Install Path"), "/s");
    EXPECT_EQ(this->Text("Software\\Zellor Software\\Tarvex\\1.00", "Help File"), "/h");
}

TYPED_TEST(HiveContract, ReadsCrLfBlankLinesAndComments)
{
    // The second key line is in lower case, root name included, and must still fall below the
    // "Options" key of the first.
    this->Seed("Windows Registry Editor Version 5.00\r\n"
               "\r\n"
               "; written by hand\r\n"
               "[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex\\Options]\r\n"
               "   ; indented comment\r\n"
               "\"Qmr File Path\"=\"/home/ann/jobs\"\r\n"
               "\r\n"
               "\"OptFlags\"=dword:00000003\r\n"
               "[hkey_current_user\\software\\zellor software\\tarvex\\options\\Default]\r\n"
               "\"FileTypes\"=\"*.txt*.doc\"\r\n");
    const std::string strOptions = "Software\\Zellor Software\\Tarvex\\Options";
    EXPECT_EQ(this->Text(strOptions, "Qmr File Path"), "/home/ann/jobs");
    CRegValue flags;
    ASSERT_TRUE(this->Hive().QueryValue(strOptions, "OptFlags", flags));
    EXPECT_EQ(flags, CRegValue::Number(3));
    EXPECT_EQ(this->Text(strOptions + "\\Default", "FileTypes"), "*.txt*.doc");
    // Carriage returns are accepted when reading but not kept: the export has plain line feeds.
    EXPECT_EQ(this->Hive().ExportText().find('\r'), std::string::npos);
}

TYPED_TEST(HiveContract, DamagedTextReadsAsEmpty)
{
    // The key line itself is sound, but the unclosed text after it makes the whole load fail, so
    // the key must not remain either.
    this->Seed(std::string(HEADER) + "[HKEY_CURRENT_USER\\Software]\n\"a\"=\"unterminated\n");
    EXPECT_FALSE(this->Hive().KeyExists("Software"));
    EXPECT_EQ(this->Hive().ExportText(), HEADER);
}

TYPED_TEST(HiveContract, VolatileKeysWorkButAreNeverExported)
{
    // Valid only until the re-open below; after that the test goes back to Hive().
    IRegistryHive& hive = this->Hive();
    ASSERT_TRUE(hive.SetValue("Software\\Kept", "k", CRegValue::Number(1)));
    // One call makes both "Gone" and "Deeper", and both become volatile; "Kept" existed already
    // and stays permanent.
    ASSERT_TRUE(hive.CreateKey("Software\\Kept\\Gone\\Deeper", true));
    ASSERT_TRUE(hive.SetValue("Software\\Kept\\Gone", "v", CRegValue::Text("memory only")));
    // A key made below a volatile key is volatile too, even when asked for a permanent one.
    ASSERT_TRUE(hive.SetValue("Software\\Kept\\Gone\\Child", "c", CRegValue::Number(2)));
    ASSERT_TRUE(hive.CreateKey("Software\\Kept\\Gone\\Other", false));
    // Creating an existing permanent key as volatile leaves it permanent.
    ASSERT_TRUE(hive.CreateKey("Software\\Kept", true));
    // Written after the volatile request, so finding it after the re-open proves that the key
    // stayed permanent.
    ASSERT_TRUE(hive.SetValue("Software\\Kept", "k2", CRegValue::Number(3)));

    EXPECT_EQ(this->Text("Software\\Kept\\Gone", "v"), "memory only");
    // Volatile keys are listed like others while the hive lives.
    EXPECT_EQ(this->SubKeys("Software\\Kept"), std::vector<std::string>{"Gone"});
    EXPECT_EQ(this->SubKeys("Software\\Kept\\Gone"), (std::vector<std::string>{"Child", "Deeper", "Other"}));
    const std::string strText = hive.ExportText();
    EXPECT_EQ(strText.find("Gone"), std::string::npos) << strText;
    EXPECT_EQ(strText.find("memory only"), std::string::npos);

    this->Reopen();
    EXPECT_FALSE(this->Hive().KeyExists("Software\\Kept\\Gone"));
    // SubKeys also expects the call to succeed, so this shows that "Kept" itself survived, now
    // without children.
    EXPECT_TRUE(this->SubKeys("Software\\Kept").empty());
    CRegValue value;
    ASSERT_TRUE(this->Hive().QueryValue("Software\\Kept", "k2", value));
    EXPECT_EQ(value, CRegValue::Number(3));
}

// Each thread writes names of its own, such as "t2_7", so nothing is overwritten by design and
// each of the 4 * 25 = 100 values must be found at the end. One lost to a clash between two
// writers shows up as missing.
TYPED_TEST(HiveContract, ThreadsReadingAndWritingTogetherLoseNothing)
{
    constexpr int THREADS = 4;
    constexpr int VALUES = 25;
    IRegistryHive& hive = this->Hive();
    std::vector<std::thread> threads;
    for (int nThread = 0; nThread < THREADS; ++nThread) {
        // nThread is captured by value, because the loop changes it while the thread runs; the
        // hive is shared by reference.
        threads.emplace_back([&hive, nThread] {
            for (int n = 0; n < VALUES; ++n) {
                // The result is not looked at here; a failed write shows up in the final check.
                hive.SetValue("Software\\Shared", "t" + std::to_string(nThread) + "_" + std::to_string(n),
                              CRegValue::Number(static_cast<uint32_t>(n)));
                CRegValue value;
                // Thread 0 may not have written this value yet, so either outcome is fine. The two
                // reads are there to overlap with the writes.
                hive.QueryValue("Software\\Shared", "t0_0", value);
                std::vector<std::string> names;
                hive.GetSubKeyNames("Software", names);
            }
        });
    }
    // The threads must be finished before the re-open destroys the hive they use.
    for (auto& thread : threads)
        thread.join();
    this->Reopen();
    for (int nThread = 0; nThread < THREADS; ++nThread) {
        for (int n = 0; n < VALUES; ++n) {
            CRegValue value;
            EXPECT_TRUE(this->Hive().QueryValue("Software\\Shared", "t" + std::to_string(nThread) + "_" + std::to_string(n), value));
            EXPECT_EQ(value, CRegValue::Number(static_cast<uint32_t>(n)));
        }
    }
}

} // namespace
