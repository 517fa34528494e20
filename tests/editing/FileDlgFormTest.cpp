// The copy dialog's rules: what each mode shows and where the rows close up, how an entry opens,
// the check box rules, the speed box and the two lists, and what OK hands back.
#include "CBrowserStateStub.h"
#include "editing/forms/CFileDlgForm.h"
#include "model/CDirCopy.h"

#include "CTestFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using F = CFileDlgForm;

// The list's iterators are pointers to const char*, which do not convert to a string, so the
// braces select the vector's range constructor and each literal becomes one item.
std::vector<std::string> Items(std::initializer_list<const char*> lst) { return {lst.begin(), lst.end()}; }

// The temporary stream closes at the end of the statement, so the one-byte file is on disk before
// a dialog lists the folder.
void Touch(const std::string& strPath) { std::ofstream(strPath) << "x"; }

} // namespace

TEST(FileDlgForm, EachModeShowsItsControlsAndClosesTheHiddenRows)
{
    // A control that is in neither list is left unchecked for that mode, as IDC_INCREMENTAL is in
    // the folder copy case.
    struct CCase {
        bool bFiles, bDelete;
        const char* pszTitle;
        std::vector<int> lstShown;
        std::vector<int> lstHidden;
        const char* pszChooseLabel;
        int nSpeedTop;      // the speed typing label's top after closing up
        int nHeight;        // the dialog's height
    };
    // 97 and 242 are the speed label's top and the dialog's height with no row closed up, and each
    // number taken off is one hidden row. File delete loses 18 + 13 + 14 + 12 = 57, so the label
    // ends at 40 and the height at 185. Folder delete does not lose the 18, because its delete
    // check box moves into the destination's place: 14 + 13 + 12 = 39 gives 58 and 203.
    const CCase CASES[] = {
        {true, false, "Copy File Property Setup",
         {F::IDC_DEST, F::IDC_SYNC, F::IDC_INCREMENTAL, F::IDC_ALL_BUT, F::IDC_OVERWRITE_READONLY},
         {F::IDC_SUBFOLDERS, F::IDC_KEEP_STRUCTURE, F::IDC_FOLDER_TYPES, F::IDC_DELETE_FOLDERS},
         "Files to c&hoose from", 97 - 13, 242 - 13},
        {false, false, "Copy Folder Property Setup",
         {F::IDC_DEST, F::IDC_SUBFOLDERS, F::IDC_KEEP_STRUCTURE, F::IDC_SYNC, F::IDC_FOLDER_TYPES,
          F::IDC_OVERWRITE_READONLY},
         {F::IDC_ALL_BUT, F::IDC_DELETE_FOLDERS}, "Folders to c&hoose from", 97 - 13, 242 - 13},
        {true, true, "Delete File Property Setup", {F::IDC_ALL_BUT, F::IDC_SOURCE},
         {F::IDC_DEST_LABEL, F::IDC_DEST, F::IDC_DEST_BROWSE, F::IDC_SUBFOLDERS, F::IDC_KEEP_STRUCTURE, F::IDC_SYNC,
          F::IDC_INCREMENTAL, F::IDC_OVERWRITE_READONLY, F::IDC_DELETE_FOLDERS, F::IDC_FOLDER_TYPES},
         "Files to c&hoose from", 97 - 18 - 13 - 14 - 12, 242 - 57},
        {false, true, "Delete Folder Property Setup", {F::IDC_DELETE_FOLDERS, F::IDC_SUBFOLDERS, F::IDC_FOLDER_TYPES},
         {F::IDC_DEST, F::IDC_DEST_BROWSE, F::IDC_SYNC, F::IDC_INCREMENTAL, F::IDC_KEEP_STRUCTURE,
          F::IDC_OVERWRITE_READONLY, F::IDC_ALL_BUT},
         "Folders to c&hoose from", 97 - 14 - 13 - 12, 242 - 39},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszTitle);
        CFileDlgForm form;
        // No browser state and no entry to edit, so the layout depends on the two mode flags
        // alone.
        form.RunSetupOpen(nullptr, c.bFiles, nullptr, c.bDelete);
        EXPECT_EQ(form.GetTitle(), c.pszTitle);
        for (int nId : c.lstShown)
            EXPECT_TRUE(form.IsShown(nId)) << nId;
        for (int nId : c.lstHidden)
            EXPECT_FALSE(form.IsShown(nId)) << nId;
        EXPECT_STREQ(form.GetLabel(F::IDC_CHOOSE_LABEL), c.pszChooseLabel);
        EXPECT_EQ(form.GetTop(F::IDC_SPEED_LABEL), c.nSpeedTop);
        // Everything from the speed label down moves as one block: in file delete mode the label
        // is at 40, the box at 50 and OK at 159.
        EXPECT_EQ(form.GetTop(F::IDC_SPEED_BOX), c.nSpeedTop + 10);
        EXPECT_EQ(form.GetTop(F::IDC_OK), c.nSpeedTop + 119);
        EXPECT_EQ(form.GetDialogHeight(), c.nHeight);
        EXPECT_EQ(form.GetTop(F::IDC_SOURCE), 10);
        if (form.IsShown(F::IDC_DELETE_FOLDERS)) {
            EXPECT_EQ(form.GetTop(F::IDC_DELETE_FOLDERS), 27);   // in the destination's place
        }
        // Preserve starts disabled; the template's other states hold.
        EXPECT_FALSE(form.IsEnabled(F::IDC_KEEP_STRUCTURE));
        // Opening does not put the mode into the flags. EF_FOLDERS and EF_DELETE are found there
        // after Ok.
        EXPECT_EQ(form.m_dwFlags, EF_NO_ATTRIBUTES);
    }
}

