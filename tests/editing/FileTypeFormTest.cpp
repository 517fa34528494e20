// The file-type setup form: the folders it takes, its open states per entry and mode, the click
// rules, the gap of delete mode, Add Entry, Add and Remove, and what OK hands back.
#include "CBrowserStateStub.h"
#include "editing/forms/CFileTypeForm.h"
#include "model/CDirCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

namespace {

// Given out of order on purpose for the lists, which show these as *.c, *.doc, *.htm, *.html,
// *.txt. AddEntryAddAndRemove selects choose-from items by index 2, 3 and 4 in that sorted order,
// so a type added here shifts its expectations.
const Strings KNOWN = {"*.txt", "*.doc", "*.htm", "*.html", "*.c"};

// The types go into the entry exactly as given, unsorted and unchecked, so a case can hold
// combinations such as a type after *.*. The default folders are the ones that the expectations of
// OpenStates and OkHandsBackTheFields spell out.
CDirCopy Entry(uint32_t dwFlags, Strings lstTypes, std::string strSource = "/data/work", std::string strDest = "/backup")
{
    CDirCopy entry(std::move(strSource), std::move(strDest), dwFlags, 0, 7);
    entry.m_lstProcess = std::move(lstTypes);
    return entry;
}

// A form opened on an entry (or none) in a mode; a drive test that knows only "/".
struct COpened {
    CFileTypeForm form;
    COpened(const CDirCopy* pEntry, bool bDelete)
    {
        // A fixed answer keeps the result independent of the drives mounted on the test machine.
        form.m_fnIsWholeDrive = [](const std::string& strPath) { return strPath == "/"; };
        // TakeFolders has to come before Open: it brings the entry and the mode, while Open
        // receives only the known types and sets up texts, boxes and positions from what is
        // already there. The empty CSetupFolders offers no folder, so without an entry the form
        // stays with its own fields.
        form.TakeFolders(pEntry, bDelete, CSetupFolders{});
        form.Open(KNOWN);
    }
};

// Check box states written as letters: C checked, D disabled, H hidden (absent: unchecked, enabled, shown).
std::string Marks(const CFileTypeForm& form, int nId)
{
    // The letters are appended in the fixed order C, D, H, so a hidden and disabled box reads
    // "DH". The tables must use the same order, since "HD" would match nothing.
    const CControlState& s = form.GetState(nId);
    std::string str;
    if (s.m_bChecked)
        str += 'C';
    if (!s.m_bEnabled)
        str += 'D';
    if (!s.m_bShown)
        str += 'H';
    return str;
}

// A control that is not listed here takes no part in the state tables, so a wrong state of it
// would go unnoticed there. The names must be free of spaces, because the tests split the
// description at spaces.
const std::map<int, const char*> BOX_NAMES = {
    {IDC_FT_DELETE_SOURCE, "delete-source"}, {IDC_FT_SUBFOLDERS, "subfolders"}, {IDC_FT_KEEP_STRUCTURE, "keep"},
    {IDC_FT_SYNC, "sync"}, {IDC_FT_INCREMENTAL, "incremental"}, {IDC_FT_ALL_BUT, "all-but"},
    {IDC_FT_ALL_TYPES, "all-types"}, {IDC_FT_OVERWRITE_READONLY, "overwrite"}, {IDC_FT_SPEED_BOX, "speed"},
    {IDC_FT_CHOOSE_LIST, "choose"}, {IDC_FT_PROCESS_LIST, "process"}, {IDC_FT_ADD, "add"},
    {IDC_FT_ADD_ENTRY, "add-entry"}, {IDC_FT_REMOVE, "remove"}, {IDC_FT_DEST, "dest"},
};

// Every control of BOX_NAMES as "name=marks" for those with marks, in id order.
std::string Describe(const CFileTypeForm& form)
{
    std::string str;
    for (const auto& [nId, pszName] : BOX_NAMES) {
        const std::string strMarks = Marks(form, nId);
        // Leaving out the controls without marks makes absence meaningful: a new copy entry reads
        // "delete-source=H keep=D", and a mark on any other listed control makes the comparison
        // fail.
        if (!strMarks.empty())
            str += std::string(str.empty() ? "" : " ") + pszName + "=" + strMarks;
    }
    return str;
}

} // namespace

