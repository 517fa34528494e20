// The entry commands over a batch: which dialog each command and each entry kind opens with which
// modes, how the entry is built and placed, identifiers, Cancel, one refill per change, and the
// "Options\Default" entry.
#include "CStubSetupRuns.h"

#include "CBrowserStateStub.h"
#include "model/CEntryCommands.h"
#include "model/EntryFlags.h"
#include "model/CBatch.h"
#include "platform/CMemoryHive.h"
#include "settings/CSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ERun = CStubSetupRuns::ERun;

// Destination "/dest" and process list "old" differ from the dialog answer set up in the fixture,
// so a check can tell an entry left alone from one rebuilt out of that answer.
std::unique_ptr<CDirCopy> MakeEntry(const std::string& strSource, uint32_t dwFlags, int32_t nKind, int32_t nId)
{
    auto pEntry = std::make_unique<CDirCopy>(strSource, "/dest", dwFlags, nKind, nId);
    pEntry->m_lstProcess = {"old"};
    return pEntry;
}

// Each test gets a fresh fixture, so batch, recorded runs, browser modes and refill count start
// clean. Within one test they carry over, and the table tests must reset by hand whatever their
// checks count.
class EntryCommands : public ::testing::Test {
protected:
    // The answer that each accepted run gives. Both lists are filled so that a command which must
    // drop one is caught: a script entry may keep neither, a file type entry only the items.
    EntryCommands()
    {
        m_runs.m_result.strSource = "/src";
        m_runs.m_result.strDestination = "/dst";
        m_runs.m_result.dwFlags = EF_SUBFOLDERS | EF_NO_ATTRIBUTES;
        m_runs.m_result.lstItems = {"a", "b"};
        m_runs.m_result.lstFolderTypes = {"*.h"};
    }
    // Three entries with identifiers 0, 1, 2, not modified.
    void AddThree(uint32_t dwSecondFlags = EF_FOLDERS, int32_t nSecondKind = 1)
    {
        m_batch.AppendEntry(MakeEntry("/one", 0, 0, 0));
        m_batch.AppendEntry(MakeEntry("/two", dwSecondFlags, nSecondKind, 1));
        m_batch.AppendEntry(MakeEntry("/three", 0, 0, 2));
        // Cleared here so that a later IsModified() speaks only for the command under test and not
        // for this preparation.
        m_batch.SetModifiedFlag(false);
    }
    // The refill callback captures this, so the returned object must not outlive the fixture.
    // Without a settings argument the commands get a null pointer.
    CEntryCommands Commands(IBrowserState* pBrowser, const CSettings* pSettings = nullptr)
    {
        return CEntryCommands(m_batch, pBrowser, &m_runs, pSettings, [this] { ++m_nRefills; });
    }

    CBatch m_batch;
    CStubSetupRuns m_runs;
    CBrowserStateStub m_browser;
    // Counted up by the callback from Commands(): one for each command that changes the batch,
    // none for a cancelled or refused one.
    int m_nRefills = 0;
};

} // namespace

TEST_F(EntryCommands, EditingTheSecondOfThreeKeepsItSecondWithTheNextFreeIdentifier)
{
    AddThree();
    auto commands = Commands(&m_browser);
    ASSERT_TRUE(commands.EditEntryAt(1));
    ASSERT_EQ(m_batch.GetEntryCount(), 3);
    EXPECT_EQ(m_batch.GetEntry(0).m_strSource, "/one");
    EXPECT_EQ(m_batch.GetEntry(1).m_strSource, "/src");
    // The row keeps its place but not its identifier: 0, 1 and 2 are in use when the replacement
    // is built, so it gets 3 rather than its old 1.
    EXPECT_EQ(m_batch.GetEntry(1).m_nId, 3);
    EXPECT_EQ(m_batch.GetEntry(2).m_strSource, "/three");
    EXPECT_TRUE(m_batch.IsModified());
    EXPECT_EQ(m_nRefills, 1);
}

// Both rows carry identifier 7, so a search by identifier would stop at "/first". The row index
// alone has to decide, both for the entry shown in the dialog and for the one replaced.
TEST_F(EntryCommands, EditingOneOfTwoEntriesWithOneIdentifierEditsTheChosenRow)
{
    m_batch.AppendEntry(MakeEntry("/first", 0, 0, 7));
    m_batch.AppendEntry(MakeEntry("/second", 0, 0, 7));
    auto commands = Commands(&m_browser);
    ASSERT_TRUE(commands.EditEntryAt(1));
    ASSERT_EQ(m_runs.m_lstCalls.size(), 1u);
    EXPECT_EQ(m_runs.m_lstCalls[0].entry->m_strSource, "/second");
    EXPECT_EQ(m_batch.GetEntry(0).m_strSource, "/first");
    EXPECT_EQ(m_batch.GetEntry(1).m_strSource, "/src");
}