TEST(FileDlgForm, RowsBelowAHiddenRowMoveUpAndNothingOverlaps)
{
    for (bool bFiles : {true, false}) {
        for (bool bDelete : {false, true}) {
            CFileDlgForm form;
            form.RunSetupOpen(nullptr, bFiles, nullptr, bDelete);
            // The shown option rows keep their order and the speed label comes after the last of them.
            int nLast = 0;
            // The identifiers must stand here from top to bottom, because each shown one is
            // compared with the last shown one before it. IDC_DELETE_FOLDERS follows the
            // destination, whose place it takes.
            for (int nId : {F::IDC_SOURCE, F::IDC_DEST, F::IDC_DELETE_FOLDERS, F::IDC_SUBFOLDERS, F::IDC_SYNC,
                            F::IDC_ALL_BUT, F::IDC_OVERWRITE_READONLY, F::IDC_SPEED_LABEL}) {
                if (!form.IsShown(nId))
                    continue;
                EXPECT_GT(form.GetTop(nId), nLast) << nId << " files " << bFiles << " delete " << bDelete;
                // 18 is the largest step allowed between two shown rows. In folder delete mode the
                // source is at 10 and the delete check box at 27, a step of 17; a hidden row left
                // open would push the next one past the limit.
                EXPECT_LE(form.GetTop(nId), nLast + 18) << nId << " leaves a gap";
                nLast = form.GetTop(nId);
            }
        }
    }
}