// Only TakeFolders runs here, without Open, so the checks see the folder fields themselves and not
// the texts shown in the form.
TEST(FileTypeForm, FoldersFromTheBrowser)
{
    struct CCase {
        const char* pszName;
        bool bDelete;
        CBrowserStateStub browser;
        std::string strSource, strDest;   // before
        std::string strWantSource, strWantDest;
    };
    // All five arguments are strings, so two swapped ones still compile. The order is current,
    // drag source, drop target, right-clicked, selected.
    auto browser = [](std::string strCurrent, std::string strSource, std::string strTarget, std::string strMenu,
                      std::string strSelected) {
        CBrowserStateStub b;
        b.m_strCurrentPath = std::move(strCurrent);
        b.m_strSourcePath = std::move(strSource);
        b.m_strTargetPath = std::move(strTarget);
        b.m_strMenuPath = std::move(strMenu);
        b.m_strSelectedPath = std::move(strSelected);
        return b;
    };
    std::vector<CCase> cases;
    // Each folder has its own name, so the result tells which one was taken: /src wins although
    // /cur is set as well, and the folders of the tree are ignored in copy mode.
    cases.push_back({"copy: the dragged folder and the drop folder", false, browser("/cur", "/src", "/dst", "/menu", "/sel"),
                     "/old", "/olddst", "/src", "/dst"});
    // The two sides fall back differently: an empty drag source is replaced by the current folder,
    // but an empty drop target leaves /olddst, as the current folder is no destination.
    cases.push_back({"copy: no drag takes the current folder; no drop keeps the destination", false,
                     browser("/cur", "", "", "", ""), "/old", "/olddst", "/cur", "/olddst"});
    cases.push_back({"copy: nothing at all keeps both", false, browser("", "", "", "", ""), "/old", "/olddst", "/old",
                     "/olddst"});
    cases.push_back({"delete: the right-clicked folder", true, browser("/cur", "/src", "/dst", "/menu", "/sel"), "/old",
                     "/olddst", "/menu", "/olddst"});
    // The current folder and the drag source are filled in but must not be used: delete mode asks
    // for the right-clicked folder first and the selected one second.
    cases.push_back({"delete: else the selected folder", true, browser("/cur", "/src", "/dst", "", "/sel"), "/old",
                     "/olddst", "/sel", "/olddst"});
    // Unlike in copy mode, the current folder is no fallback here. With both tree folders empty,
    // /old stays although /cur and /src are there.
    cases.push_back({"delete: neither keeps the source", true, browser("/cur", "/src", "/dst", "", ""), "/old",
                     "/olddst", "/old", "/olddst"});
    // The reference is not const because the form is handed a pointer through which the stub can
    // be changed.
    for (CCase& c : cases) {
        CFileTypeForm form;
        // Both fields are set before the call, since TakeFolders falls back on them where the
        // browser has no answer.
        form.m_strSource = c.strSource;
        form.m_strDestination = c.strDest;
        form.TakeFolders(nullptr, c.bDelete, &c.browser);
        EXPECT_EQ(form.m_strSource, c.strWantSource) << c.pszName;
        EXPECT_EQ(form.m_strDestination, c.strWantDest) << c.pszName;
    }
    // Copy mode leaves a pending right-clicked folder for the tree's next question.
    CBrowserStateStub b = browser("/cur", "", "", "/menu", "/sel");
    CFileTypeForm form;
    form.TakeFolders(nullptr, false, &b);
    EXPECT_EQ(b.m_strMenuPath, "/menu");
}

// The destination gets the last name of the source path appended, with exactly one slash between
// them. The pure function and the opened form are checked with the same table, so the two cannot
// drift apart.
TEST(FileTypeForm, DestinationProposal)
{
    struct CCase {
        const char* pszSource;
        const char* pszDest;
        const char* pszProposed;
    };
    // For "/data/work/" the closing slash is dropped before the name is taken, so "work" gives
    // /backup/work and not /backup/. A source with no folder name to take, such as "My Computer",
    // "/" or an empty one, leaves the destination alone, and an empty destination stays empty
    // rather than becoming "/work".
    const CCase cases[] = {
        {"/data/work", "/backup", "/backup/work"},
        {"/data/work", "/", "/work"},
        {"/data/work", "/backup/", "/backup/work"},
        {"/data/work/", "/backup", "/backup/work"},
        {"/data/work", "", ""},
        {"/work", "/backup", "/backup/work"},
        {"My Computer", "/backup", "/backup"},
        {"/", "/backup", "/backup"},
        {"", "/backup", "/backup"},
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(ProposeDestination(c.pszSource, c.pszDest), c.pszProposed) << c.pszSource << " + " << c.pszDest;
        // The dialog shows it for a new entry.
        CFileTypeForm form;
        form.m_strSource = c.pszSource;
        form.m_strDestination = c.pszDest;
        form.TakeFolders(nullptr, false, CSetupFolders{});
        form.Open(KNOWN);
        // The proposal goes into the text of the edit field. The field m_strDestination keeps its
        // value until OK, which the refused case of OkHandsBackTheFields relies on.
        EXPECT_EQ(form.m_strDestinationText, c.pszProposed);
        EXPECT_EQ(form.m_strSourceText, c.pszSource);
    }
}