TEST_F(EntryCommands, EachEntryKindOpensItsDialogAndKeepsItsKind)
{
    struct CCase {
        const char* pszName;
        uint32_t dwFlags;
        int32_t nKind;
        ERun nRun;
        bool bFiles;
        bool bDelete;
        int32_t nNewKind;
        bool bFolderTypes;   // the replacement carries the dialog's folder types
    };
    // The script flags outweigh the kind: EF_WSH_SCRIPT with kind 4 and EF_DOS_BATCH with kind 1
    // both lead to the script run, and the new kind is 1 either way. Without them kind 0 leads to
    // the file type run, and kinds 1 and 5 to the copy run, in files mode unless EF_FOLDERS is
    // set. The copy run leaves the kind as it was, so 5 stays 5.
    const CCase CASES[] = {
        {"file types", EF_SUBFOLDERS, 0, ERun::FILE_TYPE, false, false, 0, false},
        {"file types, delete", EF_DELETE, 0, ERun::FILE_TYPE, false, true, 0, false},
        {"script kept as kind 1", EF_WSH_SCRIPT, 4, ERun::SCRIPT, false, false, 1, false},
        {"batch file", EF_DOS_BATCH, 1, ERun::SCRIPT, false, false, 1, false},
        {"files", 0, 1, ERun::COPY, true, false, 1, true},
        {"files, delete", EF_DELETE, 1, ERun::COPY, true, true, 1, true},
        {"folders, odd kind kept", EF_FOLDERS, 5, ERun::COPY, false, false, 5, true},
        {"folders, delete", EF_FOLDERS | EF_DELETE | EF_DELETE_FOLDERS, 1, ERun::COPY, false, true, 1, true},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszName);
        // The batch and the call list outlive a pass of the loop. Emptying both puts the entry
        // under test back at index 1 and its run at index 0.
        m_batch.DeleteContents();
        m_runs.m_lstCalls.clear();
        AddThree(c.dwFlags, c.nKind);
        auto commands = Commands(&m_browser);
        ASSERT_TRUE(commands.EditEntryAt(1));
        ASSERT_EQ(m_runs.m_lstCalls.size(), 1u);
        const auto& call = m_runs.m_lstCalls[0];
        EXPECT_EQ(call.nRun, c.nRun);
        EXPECT_EQ(call.bFiles, c.bFiles);
        EXPECT_EQ(call.bDelete, c.bDelete);
        EXPECT_EQ(call.pBrowser, &m_browser);
        ASSERT_TRUE(call.entry.has_value());
        EXPECT_EQ(call.entry->m_strSource, "/two");
        const CDirCopy& edited = m_batch.GetEntry(1);
        EXPECT_EQ(edited.m_nKind, c.nNewKind);
        // The flags are taken whole from the answer, not merged with the old ones: an entry that
        // had EF_DELETE ends with exactly the flags of m_result.
        EXPECT_EQ(edited.m_dwFlags, m_runs.m_result.dwFlags);
        // The answer carries "/dst" and the items a and b in this case too, so empty fields show
        // that the command left them out.
        if (c.nRun == ERun::SCRIPT) {
            EXPECT_EQ(edited.m_strDest, "");
            EXPECT_TRUE(edited.m_lstProcess.empty());
        } else {
            EXPECT_EQ(edited.m_strDest, "/dst");
            EXPECT_EQ(edited.m_lstProcess, (std::vector<std::string>{"a", "b"}));
        }
        EXPECT_EQ(edited.m_lstFolderTypes, c.bFolderTypes ? std::vector<std::string>{"*.h"} : std::vector<std::string>{});
    }
}

TEST_F(EntryCommands, CancelChangesNothing)
{
    AddThree();
    // Comparing the saved bytes catches a change to any saved field of any entry without naming
    // the fields one by one.
    const std::string strBefore = m_batch.SaveToBytes();
    m_runs.m_bOk = false;
    auto commands = Commands(&m_browser);
    EXPECT_FALSE(commands.AddFileTypeEntry());
    EXPECT_FALSE(commands.AddCopyEntry());
    EXPECT_FALSE(commands.AddScriptEntry());
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(commands.EditEntryAt(n));
    // Three adds and three edits: each command did reach its dialog, so the unchanged batch is due
    // to the refusal and not to an early return.
    EXPECT_EQ(m_runs.m_lstCalls.size(), 6u);
    EXPECT_EQ(m_batch.SaveToBytes(), strBefore);
    EXPECT_FALSE(m_batch.IsModified());
    EXPECT_EQ(m_nRefills, 0);
}