TEST(FileDlgForm, AnEntryOpensWithItsFlags)
{
    // lstChecked is complete: the seven boxes are tested both ways, so a box missing from it must
    // be unchecked. lstDisabled names only boxes that must be disabled and says nothing about the
    // others.
    struct CCase {
        const char* pszName;
        uint32_t dwFlags;
        bool bFiles, bDelete;
        std::vector<int> lstChecked;
        std::vector<int> lstDisabled;
    };
    // Opening applies the check box rules to stored flags that contradict each other. Preserve
    // needs sub folders, sync wins over incremental, and deleting whole folders clears and
    // disables sub folders even though EF_SUBFOLDERS is set in the entry.
    const CCase CASES[] = {
        {"sub folders and structure", EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_FOLDERS, false, false,
         {F::IDC_SUBFOLDERS, F::IDC_KEEP_STRUCTURE}, {}},
        {"structure without sub folders is dropped", EF_KEEP_STRUCTURE | EF_FOLDERS, false, false, {},
         {F::IDC_KEEP_STRUCTURE}},
        {"sync", EF_SYNC, true, false, {F::IDC_SYNC}, {F::IDC_INCREMENTAL, F::IDC_KEEP_STRUCTURE}},
        {"incremental", EF_INCREMENTAL, true, false, {F::IDC_INCREMENTAL}, {F::IDC_SYNC}},
        {"sync and incremental: sync wins", EF_SYNC | EF_INCREMENTAL, true, false, {F::IDC_SYNC}, {F::IDC_INCREMENTAL}},
        {"sync in delete mode is not shown", EF_SYNC | EF_DELETE, true, true, {}, {}},
        {"all but, overwrite read-only", EF_ALL_BUT | EF_OVERWRITE_READONLY, true, false,
         {F::IDC_ALL_BUT, F::IDC_OVERWRITE_READONLY}, {}},
        {"delete folders", EF_FOLDERS | EF_DELETE | EF_DELETE_FOLDERS | EF_SUBFOLDERS, false, true,
         {F::IDC_DELETE_FOLDERS}, {F::IDC_SUBFOLDERS}},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszName);
        CDirCopy entry("/s", "/d", c.dwFlags, 1, 4);
        // Stored out of order, so the expected "A", "b" shows that opening sorts the list.
        entry.m_lstProcess = {"b", "A"};
        CFileDlgForm form;
        form.RunSetupOpen(nullptr, c.bFiles, &entry, c.bDelete);
        for (int nId : {F::IDC_DELETE_FOLDERS, F::IDC_SUBFOLDERS, F::IDC_KEEP_STRUCTURE, F::IDC_SYNC,
                        F::IDC_INCREMENTAL, F::IDC_ALL_BUT, F::IDC_OVERWRITE_READONLY}) {
            const bool bChecked = std::find(c.lstChecked.begin(), c.lstChecked.end(), nId) != c.lstChecked.end();
            EXPECT_EQ(form.IsChecked(nId), bChecked) << nId;
        }
        for (int nId : c.lstDisabled)
            EXPECT_FALSE(form.IsEnabled(nId)) << nId;
        EXPECT_EQ(form.m_strSourceText, "/s");
        EXPECT_EQ(form.m_strDestText, "/d");
        EXPECT_EQ(form.GetProcessItems(), Items({"A", "b"}));
        std::vector<CDlgMessage> lstMessages;
        // With a file type present, Ok in folder copy mode has no cause to fill in its *.* default
        // and report it.
        form.m_listFolderTypes = {"*.c"};
        form.Ok(lstMessages);
        // The & binds tighter than the ?:, so the expected value is the entry's own structure bit
        // if it has sub folders, and 0 if not. For EF_KEEP_STRUCTURE | EF_FOLDERS that is 0: a
        // structure flag dropped on opening must not come back through Ok.
        EXPECT_EQ(form.m_dwFlags & EF_KEEP_STRUCTURE, c.dwFlags & EF_SUBFOLDERS ? c.dwFlags & EF_KEEP_STRUCTURE : 0u);
    }
}

TEST(FileDlgForm, AnEntryWithFolderTypesOpensInFolderMode)
{
    CDirCopy entry("/s", "", 0, 1, 0);
    entry.m_lstFolderTypes = {"*.txt"};
    CFileDlgForm form;
    // The caller asks for file mode and the entry lacks EF_FOLDERS; the entry's non-empty folder
    // types alone switch the form to folder mode.
    form.RunSetupOpen(nullptr, true, &entry, false);
    EXPECT_FALSE(form.m_bFiles);
    EXPECT_EQ(form.GetTitle(), "Copy Folder Property Setup");
    EXPECT_EQ(form.m_listFolderTypes, Items({"*.txt"}));
    EXPECT_EQ(form.m_strDestText, "");
}