TEST(FileTypeForm, OpenStates)
{
    struct CCase {
        const char* pszName;
        bool bEntry;
        // Used only with bEntry. Without an entry the form starts from EF_NO_ATTRIBUTES whatever
        // stands here.
        uint32_t dwFlags;
        Strings lstTypes;
        bool bDelete;
        const char* pszStates;
        // The process list after opening, in the sorted order of the list and without *.*, which
        // is shown by the all-types box instead.
        Strings lstProcess;
    };
    // Several rows open an entry whose flags contradict each other, and the form has to settle on
    // one valid picture. EF_KEEP_STRUCTURE without EF_SUBFOLDERS opens as "keep=D", disabled and
    // unchecked. The list {"*.doc", "*.*", "*.txt"} is read only up to *.*, so *.doc is listed,
    // *.txt is not, and the all-types box is checked.
    const std::vector<CCase> cases = {
        {"new copy entry: the template", false, 0, {}, false, "delete-source=H keep=D", {}},
        {"new delete entry", false, 0, {}, true, "dest=H keep=DH overwrite=H incremental=H sync=H", {}},
        {"sub folders without structure", true, EF_SUBFOLDERS, {"*.txt"}, false, "subfolders=C delete-source=H",
         {"*.txt"}},
        {"sub folders with structure", true, EF_SUBFOLDERS | EF_KEEP_STRUCTURE, {"*.txt"}, false,
         "subfolders=C keep=C delete-source=H", {"*.txt"}},
        {"structure without sub folders stays off", true, EF_KEEP_STRUCTURE, {"*.txt"}, false,
         "keep=D delete-source=H", {"*.txt"}},
        {"sync disables incremental", true, EF_SYNC, {"*.txt"}, false, "delete-source=H keep=D sync=C incremental=D",
         {"*.txt"}},
        {"incremental disables sync", true, EF_INCREMENTAL, {"*.txt"}, false,
         "delete-source=H keep=D sync=D incremental=C", {"*.txt"}},
        {"sync wins over incremental", true, EF_SYNC | EF_INCREMENTAL, {"*.txt"}, false,
         "delete-source=H keep=D sync=C incremental=D", {"*.txt"}},
        {"all types from the flag and the item", true, EF_ALL_TYPES, {"*.*"}, false,
         "choose=D process=D add=D add-entry=D remove=D delete-source=H keep=D all-but=D all-types=C speed=D", {}},
        {"all types from the flag alone", true, EF_ALL_TYPES, {"*.txt"}, false,
         "choose=D process=D add=D add-entry=D remove=D delete-source=H keep=D all-but=D all-types=C speed=D",
         {"*.txt"}},
        {"all types from the item alone", true, 0, {"*.doc", "*.*", "*.txt"}, false,
         "choose=D process=D add=D add-entry=D remove=D delete-source=H keep=D all-but=D all-types=C speed=D",
         {"*.doc"}},
        {"all but disables all types", true, EF_ALL_BUT, {"*.txt"}, false, "delete-source=H keep=D all-but=C all-types=D",
         {"*.txt"}},
        {"all types wins over all but", true, EF_ALL_TYPES | EF_ALL_BUT, {"*.*"}, false,
         "choose=D process=D add=D add-entry=D remove=D delete-source=H keep=D all-but=D all-types=C speed=D", {}},
        {"overwrite read-only", true, EF_OVERWRITE_READONLY, {"*.txt"}, false, "delete-source=H keep=D overwrite=C",
         {"*.txt"}},
        {"delete source folder", true, EF_DELETE | EF_DELETE_FOLDERS | EF_SUBFOLDERS, {"*.*"}, true,
         "choose=D process=D add=D add-entry=D remove=D delete-source=C subfolders=D keep=DH all-but=D all-types=D "
         "speed=D dest=H overwrite=H incremental=H sync=H",
         {}},
        {"delete types: sync is not shown or set", true, EF_DELETE | EF_SYNC, {"*.txt"}, true,
         "dest=H keep=DH overwrite=H incremental=H sync=H", {"*.txt"}},
        {"whole-folder flag outside delete mode keeps the types", true, EF_DELETE_FOLDERS, {"*.txt"}, false,
         "delete-source=H keep=D", {"*.txt"}},
    };
    for (const CCase& c : cases) {
        // Built for each case, but passed on only with bEntry. It is declared before the form so
        // that it outlives it.
        const CDirCopy entry = Entry(c.dwFlags, c.lstTypes);
        COpened opened(c.bEntry ? &entry : nullptr, c.bDelete);
        const CFileTypeForm& form = opened.form;
        // Compare as sets of words: the order of the description is the id order.
        auto words = [](std::string str) {
            std::vector<std::string> lst;
            size_t n = 0;
            // Splits at single spaces. For "keep=D sync=C" the space is at 6, "keep=D" is stored
            // and seven characters are erased, and "sync=C" is left for the step after the loop.
            // Two spaces in a row would give an empty word, and a table string continued on the
            // next line needs its space at the end.
            while ((n = str.find(' ')) != std::string::npos) {
                lst.push_back(str.substr(0, n));
                str.erase(0, n + 1);
            }
            if (!str.empty())
                lst.push_back(str);
            // Sorting without removing duplicates means that a word written twice in a table is a
            // mismatch too.
            std::sort(lst.begin(), lst.end());
            return lst;
        };
        EXPECT_EQ(words(Describe(form)), words(c.pszStates)) << c.pszName;
        EXPECT_EQ(form.m_lstProcess.GetTexts(), c.lstProcess) << c.pszName;
        // Opening corrects only what is shown. An entry with both EF_SYNC and EF_INCREMENTAL shows
        // incremental unchecked, yet m_dwFlags still holds both bits until OK rebuilds them from
        // the boxes.
        EXPECT_EQ(form.m_dwFlags, c.bEntry ? c.dwFlags : EF_NO_ATTRIBUTES) << c.pszName;
        EXPECT_EQ(form.GetTitle(), c.bDelete ? "Delete File Type Setup" : "File Type Property Setup") << c.pszName;
        // The result list is filled by OK, so it has to be empty after a mere opening, even when
        // the process list shows types.
        EXPECT_TRUE(form.m_listItems.empty()) << c.pszName;
        // Expected in every case, also where the speed box itself is disabled by all types or
        // delete source folder.
        EXPECT_TRUE(form.m_bSpeedBoxFocus) << c.pszName;
        // An existing entry shows its stored destination as it is: /backup, not the proposal
        // /backup/work that a new entry with these folders would get.
        if (c.bEntry) {
            EXPECT_EQ(form.m_strSourceText, "/data/work") << c.pszName;
            EXPECT_EQ(form.m_strDestinationText, "/backup") << c.pszName;
        }
        // The known types are listed in full even when the list is disabled, and types already in
        // the process list are not taken out.
        EXPECT_EQ(form.m_lstChoose.GetTexts(), (Strings{"*.c", "*.doc", "*.htm", "*.html", "*.txt"})) << c.pszName;
        // The speed box offers the same items in the same order as the choose-from list.
        EXPECT_EQ(form.GetSpeedItems(), form.m_lstChoose.GetTexts()) << c.pszName;
    }
}