// With rows 0 to 2, the values -1 and 3 are the nearest on either side. The check has to come
// before the run, since a dialog for a missing row would have no entry to show.
TEST_F(EntryCommands, AnIndexOutOfRangeOpensNoDialog)
{
    AddThree();
    auto commands = Commands(&m_browser);
    EXPECT_FALSE(commands.EditEntryAt(-1));
    EXPECT_FALSE(commands.EditEntryAt(3));
    EXPECT_TRUE(m_runs.m_lstCalls.empty());
    EXPECT_EQ(m_nRefills, 0);
}

TEST_F(EntryCommands, AddCommandsTakeTheirModesFromTheBrowserAndAppendOneEntry)
{
    struct CCase {
        const char* pszName;
        bool bTreeDelete, bListDelete;
        int nSelKind;
        int nCommand;   // 0 file types, 1 copy, 2 script
        ERun nRun;
        bool bFiles, bDelete;
        int32_t nKind;
    };
    // The file type command follows the tree's delete mode alone. The copy command needs more:
    // with both panes in delete mode it deletes, with only the tree in it the run is still a plain
    // copy. The script command passes false even with both set.
    const CCase CASES[] = {
        {"file types", false, false, 0, 0, ERun::FILE_TYPE, false, false, 0},
        {"file types, tree in delete mode", true, false, 0, 0, ERun::FILE_TYPE, false, true, 0},
        {"file types, only the list in delete mode", false, true, 0, 0, ERun::FILE_TYPE, false, false, 0},
        {"copy, no selection yet: folders", false, false, IBrowserState::SEL_NONE, 1, ERun::COPY, false, false, 1},
        {"copy of files", false, false, IBrowserState::SEL_FILES, 1, ERun::COPY, true, false, 1},
        {"copy of folders", false, false, IBrowserState::SEL_FOLDERS, 1, ERun::COPY, false, false, 1},
        {"delete files", true, true, IBrowserState::SEL_FILES, 1, ERun::COPY, true, true, 1},
        {"copy, only the tree in delete mode", true, false, IBrowserState::SEL_FILES, 1, ERun::COPY, true, false, 1},
        {"script", true, true, 0, 2, ERun::SCRIPT, false, false, 1},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszName);
        m_batch.DeleteContents();
        m_runs.m_lstCalls.clear();
        // Reset for each row, because the check at the end of the loop expects exactly one refill.
        m_nRefills = 0;
        AddThree();
        m_browser.m_bTreeDeleteMode = c.bTreeDelete;
        m_browser.m_bListDeleteMode = c.bListDelete;
        m_browser.m_nSelKind = c.nSelKind;
        auto commands = Commands(&m_browser);
        const bool bAdded = c.nCommand == 0   ? commands.AddFileTypeEntry()
                            : c.nCommand == 1 ? commands.AddCopyEntry()
                                              : commands.AddScriptEntry();
        ASSERT_TRUE(bAdded);
        ASSERT_EQ(m_runs.m_lstCalls.size(), 1u);
        EXPECT_EQ(m_runs.m_lstCalls[0].nRun, c.nRun);
        EXPECT_EQ(m_runs.m_lstCalls[0].bFiles, c.bFiles);
        EXPECT_EQ(m_runs.m_lstCalls[0].bDelete, c.bDelete);
        // An add passes no entry to the run, which is how it differs from an edit in the record.
        EXPECT_FALSE(m_runs.m_lstCalls[0].entry.has_value());
        ASSERT_EQ(m_batch.GetEntryCount(), 4);
        // AddThree fills rows 0 to 2 with identifiers 0 to 2, so the appended entry has both index
        // 3 and identifier 3.
        const CDirCopy& added = m_batch.GetEntry(3);
        EXPECT_EQ(added.m_nId, 3);
        EXPECT_EQ(added.m_nKind, c.nKind);
        EXPECT_EQ(added.m_strSource, "/src");
        // Only the copy run's folder types reach the entry, though the answer offers "*.h" to all
        // three commands.
        EXPECT_EQ(added.m_lstFolderTypes.empty(), c.nRun != ERun::COPY);
        EXPECT_TRUE(m_batch.IsModified());
        EXPECT_EQ(m_nRefills, 1);
    }
}