TEST(FileDlgForm, CheckBoxRules)
{
    CFileDlgForm form;
    // Folder copy mode, since sub folders and preserve are hidden when files are copied.
    form.RunSetupOpen(nullptr, false, nullptr, false);
    form.Click(F::IDC_SUBFOLDERS);
    EXPECT_TRUE(form.IsEnabled(F::IDC_KEEP_STRUCTURE));
    form.Click(F::IDC_KEEP_STRUCTURE);
    EXPECT_TRUE(form.IsChecked(F::IDC_KEEP_STRUCTURE));
    form.Click(F::IDC_SUBFOLDERS);   // unchecking sub folders takes preserve with it
    EXPECT_FALSE(form.IsChecked(F::IDC_KEEP_STRUCTURE));
    EXPECT_FALSE(form.IsEnabled(F::IDC_KEEP_STRUCTURE));

    // Sync and incremental exclude each other: checking one disables the other, so the user has to
    // uncheck the first before choosing the second.
    form.Click(F::IDC_SYNC);
    EXPECT_FALSE(form.IsEnabled(F::IDC_INCREMENTAL));
    form.Click(F::IDC_INCREMENTAL);   // disabled: no effect
    EXPECT_FALSE(form.IsChecked(F::IDC_INCREMENTAL));
    form.Click(F::IDC_SYNC);
    EXPECT_TRUE(form.IsEnabled(F::IDC_INCREMENTAL));
    form.Click(F::IDC_INCREMENTAL);
    EXPECT_FALSE(form.IsEnabled(F::IDC_SYNC));
    EXPECT_FALSE(form.IsChecked(F::IDC_SYNC));

    CFileDlgForm del;
    del.RunSetupOpen(nullptr, false, nullptr, true);
    // Checked first, so that the next click has a check mark to clear.
    del.Click(F::IDC_SUBFOLDERS);
    del.Click(F::IDC_DELETE_FOLDERS);
    EXPECT_FALSE(del.IsChecked(F::IDC_SUBFOLDERS));
    EXPECT_FALSE(del.IsEnabled(F::IDC_SUBFOLDERS));
    // Unchecking gives sub folders back as a choice but does not restore the earlier check mark;
    // the user has to set it again.
    del.Click(F::IDC_DELETE_FOLDERS);
    EXPECT_TRUE(del.IsEnabled(F::IDC_SUBFOLDERS));
    EXPECT_FALSE(del.IsChecked(F::IDC_SUBFOLDERS));
}

