// A program installed after starts from a build tree: the "Help File" the build's first start wrote
// and the build's own desktop association must not outlive the build's use.
#include "CScopedEnv.h"
#include "CTestFolder.h"
#include "TestFiles.h"

#include "app/FileAssociation.h"
#include "app/FirstStart.h"
#include "platform/CRegValue.h"
#include "settings/CSettingsStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Checks what the first start of an installed program does with leftovers of a build tree: the
// stored help path and the user's own desktop association. The help test writes a machine.reg for
// each row, opens a store on it, calls EnsureInstallation and reads the value back. The
// association tests lay out a small installation in a temporary folder and call
// WriteFileAssociation, first as the build and then as the installed program, or over files the
// user has edited. The sink discards messages, since the outcome is read from the hive and the
// files.
class CSilentSink : public IMessageSink {
public:
    void ShowMessage(const std::string&, const std::string&, EIcon) override {}
};

// Asks the hive directly instead of going through CSettings, where a missing key would end the
// program. "(none)" keeps a missing value apart from an empty one, which one of the rows stores.
std::string HelpFileOf(CSettingsStore& store)
{
    CRegValue value;
    if (!store.GetMachineHive().QueryValue("Software\\Zellor Software\\Tarvex\\1.00", "Help File", value))
        return "(none)";
    return value.m_strData;
}

TEST(InstalledProgram, AHelpFileThatNamesNoBookBecomesTheInstalledOne)
{
    CTestFolder folder;
    CScopedEnv config("XDG_CONFIG_HOME", folder / "config");
    CScopedEnv state("XDG_STATE_HOME", folder / "state");
    const std::string strInstalled = folder / "usr/share/tarvex/tarvex-help.zip";
    const std::string strOtherBook = folder / "other/tarvex-help.zip";
    WriteFile(strInstalled, "PK");
    WriteFile(strOtherBook, "PK");
    // The stored path gives way only when it names no book and the offered one does. In the last
    // row neither zip exists, so "gone.zip" stays.
    const struct {
        std::string strStored;     // what an earlier start wrote
        std::string strInstalled;  // the book this program brings
        std::string strAfter;
    } CASES[] = {
        {folder / "build/share/tarvex/tarvex-help.zip", strInstalled, strInstalled},   // the build tree is gone
        {"", strInstalled, strInstalled},
        {folder.GetPath(), strInstalled, strInstalled},                                  // a folder is no book
        {strOtherBook, strInstalled, strOtherBook},                                      // a book: kept
        {folder / "gone.zip", folder / "missing/tarvex-help.zip", folder / "gone.zip"},  // nothing better to give
    };
    for (const auto& c : CASES) {
        // Each row begins without a settings folder, so nothing from the row before can affect it.
        RemoveTree(folder / "config");
        // Has to be there before EnsureInstallation runs: with no machine file it would write a
        // new key instead of judging the stored path.
        WriteFile(folder / "config/tarvex/machine.reg",
                  "Windows Registry Editor Version 5.00\n\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Zellor Software\\Tarvex\\1.00]\n"
                  "\"Install Path\"=\"/var/tmp\"\n"
                  "\"Help File\"=\"" + c.strStored + "\"\n");
        CSilentSink sink;
        CSettingsStore store(&sink);
        std::string strError;
        // Having no better book to offer is not an error, so the last row succeeds too.
        ASSERT_TRUE(EnsureInstallation(store.GetMachineHive(), c.strInstalled, strError)) << strError;
        EXPECT_EQ(HelpFileOf(store), c.strAfter) << c.strStored;
        // Read from the file on disk: correcting the help path must leave the neighbouring value
        // as it was.
        EXPECT_NE(ReadFile(folder / "config/tarvex/machine.reg").find("\"Install Path\"=\"/var/tmp\""), std::string::npos);
    }
}

class InstalledAssociation : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so the paths declared further down are
    // ready. Mode 0755 makes the program executable, as a search along PATH for the entry's bare
    // "tarvex" requires.
    InstalledAssociation()
    {
        WriteFile(m_strProgram, "#!/bin/sh\n", 0755);
        WriteFile(m_strShare + "/applications/tarvex.desktop", "[Desktop Entry]\nType=Application\nExec=tarvex %f\n");
        WriteFile(m_strShare + "/mime/packages/tarvex.xml",
                  "<mime-type type=\"application/x-qmr\"><glob pattern=\"*.qmr\"/></mime-type>\n");
    }
    CTestFolder m_folder;
    std::string m_strProgram = m_folder / "usr/bin/tarvex";
    std::string m_strShare = m_folder / "usr/share";
    std::string m_strData = m_folder / "home/.local/share";
    // The temporary folder comes first, so "tarvex" resolves to m_strProgram even on a machine
    // that has its own in /usr/bin.
    CScopedEnv m_path{"PATH", m_folder / "usr/bin" + ":/usr/bin:/bin"};
    // The only data folder searched, which keeps an association installed on the machine out of
    // the test.
    CScopedEnv m_dataDirs{"XDG_DATA_DIRS", m_strShare};
};

TEST_F(InstalledAssociation, TheInstalledProgramRemovesWhatABuildOfItWrote)
{
    // A start from the build tree wrote the user's own association.
    association::CResult result;
    // The build's path is not the program the installed entry starts, so the installation does not
    // cover it and it gets an entry of its own.
    ASSERT_TRUE(association::WriteFileAssociation(m_strData, m_folder / "src/build/tarvex", result)) << result.m_strError;
    ASSERT_TRUE(result.m_bDesktopWritten);
    const std::string strEntry = association::GetDesktopEntryPath(m_strData);
    const std::string strMime = association::GetMimePackagePath(m_strData);
    ASSERT_TRUE(Exists(strEntry));

    // The same data folder, now with the covered program: the build's two files are no longer
    // needed and have to go, or the user's entry would still start the build.
    ASSERT_TRUE(association::WriteFileAssociation(m_strData, m_strProgram, result)) << result.m_strError;
    EXPECT_TRUE(result.m_bInstalled);
    EXPECT_FALSE(Exists(strEntry));
    EXPECT_FALSE(Exists(strMime));
    // A second start has nothing left to do.
    ASSERT_TRUE(association::WriteFileAssociation(m_strData, m_strProgram, result));
    // Coverage is reported on every such start, not just on the one that removed something.
    EXPECT_TRUE(result.m_bInstalled);
}

TEST_F(InstalledAssociation, FilesTheUserChangedOrWroteStay)
{
    const std::string strEntry = association::GetDesktopEntryPath(m_strData);
    const std::string strMime = association::GetMimePackagePath(m_strData);
    std::string strBuilt;
    ASSERT_TRUE(association::BuildDesktopEntry(m_folder / "src/build/tarvex", strBuilt));
    // One text is a generated entry with a single line added, the other starts a different
    // program. Even the small edit makes the file the user's own.
    for (const std::string& strText : {strBuilt + "NoDisplay=true\n", std::string("[Desktop Entry]\nExec=my-editor %f\n")}) {
        WriteFile(strEntry, strText);
        WriteFile(strMime, association::BuildMimePackage() + "<!-- mine -->\n");
        association::CResult result;
        // Leaving the user's files in place is still a success.
        ASSERT_TRUE(association::WriteFileAssociation(m_strData, m_strProgram, result)) << result.m_strError;
        EXPECT_EQ(ReadFile(strEntry), strText);
        EXPECT_EQ(ReadFile(strMime), association::BuildMimePackage() + "<!-- mine -->\n");
    }
}

} // namespace