TEST_F(EntryCommands, WithoutBrowserThereIsNoModeAndNoPath)
{
    // Browser and settings are both null here, and the commands must still succeed: the modes fall
    // back to folders and no delete, the paths to empty strings.
    auto commands = CEntryCommands(m_batch, nullptr, &m_runs, nullptr, [this] { ++m_nRefills; });
    ASSERT_TRUE(commands.AddCopyEntry());
    EXPECT_FALSE(m_runs.m_lstCalls[0].bFiles);
    EXPECT_FALSE(m_runs.m_lstCalls[0].bDelete);
    ASSERT_TRUE(commands.AddDefaultEntry());
    // The copy entry took index 0 of the empty batch, so the default entry is at 1.
    EXPECT_EQ(m_batch.GetEntry(1).m_strSource, "");
    EXPECT_EQ(m_batch.GetEntry(1).m_strDest, "");
    EXPECT_EQ(m_nRefills, 2);
}

TEST(DefaultFileTypes, Parsing)
{
    struct CCase {
        const char* pszText;
        std::vector<std::string> lstPatterns;
    };
    // The cases fit one rule: split at each '*' and '.', drop empty pieces, and put "*." before
    // the rest. So "*.tar.gz" leaves tar and gz and gives two patterns, while "*.*.*" leaves
    // nothing. The text "*.*" is the exception and comes back whole.
    const CCase CASES[] = {
        {"*.txt*.doc", {"*.txt", "*.doc"}},
        {"*.*", {"*.*"}},
        {"Default", {"*.Default"}},
        {"*.txt", {"*.txt"}},
        {"", {}},
        {"*.tar.gz", {"*.tar", "*.gz"}},
        {"**..*.c", {"*.c"}},
        {"*.*.*", {}},
    };
    for (const CCase& c : CASES)
        EXPECT_EQ(ParseDefaultFileTypes(c.pszText), c.lstPatterns) << c.pszText;
}

TEST_F(EntryCommands, AddDefaultReadsTheDefaultsAndTheDraggedAndDropFolders)
{
    CMemoryHive user("HKEY_CURRENT_USER");
    CMemoryHive machine("HKEY_LOCAL_MACHINE");
    CSettings settings(user, machine, nullptr);
    m_browser.m_strSourcePath = "/dragged";
    m_browser.m_strTargetPath = "/dropped";
    m_browser.m_drop.nKind = IBrowserState::EDropKind::FOLDER;
    // The same folder as the tree's source path, so this first add cannot show which of the two
    // was used; the second add below tells them apart.
    m_browser.m_drop.strFolder = "/dragged";
    AddThree();

    auto commands = Commands(&m_browser, &settings);
    ASSERT_TRUE(commands.AddDefaultEntry());   // nothing stored: FileBits 1, FileTypes "Default"
    ASSERT_EQ(m_batch.GetEntryCount(), 4);
    const CDirCopy& first = m_batch.GetEntry(3);
    EXPECT_EQ(first.m_nId, 3);
    EXPECT_EQ(first.m_nKind, 0);
    EXPECT_EQ(first.m_dwFlags, 1u);
    EXPECT_EQ(first.m_strSource, "/dragged");
    EXPECT_EQ(first.m_strDest, "/dropped");
    EXPECT_EQ(first.m_lstProcess, (std::vector<std::string>{"*.Default"}));
    // The default entry is built from settings and browser paths alone, without a dialog run.
    EXPECT_TRUE(m_runs.m_lstCalls.empty());

    // Written after the commands object was made and used once: the values must be read anew on
    // each add, not kept from the first.
    ASSERT_TRUE(settings.WriteProfileInt("Options\\Default", "FileBits", 0x4050));
    ASSERT_TRUE(settings.WriteProfileString("Options\\Default", "FileTypes", "*.txt*.doc"));
    // After a drop of file-list rows the source is the rows' folder, not the tree's old source item.
    m_browser.m_drop.nKind = IBrowserState::EDropKind::NAMES;
    m_browser.m_drop.strFolder = "/listed";
    m_browser.m_drop.lstNames = {"a.txt"};
    ASSERT_TRUE(commands.AddDefaultEntry());
    const CDirCopy& second = m_batch.GetEntry(4);
    EXPECT_EQ(second.m_nId, 4);
    EXPECT_EQ(second.m_dwFlags, 0x4050u);
    // The tree's source path is still "/dragged", so "/listed" can only come from the drop. The
    // target path is unaffected by the kind of drop.
    EXPECT_EQ(second.m_strSource, "/listed");
    EXPECT_EQ(second.m_strDest, "/dropped");
    EXPECT_EQ(second.m_lstProcess, (std::vector<std::string>{"*.txt", "*.doc"}));
    EXPECT_EQ(m_nRefills, 2);
}