TEST(FileDlgForm, SpeedBoxAddEntry)
{
    // bMessage is also the expected return value of AddEntry: true means the text was refused and
    // the message has to be shown.
    struct CCase {
        const char* pszSource;
        std::string strText;
        bool bMessage;
        std::vector<std::string> lstAfter;   // to-process items afterwards (it starts with "Read.me")
    };
    // A wildcard is refused at the start of the text only, so "a*b?" passes. An empty text, or a
    // name already listed in other letter case such as "READ.ME", adds nothing and gives no
    // message. With an ordinary source, "..", "../x" and "/etc" are refused. With "My Computer"
    // the item is a full path: it needs the leading slash and may not contain "..". The length
    // limit applies to a single name, so "/mnt/" followed by 256 letters is refused as well.
    const CCase CASES[] = {
        {"/s", "*.txt", true, {"Read.me"}},
        {"/s", "?x", true, {"Read.me"}},
        {"/s", "a*b?", false, {"a*b?", "Read.me"}},
        {"/s", "", false, {"Read.me"}},
        {"/s", "READ.ME", false, {"Read.me"}},
        {"/s", "a,b.txt", false, {"a,b.txt", "Read.me"}},
        {"/s", ".", true, {"Read.me"}},
        {"/s", "..", true, {"Read.me"}},
        {"/s", "../x", true, {"Read.me"}},
        {"/s", "/etc", true, {"Read.me"}},
        {"My Computer", "/mnt/usb", false, {"/mnt/usb", "Read.me"}},
        {"My Computer", "/mnt/../etc", true, {"Read.me"}},
        {"My Computer", "usb/x", true, {"Read.me"}},
        // Names that no file can have: blank, or longer than a name may be (255 bytes).
        {"/s", "   ", true, {"Read.me"}},
        {"/s", " \t ", true, {"Read.me"}},
        {"/s", " a ", false, {" a ", "Read.me"}},
        {"/s", std::string(256, 'x'), true, {"Read.me"}},
        {"/s", std::string(255, 'x'), false, {"Read.me", std::string(255, 'x')}},
        {"My Computer", "/mnt/" + std::string(256, 'u'), true, {"Read.me"}},
        {"My Computer", "/mnt/  /x", false, {"/mnt/  /x", "Read.me"}},
    };
    for (const CCase& c : CASES) {
        // The text is shortened so that the names of 255 and 256 letters do not flood a failure
        // report.
        SCOPED_TRACE(std::string(c.pszSource) + " " + c.strText.substr(0, 20));
        // The entry supplies both things that AddEntry's answer depends on here: the source text
        // and the name already in the list.
        CDirCopy entry(c.pszSource, "", 0, 1, 0);
        entry.m_lstProcess = {"Read.me"};
        CFileDlgForm form;
        form.RunSetupOpen(nullptr, true, &entry, false);
        form.m_strSpeedText = c.strText;
        CDlgMessage message;
        EXPECT_EQ(form.AddEntry(message), c.bMessage);
        if (c.bMessage) {
            EXPECT_EQ(message.m_strCaption, "Invalid characters");
            EXPECT_EQ(form.m_strSpeedText, c.strText);   // the text stays for the user to mend
        }
        EXPECT_EQ(form.GetProcessItems(), c.lstAfter);
    }
    CFileDlgForm form;
    form.RunSetupOpen(nullptr, true, nullptr, false);
    form.m_strSpeedText = "*.txt";
    CDlgMessage message;
    ASSERT_TRUE(form.AddEntry(message));
    EXPECT_EQ(message.m_strText, "File types cannot be added in the File Setup Dialog.  Activate the folders setup "
                                 "dialog to add file types.");
    // Accepted text empties the speed box, ready for the next name. The message object is reused,
    // so the return value is what tells whether there is anything to show.
    form.m_strSpeedText = "new";
    EXPECT_FALSE(form.AddEntry(message));
    EXPECT_EQ(form.m_strSpeedText, "");
}