// Hiding the sync row would leave an empty strip, so in delete mode the controls behind it in the
// template move up by one row and the form gets shorter by the same amount.
TEST(FileTypeForm, DeleteModeClosesTheSyncRowsGap)
{
    COpened copy(nullptr, false);
    COpened del(nullptr, true);
    // The position in the template array, not a y value: the array order decides which controls
    // move. Both return statements must yield size_t, as a plain 0 would give the lambda two
    // different return types and not compile.
    const size_t nSync = [] {
        for (size_t i = 0; i < FILE_TYPE_DLG_TEMPLATE.size(); ++i)
            if (FILE_TYPE_DLG_TEMPLATE[i].m_nId == IDC_FT_SYNC)
                return i;
        return size_t(0);
    }();
    // 13, the step by which the later controls move up and by which the height shrinks.
    const int nGap = 69 - 56;
    for (size_t i = 0; i < FILE_TYPE_DLG_TEMPLATE.size(); ++i) {
        const int nTemplateY = FILE_TYPE_DLG_TEMPLATE[i].m_nY;
        // The states are read by template index, so they must stay parallel to
        // FILE_TYPE_DLG_TEMPLATE. Copy mode leaves each y as the template has it.
        EXPECT_EQ(copy.form.GetStates()[i].m_nY, nTemplateY) << FILE_TYPE_DLG_TEMPLATE[i].m_nId;
        EXPECT_EQ(del.form.GetStates()[i].m_nY, i > nSync ? nTemplateY - nGap : nTemplateY) << FILE_TYPE_DLG_TEMPLATE[i].m_nId;
    }
    EXPECT_EQ(copy.form.GetHeight(), FILE_TYPE_DLG_HEIGHT);
    EXPECT_EQ(del.form.GetHeight(), FILE_TYPE_DLG_HEIGHT - nGap);
    // Nothing shown overlaps in delete mode: the all-but row takes the sync row's place, below the
    // sub folders box.
    EXPECT_GT(del.form.GetState(IDC_FT_ALL_BUT).m_nY, del.form.GetState(IDC_FT_SUBFOLDERS).m_nY + 11 - 1);
    // A second opening in copy mode starts from the template again.
    del.form.TakeFolders(nullptr, false, CSetupFolders{});
    // The same form object is opened twice. If Open moved the current positions instead of
    // starting from the template, the shift of the first opening would still be in them.
    del.form.Open(KNOWN);
    EXPECT_EQ(del.form.GetState(IDC_FT_OK).m_nY, 212);
    EXPECT_EQ(del.form.GetHeight(), FILE_TYPE_DLG_HEIGHT);
    // Visibility has to be reset as well as position: the delete-source box was shown by the
    // opening in delete mode and must be hidden again.
    EXPECT_FALSE(del.form.GetState(IDC_FT_DELETE_SOURCE).m_bShown);
}