// "New Entry": the copy dialog for a new copy entry on the tree's folder, never in delete mode; files
// mode unless the file list's last selection was one of folders.
TEST_F(EntryCommands, NewEntryOpensTheCopyDialogForACopy)
{
    struct CCase {
        int nSelKind;
        bool bListDeleteMode;
        bool bFiles;
    };
    // With no selection this command opens in files mode, whereas AddCopyEntry opens in folders
    // mode for the same SEL_NONE. The middle row puts the list in delete mode to show that it is
    // ignored.
    const CCase CASES[] = {
        {IBrowserState::SEL_NONE, false, true},
        {IBrowserState::SEL_FILES, true, true},
        {IBrowserState::SEL_FOLDERS, false, false},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.nSelKind);
        m_runs.m_lstCalls.clear();
        m_browser.m_nSelKind = c.nSelKind;
        m_browser.m_bListDeleteMode = c.bListDeleteMode;
        // The batch is not emptied between rows, so the count taken here is also the index of the
        // entry about to be added.
        const int nBefore = m_batch.GetEntryCount();
        auto commands = Commands(&m_browser);
        EXPECT_TRUE(commands.AddNewEntry());
        ASSERT_EQ(m_runs.m_lstCalls.size(), 1u);
        EXPECT_EQ(m_runs.m_lstCalls[0].nRun, ERun::COPY);
        EXPECT_EQ(m_runs.m_lstCalls[0].bFiles, c.bFiles);
        EXPECT_FALSE(m_runs.m_lstCalls[0].bDelete);
        ASSERT_EQ(m_batch.GetEntryCount(), nBefore + 1);
        EXPECT_EQ(m_batch.GetEntry(nBefore).m_nKind, 1);
        EXPECT_EQ(m_batch.GetEntry(nBefore).m_lstProcess, (std::vector<std::string>{"a", "b"}));
    }
    m_runs.m_bOk = false;   // Cancel adds nothing
    const int nBefore = m_batch.GetEntryCount();
    // The browser still holds the last row's modes; only the refused run keeps the entry out.
    EXPECT_FALSE(Commands(&m_browser).AddNewEntry());
    EXPECT_EQ(m_batch.GetEntryCount(), nBefore);
}

TEST_F(EntryCommands, AddAllTypesTakesStarDotStarWithTheDefaultFlags)
{
    CMemoryHive user("HKEY_CURRENT_USER");
    CMemoryHive machine("HKEY_LOCAL_MACHINE");
    CSettings settings(user, machine, nullptr);
    m_browser.m_strSourcePath = "/dragged";
    m_browser.m_strTargetPath = "/dropped";
    m_browser.m_drop.nKind = IBrowserState::EDropKind::FOLDER;
    m_browser.m_drop.strFolder = "/dragged";
    auto commands = Commands(&m_browser, &settings);
    // No default configuration stored: the flags of a new entry.
    ASSERT_TRUE(commands.AddAllTypesDefaultEntry());
    ASSERT_EQ(m_batch.GetEntryCount(), 1);
    EXPECT_EQ(m_batch.GetEntry(0).m_nKind, 0);
    EXPECT_EQ(m_batch.GetEntry(0).m_dwFlags, EF_NO_ATTRIBUTES);
    EXPECT_EQ(m_batch.GetEntry(0).m_strSource, "/dragged");
    EXPECT_EQ(m_batch.GetEntry(0).m_strDest, "/dropped");
    // The patterns are fixed by the command; in AddDefaultEntry the same empty settings lead to
    // "*.Default".
    EXPECT_EQ(m_batch.GetEntry(0).m_lstProcess, (std::vector<std::string>{"*.*"}));
    // The stored flags; the stored types do not matter.
    ASSERT_TRUE(settings.WriteProfileInt("Options\\Default", "FileBits", 0x4050));
    // A type list other than "*.*" is stored so that the check below would fail if the command
    // read it.
    ASSERT_TRUE(settings.WriteProfileString("Options\\Default", "FileTypes", "*.txt"));
    // Only kind and folder change and no names are given: the source of a drop of rows is taken
    // from the folder alone.
    m_browser.m_drop.nKind = IBrowserState::EDropKind::NAMES;
    m_browser.m_drop.strFolder = "/listed";
    ASSERT_TRUE(commands.AddAllTypesDefaultEntry());
    EXPECT_EQ(m_batch.GetEntry(1).m_dwFlags, 0x4050u);
    EXPECT_EQ(m_batch.GetEntry(1).m_strSource, "/listed");
    EXPECT_EQ(m_batch.GetEntry(1).m_lstProcess, (std::vector<std::string>{"*.*"}));
    EXPECT_EQ(m_nRefills, 2);
}