TEST(FileDlgForm, ChooseFromListAddAndRemove)
{
    CTestFolder folder;
    Touch(folder / "b.txt");
    Touch(folder / "A.txt");
    Touch(folder / ".hidden");
    Touch(folder / "_x.txt");
    // The folder must exist for both halves of the test: file mode has to leave "sub" out and
    // folder mode has to list nothing else.
    ASSERT_EQ(mkdir((folder / "sub").c_str(), 0755), 0);

    CBrowserStateStub browser;
    browser.m_strCurrentPath = folder.GetPath();
    CFileDlgForm files;
    files.RunSetupOpen(&browser, true, nullptr, false);
    // The order of every sorted list of the dialogs: letters folded to lower case, so "_" sorts
    // before them.
    EXPECT_EQ(files.GetChooseItems(), Items({".hidden", "_x.txt", "A.txt", "b.txt"}));
    EXPECT_EQ(files.GetSpeedItems(), files.GetChooseItems());

    // Row 0 is ".hidden" and is deselected so that it is not added; rows 2 and 3 are "A.txt" and
    // "b.txt".
    files.SetChooseSelected(0, false);
    files.SetChooseSelected(2, true);
    files.SetChooseSelected(3, true);
    files.AddSelected();
    EXPECT_EQ(files.GetProcessItems(), Items({"A.txt", "b.txt"}));
    EXPECT_TRUE(files.IsChooseSelected(0));   // the first is selected as well
    EXPECT_TRUE(files.IsChooseSelected(2));
    // AddSelected selected row 0 in addition to the user's rows. Left that way, the next call
    // would add ".hidden" too.
    files.SetChooseSelected(0, false);
    files.AddSelected();   // already listed: not twice
    EXPECT_EQ(files.GetProcessItems(), Items({"A.txt", "b.txt"}));
    files.SetProcessSelected(0, true);
    files.RemoveSelected();
    EXPECT_EQ(files.GetProcessItems(), Items({"b.txt"}));
    // "b.txt" has moved up to row 0 and is selected, so that repeated removals work without a new
    // selection.
    EXPECT_TRUE(files.IsProcessSelected(0));

    // A new source from "..." leaves the choose-from list as it was.
    const unsigned nRevision = files.GetChooseRevision();
    files.SetSourceFolder("/elsewhere");
    EXPECT_EQ(files.m_strSourceText, "/elsewhere");
    EXPECT_EQ(files.GetChooseRevision(), nRevision);

    CFileDlgForm folders;
    folders.RunSetupOpen(&browser, false, nullptr, false);
    EXPECT_EQ(folders.GetChooseItems(), Items({"sub"}));

    // A folder that cannot be read gives an empty list, and the dialog opens all the same.
    browser.m_strCurrentPath = folder / "missing";
    CFileDlgForm missing;
    missing.RunSetupOpen(&browser, true, nullptr, false);
    EXPECT_TRUE(missing.GetChooseItems().empty());
}

TEST(FileDlgForm, ANewEntryTakesTheBrowsersFoldersAndNamesAsAList)
{
    CBrowserStateStub browser;
    browser.m_strCurrentPath = "/from";
    browser.m_strTargetPath = "/to";
    browser.m_drop.nKind = IBrowserState::EDropKind::NAMES;
    // Two of the five names are taken. The empty one, ".." and "x/y" do not name an item directly
    // in the source folder, so they are left out without a message.
    browser.m_drop.lstNames = {"a,b.txt", "c d", "", "..", "x/y"};
    // Set together with the dropped names, so the results show which of the two each mode uses:
    // copy takes the drop, delete takes the selection.
    browser.m_lstSelectedNames = {"sel1", "sel2"};

    CFileDlgForm form;
    form.RunSetupOpen(&browser, true, nullptr, false);
    EXPECT_EQ(form.m_strSourceText, "/from");
    EXPECT_EQ(form.m_strDestText, "/to");
    // One name with a comma stays one name; names that would leave the folder are not listed.
    EXPECT_EQ(form.GetProcessItems(), Items({"a,b.txt", "c d"}));

    // Delete mode takes the file list's selection; no drop folder keeps the last destination.
    browser.m_strTargetPath.clear();
    // The same form is opened again, so "/to" can only come from the use before.
    form.RunSetupOpen(&browser, true, nullptr, true);
    EXPECT_EQ(form.GetProcessItems(), Items({"sel1", "sel2"}));
    EXPECT_EQ(form.m_strDestination, "/to");

    // A folder drop carries no names.
    browser.m_drop.nKind = IBrowserState::EDropKind::FOLDER;
    browser.m_drop.strFolder = "/from";
    form.RunSetupOpen(&browser, false, nullptr, false);
    EXPECT_TRUE(form.GetProcessItems().empty());

    // An edited entry shows its own folders and names.
    CDirCopy entry("/entry", "/entrydest", 0, 1, 0);
    entry.m_lstProcess = {"own"};
    // The browser offers names again, and the entry's own must win over them.
    browser.m_drop.nKind = IBrowserState::EDropKind::NAMES;
    form.RunSetupOpen(&browser, true, &entry, false);
    EXPECT_EQ(form.m_strSourceText, "/entry");
    EXPECT_EQ(form.GetProcessItems(), Items({"own"}));
}