TEST(FileTypeForm, ClickRules)
{
    struct CCase {
        const char* pszName;
        bool bDelete;
        // Clicked from left to right on a newly opened form without an entry. The same box twice
        // means checked and then unchecked.
        std::vector<int> lstClicks;
        const char* pszStates;
    };
    // In the delete-source row the sub folders and all-but boxes are checked first. The last click
    // must clear them as well as disable them, so they read "subfolders=D" and "all-but=D" and not
    // "CD".
    const std::vector<CCase> cases = {
        {"all types disables the type controls and the all-but box", false, {IDC_FT_ALL_TYPES},
         "choose=D process=D add=D add-entry=D remove=D delete-source=H keep=D all-but=D all-types=C speed=D"},
        {"with all but checked, all types takes no click", false, {IDC_FT_ALL_BUT, IDC_FT_ALL_TYPES},
         "delete-source=H keep=D all-but=C all-types=D"},
        {"unchecking all types enables them again", false, {IDC_FT_ALL_TYPES, IDC_FT_ALL_TYPES},
         "delete-source=H keep=D"},
        {"all but disables all types; unchecked enables it", false, {IDC_FT_ALL_BUT, IDC_FT_ALL_BUT},
         "delete-source=H keep=D"},
        {"sub folders enables structure", false, {IDC_FT_SUBFOLDERS, IDC_FT_KEEP_STRUCTURE},
         "delete-source=H subfolders=C keep=C"},
        {"unchecking sub folders unchecks and disables structure", false,
         {IDC_FT_SUBFOLDERS, IDC_FT_KEEP_STRUCTURE, IDC_FT_SUBFOLDERS}, "delete-source=H keep=D"},
        {"sync and incremental exclude each other", false, {IDC_FT_SYNC}, "delete-source=H keep=D sync=C incremental=D"},
        {"unchecking sync enables incremental", false, {IDC_FT_SYNC, IDC_FT_SYNC, IDC_FT_INCREMENTAL},
         "delete-source=H keep=D sync=D incremental=C"},
        {"delete source folder disables and unchecks", true,
         {IDC_FT_SUBFOLDERS, IDC_FT_ALL_BUT, IDC_FT_DELETE_SOURCE},
         "choose=D process=D add=D add-entry=D remove=D delete-source=C subfolders=D keep=DH all-but=D all-types=D "
         "speed=D dest=H overwrite=H incremental=H sync=H"},
        {"unchecking delete source folder enables again", true, {IDC_FT_DELETE_SOURCE, IDC_FT_DELETE_SOURCE},
         "keep=DH dest=H overwrite=H incremental=H sync=H"},
    };
    for (const CCase& c : cases) {
        COpened opened(nullptr, c.bDelete);
        // For the clicks all-but, all-types, the first one disables the all-types box, so the
        // second is skipped and the box ends as "all-types=D" without a C.
        for (int nId : c.lstClicks) {
            if (opened.form.GetState(nId).m_bEnabled)   // a disabled box takes no click
                opened.form.Click(nId);
        }
        // The same splitting as in OpenStates. The two must stay alike, or one table format would
        // be read in two ways.
        auto words = [](std::string str) {
            std::vector<std::string> lst;
            size_t n = 0;
            while ((n = str.find(' ')) != std::string::npos) {
                lst.push_back(str.substr(0, n));
                str.erase(0, n + 1);
            }
            if (!str.empty())
                lst.push_back(str);
            std::sort(lst.begin(), lst.end());
            return lst;
        };
        // All listed controls are compared, not just the clicked ones, so an unwanted side effect
        // of a click shows up too.
        EXPECT_EQ(words(Describe(opened.form)), words(c.pszStates)) << c.pszName;
    }
}