TEST(FileDlgForm, OkBuildsTheFields)
{
    struct CCase {
        const char* pszName;
        bool bFiles, bDelete;
        // The clicks go through the check box rules, so their order counts: preserve is disabled,
        // and a click on it has no effect, until sub folders is checked.
        std::vector<int> lstClicks;
        std::vector<std::string> lstFolderTypes;   // before OK
        uint32_t dwFlags;
        size_t nMessages;
        std::vector<std::string> lstFolderTypesAfter;
    };
    // EF_FOLDERS and EF_DELETE come from the mode, and the other options come from the clicks.
    // Only a folder copy without types gets "*.*" and a message; a folder delete without types
    // keeps its empty list and reports nothing.
    const CCase CASES[] = {
        {"file copy", true, false, {F::IDC_SYNC, F::IDC_ALL_BUT}, {}, EF_NO_ATTRIBUTES | EF_SYNC | EF_ALL_BUT, 0, {}},
        {"folder copy without types", false, false, {F::IDC_SUBFOLDERS, F::IDC_KEEP_STRUCTURE}, {},
         EF_NO_ATTRIBUTES | EF_FOLDERS | EF_SUBFOLDERS | EF_KEEP_STRUCTURE, 1, {"*.*"}},
        {"folder copy with types", false, false, {F::IDC_INCREMENTAL, F::IDC_OVERWRITE_READONLY}, {"*.c"},
         EF_NO_ATTRIBUTES | EF_FOLDERS | EF_INCREMENTAL | EF_OVERWRITE_READONLY, 0, {"*.c"}},
        {"file delete", true, true, {}, {}, EF_NO_ATTRIBUTES | EF_DELETE, 0, {}},
        {"folder delete, whole folders", false, true, {F::IDC_DELETE_FOLDERS}, {},
         EF_NO_ATTRIBUTES | EF_FOLDERS | EF_DELETE | EF_DELETE_FOLDERS, 0, {}},
        {"folder delete with sub folders", false, true, {F::IDC_SUBFOLDERS}, {},
         EF_NO_ATTRIBUTES | EF_FOLDERS | EF_DELETE | EF_SUBFOLDERS, 0, {}},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszName);
        CFileDlgForm form;
        form.RunSetupOpen(nullptr, c.bFiles, nullptr, c.bDelete);
        for (int nId : c.lstClicks)
            form.Click(nId);
        form.m_listFolderTypes = c.lstFolderTypes;
        form.m_strSpeedText = "one";
        CDlgMessage message;
        // Puts "one" into the to-process list, which is where the result's items come from.
        form.AddEntry(message);
        // Changed after the last other call, so the result shows that Ok reads the folder texts as
        // they stand when it runs.
        form.m_strSourceText = "/typed";
        form.m_strDestText = "/typed dest";
        std::vector<CDlgMessage> lstMessages;
        form.Ok(lstMessages);
        EXPECT_EQ(form.m_dwFlags, c.dwFlags);
        // The message is a notice and not a refusal: the result below is complete in that case
        // too. The assertion also guards the index into the list.
        ASSERT_EQ(lstMessages.size(), c.nMessages);
        if (c.nMessages == 1) {
            EXPECT_EQ(lstMessages[0].m_strCaption, "Folders Default");
            EXPECT_EQ(lstMessages[0].m_strText,
                      "No file types were selected for the given folders.  *.* will be used.  To set file types click "
                      "on the \"File Type Setup\" button.");
        }
        // Has to follow Ok, which fills the fields it returns. Taking the result also empties the
        // form's item list, so a second call would not return the items again.
        const CSetupResult result = form.TakeResult();
        EXPECT_EQ(result.strSource, "/typed");
        EXPECT_EQ(result.strDestination, "/typed dest");
        EXPECT_EQ(result.dwFlags, c.dwFlags);
        EXPECT_EQ(result.lstItems, Items({"one"}));
        EXPECT_EQ(result.lstFolderTypes, c.lstFolderTypesAfter);
        EXPECT_TRUE(form.m_listItems.empty());
    }
}

TEST(FileDlgForm, ANewUseStartsWithEmptyListsAndKeepsTheFolderTexts)
{
    CFileDlgForm form;
    form.RunSetupOpen(nullptr, false, nullptr, false);
    form.SetDestinationFolder("/kept");
    form.m_strSpeedText = "x";
    CDlgMessage message;
    form.AddEntry(message);
    std::vector<CDlgMessage> lstMessages;
    // Folder copy mode without types makes Ok put "*.*" into the folder types. The next opening
    // must not inherit it, nor the item added above.
    form.Ok(lstMessages);
    (void)form.TakeResult();
    // Reopens the same form in the other mode. Lists and title are set anew, while the destination
    // text stays as a starting value for the next entry.
    form.RunSetupOpen(nullptr, true, nullptr, false);
    EXPECT_TRUE(form.GetProcessItems().empty());
    EXPECT_TRUE(form.m_listFolderTypes.empty());
    EXPECT_EQ(form.m_strDestText, "/kept");
    EXPECT_FALSE(form.IsChecked(F::IDC_SUBFOLDERS));
    EXPECT_EQ(form.GetTitle(), "Copy File Property Setup");
}

TEST(FileDlgForm, WholeFoldersThatAreDrivesOrMountPointsAreNotDeleted)
{
    struct CCase {
        const char* pszName;
        const char* pszSource;
        std::vector<std::string> lstItems;
        bool bDeleteFolders;
        bool bCloses;
        std::string strAsked;   // the path the check was asked about last
    };
    // The path asked about is the source joined with the item. "/mnt/" and "usb" give "/mnt/usb"
    // without a double slash, and under "My Computer" the item is already the full path. The last
    // case expects an empty path because the check is not consulted when only the files go.
    const CCase CASES[] = {
        {"a mount point below the source", "/mnt", {"usb"}, true, false, "/mnt/usb"},
        {"a drive row of My Computer", "My Computer", {"/"}, true, false, "/"},
        {"an ordinary folder", "/home/u", {"old"}, true, true, "/home/u/old"},
        {"the source with a trailing slash", "/mnt/", {"usb"}, true, false, "/mnt/usb"},
        {"not whole folders: only their files go", "/mnt", {"usb"}, false, true, ""},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszName);
        // EF_DELETE_FOLDERS is left out, so the box opens unchecked and the click below is what
        // asks for whole folders.
        CDirCopy entry(c.pszSource, "", EF_FOLDERS | EF_DELETE, 1, 0);
        entry.m_lstProcess = c.lstItems;
        CFileDlgForm form;
        std::string strAsked;
        // Replaces the form's drive check, so the result does not depend on what is mounted on the
        // machine. It notes the path and treats "/" and "/mnt/usb" as whole drives.
        form.m_fnIsWholeDrive = [&](const std::string& strPath) {
            strAsked = strPath;
            return strPath == "/" || strPath == "/mnt/usb";
        };
        form.RunSetupOpen(nullptr, false, &entry, true);
        if (c.bDeleteFolders)
            form.Click(F::IDC_DELETE_FOLDERS);
        std::vector<CDlgMessage> lstMessages;
        // A false result means the dialog must stay open and show the message.
        EXPECT_EQ(form.Ok(lstMessages), c.bCloses);
        EXPECT_EQ(strAsked, c.strAsked);
        if (!c.bCloses) {
            ASSERT_EQ(lstMessages.size(), 1u);
            EXPECT_EQ(lstMessages[0].m_strText,
                      "A drive or mount point cannot be deleted as a whole.  Choose a folder below it.");
            EXPECT_TRUE(form.m_listItems.empty());   // nothing handed back; the dialog stays
            // The flag is missing although the click asked for it, so a refused Ok does not leave
            // a whole-folder deletion in the form's fields.
            EXPECT_EQ(form.m_dwFlags & EF_DELETE_FOLDERS, 0u);
        }
    }
}