TEST(FileTypeForm, AddEntryAddAndRemove)
{
    struct CCase {
        const char* pszTyped;
        Strings lstBefore;
        Strings lstAfter;
        const char* pszMessage;   // the kind of message, or ""
        // The speed box is emptied only when the type was added. A refused type and a duplicate
        // both stay in the box, as "*.TXT" does, so the user can correct them.
        const char* pszBoxAfter;
    };
    // The table keeps only the pointer from c_str(), so the string must live, unchanged, as long
    // as the table is in use.
    static const std::string LONG_TYPE(300, 'x');
    // A slash is refused wherever it stands, and so are "." and "..". Blanks are refused only when
    // there is nothing else: "   " gives a message, while "*. x" is added.
    const CCase cases[] = {
        {"*.txt", {}, {"*.txt"}, "", ""},
        {"*.t?t", {}, {"*.t?t"}, "", ""},                 // wildcards are accepted
        {"notes", {"*.c"}, {"*.c", "notes"}, "", ""},
        {"*.TXT", {"*.txt"}, {"*.txt"}, "", "*.TXT"},     // already there ignoring case: nothing happens
        {"", {"*.c"}, {"*.c"}, "", ""},
        {".", {}, {}, "invalid-type", "."},
        {"..", {}, {}, "invalid-type", ".."},
        {"*/../*.txt", {}, {}, "invalid-type", "*/../*.txt"},
        {LONG_TYPE.c_str(), {}, {LONG_TYPE}, "", ""},   // no length limit
        {"   ", {}, {}, "invalid-type", "   "},           // a blank type matches no name
        {"\t", {"*.c"}, {"*.c"}, "invalid-type", "\t"},
        {"*. x", {}, {"*. x"}, "", ""},
    };
    for (const CCase& c : cases) {
        COpened opened(nullptr, false);
        // Put straight into the list, past the checks of AddEntry, so the starting list is exactly
        // what the case says.
        for (const std::string& str : c.lstBefore)
            opened.form.m_lstProcess.Add(str);
        opened.form.m_strSpeedText = c.pszTyped;
        // AddEntry reads the typed text from m_strSpeedText and returns its message instead of
        // showing it, so the test needs no window.
        const CFormResult result = opened.form.AddEntry();
        EXPECT_EQ(opened.form.m_lstProcess.GetTexts(), c.lstAfter) << c.pszTyped;
        EXPECT_FALSE(result.m_bClose);
        if (*c.pszMessage) {
            // ASSERT and not EXPECT, because the next lines read the first message and would go
            // out of bounds on an empty list.
            ASSERT_EQ(result.m_lstMessages.size(), 1u) << c.pszTyped;
            EXPECT_STREQ(result.m_lstMessages[0].m_pszKind, c.pszMessage);
            EXPECT_EQ(result.m_lstMessages[0].m_strCaption, "Invalid characters");
        } else {
            EXPECT_TRUE(result.m_lstMessages.empty()) << c.pszTyped;
        }
        EXPECT_EQ(opened.form.m_strSpeedText, c.pszBoxAfter) << c.pszTyped;
    }

    // Add copies the selected choose-from items not yet there (whole texts, ignoring case) and also
    // selects the first choose-from item; Remove selects the first remaining item.
    COpened opened(nullptr, false);
    CFileTypeForm& form = opened.form;   // choose: *.c *.doc *.htm *.html *.txt
    form.m_lstProcess.Add("*.HTML");
    form.m_lstChoose.Select(2, true);    // *.htm beside *.HTML
    form.m_lstChoose.Select(3, true);    // *.html, there already
    form.m_lstChoose.Select(4, true);
    // Of the three selected items, *.htm and *.txt are added. *.html is skipped because *.HTML
    // equals it ignoring case, while *.htm must not be taken for a part of it.
    form.Add();
    EXPECT_EQ(form.m_lstProcess.GetTexts(), (Strings{"*.htm", "*.HTML", "*.txt"}));
    // Index 0 joins the selection only after the copying: *.c is selected now but is not in the
    // process list. The earlier selection 2, 3, 4 stays.
    EXPECT_EQ(form.m_lstChoose.GetSelected(), (std::vector<int>{0, 2, 3, 4}));
    form.m_lstProcess.Select(0, true);
    form.m_lstProcess.Select(2, true);
    // Items 0 and 2 are selected with a gap between them. Removing item 0 moves the others down,
    // so a removal that went on with the old index 2 would miss *.txt.
    form.Remove();
    EXPECT_EQ(form.m_lstProcess.GetTexts(), (Strings{"*.HTML"}));
    EXPECT_EQ(form.m_lstProcess.GetSelected(), (std::vector<int>{0}));
    form.m_lstProcess.Select(0, true);
    // Removes the last item. There is nothing left to select afterwards, which must not fail.
    form.Remove();
    EXPECT_EQ(form.m_lstProcess.GetCount(), 0);
}

TEST(FileTypeForm, OkHandsBackTheFields)
{
    struct CCase {
        const char* pszName;
        bool bEntry;
        uint32_t dwFlags;
        Strings lstTypes;
        bool bDelete;
        std::vector<int> lstClicks;
        // Typed after the clicks, one AddEntry call for each.
        Strings lstAdded;          // typed into the speed box
        const char* pszSourceText; // typed into the source box, or null
        bool bClose;
        Strings lstItems;
        // Compared only when the form closes. After a refusal the test looks at the folders and
        // the item list instead.
        uint32_t dwWantFlags;
        std::vector<std::string> lstMessages;
    };
    // OK changes just the bits that belong to its boxes and the mode. An entry keeps its attribute
    // bits, while a new one carries EF_NO_ATTRIBUTES through to the result.
    const uint32_t ATTR = EF_ATTR_READONLY | EF_ATTR_AND;   // the attribute group is left as it is
    // The all-types and delete-source boxes replace the list: *.txt was typed, yet only *.* is
    // handed back. An empty list gives a warning but still closes, so the caller can receive no
    // items at all. The mode decides the delete bits: EF_DELETE | EF_DELETE_FOLDERS opened in copy
    // mode comes back as 0.
    const std::vector<CCase> cases = {
        {"no types: the warning, and it closes", false, 0, {}, false, {}, {}, nullptr, true, {}, EF_NO_ATTRIBUTES,
         {"no-types"}},
        {"typed types in list order", false, 0, {}, false, {}, {"*.txt", "*.c"}, nullptr, true, {"*.c", "*.txt"},
         EF_NO_ATTRIBUTES, {}},
        {"all types hands back only *.*", false, 0, {}, false, {IDC_FT_ALL_TYPES}, {"*.txt"}, nullptr, true, {"*.*"},
         EF_NO_ATTRIBUTES | EF_ALL_TYPES, {}},
        {"the boxes set their bits", false, 0, {}, false,
         {IDC_FT_SUBFOLDERS, IDC_FT_KEEP_STRUCTURE, IDC_FT_INCREMENTAL, IDC_FT_ALL_BUT, IDC_FT_OVERWRITE_READONLY},
         {"*.c"}, nullptr, true, {"*.c"},
         EF_NO_ATTRIBUTES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_INCREMENTAL | EF_ALL_BUT | EF_OVERWRITE_READONLY, {}},
        {"an unchanged all-types entry keeps its flag", true, ATTR | EF_ALL_TYPES | EF_SUBFOLDERS, {"*.*"}, false, {},
         {}, nullptr, true, {"*.*"}, ATTR | EF_ALL_TYPES | EF_SUBFOLDERS, {}},
        {"an unchanged all-types entry without *.* keeps its flag", true, ATTR | EF_ALL_TYPES, {"*.txt"}, false, {}, {},
         nullptr, true, {"*.*"}, ATTR | EF_ALL_TYPES, {}},
        {"an unchanged sync entry", true, ATTR | EF_SYNC, {"*.txt", "*.doc"}, false, {}, {}, nullptr, true,
         {"*.doc", "*.txt"}, ATTR | EF_SYNC, {}},
        {"unchecking all types clears the flag", true, EF_ALL_TYPES, {"*.*"}, false, {IDC_FT_ALL_TYPES}, {"*.c"},
         nullptr, true, {"*.c"}, 0, {}},
        {"delete types", false, 0, {}, true, {}, {"*.tmp"}, nullptr, true, {"*.tmp"}, EF_NO_ATTRIBUTES | EF_DELETE, {}},
        {"delete source folder: *.* and the flag", false, 0, {}, true, {IDC_FT_DELETE_SOURCE}, {}, nullptr, true,
         {"*.*"}, EF_NO_ATTRIBUTES | EF_DELETE | EF_DELETE_FOLDERS, {}},
        {"an unchanged delete-folder entry", true, EF_DELETE | EF_DELETE_FOLDERS, {"*.*"}, true, {}, {}, nullptr, true,
         {"*.*"}, EF_DELETE | EF_DELETE_FOLDERS, {}},
        {"delete source folder of the root is refused", false, 0, {}, true, {IDC_FT_DELETE_SOURCE}, {}, "/", false, {},
         EF_NO_ATTRIBUTES, {"whole-drive"}},
        {"deleting types in the root is allowed", false, 0, {}, true, {}, {"*.tmp"}, "/", true, {"*.tmp"},
         EF_NO_ATTRIBUTES | EF_DELETE, {}},
        {"a copy entry opened in copy mode loses a stray delete flag", true, EF_DELETE | EF_DELETE_FOLDERS, {"*.c"},
         false, {}, {}, nullptr, true, {"*.c"}, 0, {}},
    };
    for (const CCase& c : cases) {
        const CDirCopy entry = Entry(c.dwFlags, c.lstTypes);
        CFileTypeForm form;
        form.m_fnIsWholeDrive = [](const std::string& strPath) { return strPath == "/"; };
        // The same folders as the defaults of Entry, so the cases with and without an entry can
        // share their expectations.
        form.m_strSource = "/data/work";
        form.m_strDestination = "/backup";
        form.TakeFolders(c.bEntry ? &entry : nullptr, c.bDelete, CSetupFolders{});
        form.Open(KNOWN);
        // Click is called without looking at the enabled state, so a case may list only boxes that
        // are enabled at that point: sub folders has to come before keep structure.
        for (int nId : c.lstClicks)
            form.Click(nId);
        for (const std::string& str : c.lstAdded) {
            form.m_strSpeedText = str;
            form.AddEntry();
        }
        // Typed after opening, so it replaces the folder that came from the entry or the fields.
        // "/" makes the drive test answer true.
        if (c.pszSourceText)
            form.m_strSourceText = c.pszSourceText;
        // Differs from both the stored destination and the proposal, so the check after closing
        // proves that OK reads the edited text.
        form.m_strDestinationText = "/elsewhere";
        const CFormResult result = form.Ok();
        EXPECT_EQ(result.m_bClose, c.bClose) << c.pszName;
        std::vector<std::string> lstKinds;
        for (const CDlgMessage& message : result.m_lstMessages)
            lstKinds.push_back(message.m_pszKind);
        EXPECT_EQ(lstKinds, c.lstMessages) << c.pszName;
        // OK writes all its fields or none: a refusal must not leave a new source beside an old
        // destination.
        if (c.bClose) {
            EXPECT_EQ(form.m_listItems, c.lstItems) << c.pszName;
            EXPECT_EQ(form.m_dwFlags, c.dwWantFlags) << c.pszName;
            EXPECT_EQ(form.m_strSource, c.pszSourceText ? c.pszSourceText : (c.bEntry ? "/data/work" : "/data/work"))
                << c.pszName;
            EXPECT_EQ(form.m_strDestination, "/elsewhere") << c.pszName;
        } else {
            // Refused: the fields are as they were, and the dialog can go on.
            EXPECT_EQ(form.m_strSource, "/data/work") << c.pszName;
            EXPECT_EQ(form.m_strDestination, "/backup") << c.pszName;
            EXPECT_TRUE(form.m_listItems.empty()) << c.pszName;
        }
    }
}

TEST(FileTypeForm, NoTypesWarningText)
{
    // A new entry with no type added is the shortest way to the warning.
    COpened opened(nullptr, false);
    const CFormResult result = opened.form.Ok();
    ASSERT_EQ(result.m_lstMessages.size(), 1u);
    // Compared to the letter, including the double blanks inside and at the end.
    EXPECT_EQ(result.m_lstMessages[0].m_strText, "Warning!  There are no filetypes to process.  ");
    EXPECT_EQ(result.m_lstMessages[0].m_strCaption, "Tarvex");
}

TEST(FileTypeForm, CancelLeavesEverything)
{
    // Cancel is an opening without OK: the entry is never written, and the folders and the list of
    // the last OK stay for the caller (who reads nothing) and for the next use.
    CDirCopy entry = Entry(EF_SUBFOLDERS, {"*.txt"});
    // A full copy taken before the form sees the entry, so the comparison at the end covers all
    // that the entry's equality looks at.
    const CDirCopy before = entry;
    CFileTypeForm form;
    // Different from the entry's folders, which shows that TakeFolders and Open put the folders of
    // an entry into the edit texts and leave these two fields alone.
    form.m_strSource = "/kept";
    form.m_strDestination = "/kept-dest";
    form.TakeFolders(&entry, false, CSetupFolders{});
    form.Open(KNOWN);
    form.Click(IDC_FT_SUBFOLDERS);
    form.m_strSourceText = "/typed";
    form.m_strSpeedText = "*.c";
    form.AddEntry();
    // The click, the typed source and the added type all stayed inside the form.
    EXPECT_EQ(entry, before);
    EXPECT_EQ(form.m_strSource, "/kept");
    EXPECT_EQ(form.m_strDestination, "/kept-dest");
    EXPECT_TRUE(form.m_listItems.empty());
}
