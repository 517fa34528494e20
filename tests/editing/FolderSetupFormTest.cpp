// The folder-types setup form: opening on the caller's list, the all-types rule, Add Entry, Add with
// whole texts, Remove, and OK or Cancel on the caller's list and flags.
#include "editing/forms/CFolderSetupForm.h"
#include "model/EntryFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Strings = std::vector<std::string>;

namespace {
const Strings KNOWN = {"*.txt", "*.htm", "*.html", "*.c"};
// The controls that make no sense while all types are taken. The all-types box itself is not among
// them, as it must stay enabled to be unchecked again.
constexpr int TYPE_CONTROLS[] = {IDC_FS_SPEED_BOX, IDC_FS_CHOOSE_LIST, IDC_FS_PROCESS_LIST,
                                 IDC_FS_ADD, IDC_FS_ADD_ENTRY, IDC_FS_REMOVE};
}

TEST(FolderSetupForm, OpenAndOk)
{
    struct CCase {
        const char* pszName;
        Strings lstBefore;
        std::vector<int> lstClicks;
        Strings lstTyped;
        bool bAllTypes;        // checked after opening
        Strings lstProcess;    // shown after opening
        Strings lstAfterOk;
    };
    // With {"*.c", "*.*"} the box is checked and *.c stays listed behind it. OK then writes only
    // *.*, but after unchecking the box it writes *.c, so the listed types are not lost by the
    // check. Of the typed *.md and *.MD the second is dropped as a duplicate.
    const std::vector<CCase> cases = {
        {"an empty list", {}, {}, {}, false, {}, {}},
        {"types", {"*.txt", "*.c"}, {}, {}, false, {"*.c", "*.txt"}, {"*.c", "*.txt"}},
        {"*.* alone checks the box", {"*.*"}, {}, {}, true, {}, {"*.*"}},
        {"*.* twice still checks the box", {"*.*", "*.*"}, {}, {}, true, {}, {"*.*"}},
        {"*.* among types: the box, the types listed", {"*.c", "*.*"}, {}, {}, true, {"*.c"}, {"*.*"}},
        {"unchecking hands back the listed types", {"*.c", "*.*"}, {IDC_FS_ALL_TYPES}, {}, true, {"*.c"}, {"*.c"}},
        {"typed types", {}, {}, {"*.md", "*.MD", "*.c"}, false, {}, {"*.c", "*.md"}},
    };
    for (const CCase& c : cases) {
        // A copy, because OK writes into the caller's list and the case's own list is still needed
        // for the comparison.
        Strings lstTypes = c.lstBefore;
        uint32_t dwFlags = EF_FOLDERS;
        CFolderSetupForm form;
        // The form keeps both addresses until OK, which takes no arguments. The list and the flags
        // must therefore outlive the form and are declared before it.
        form.Open(&lstTypes, &dwFlags, KNOWN);
        EXPECT_EQ(form.GetState(IDC_FS_ALL_TYPES).m_bChecked, c.bAllTypes) << c.pszName;
        for (int nId : TYPE_CONTROLS)
            EXPECT_EQ(form.GetState(nId).m_bEnabled, !c.bAllTypes) << c.pszName << " " << nId;
        EXPECT_FALSE(form.GetState(IDC_FS_ALL_BUT).m_bShown);
        EXPECT_EQ(form.m_lstProcess.GetTexts(), c.lstProcess) << c.pszName;
        EXPECT_EQ(form.m_lstChoose.GetTexts(), (Strings{"*.c", "*.htm", "*.html", "*.txt"}));
        EXPECT_EQ(lstTypes, c.lstBefore) << c.pszName;   // untouched until OK
        for (int nId : c.lstClicks)
            form.Click(nId);
        for (const std::string& str : c.lstTyped) {
            form.m_strSpeedText = str;
            form.AddEntry();
        }
        // OK closes in all these cases, also with an empty list, and gives no reason to stay open.
        EXPECT_TRUE(form.Ok().m_bClose);
        EXPECT_EQ(lstTypes, c.lstAfterOk) << c.pszName;
        // All types is expressed by the *.* item alone. The flags come back unchanged, without
        // EF_ALL_TYPES, unlike in the file-type form.
        EXPECT_EQ(dwFlags, EF_FOLDERS) << c.pszName;
    }
}

TEST(FolderSetupForm, AddComparesWholeTextsIgnoringCase)
{
    struct CCase {
        Strings lstProcess;
        const char* pszSelected;
        Strings lstAfter;
    };
    // The comparison must be neither a prefix search nor case-sensitive: *.html does not stand in
    // for *.htm, but *.HTM does and keeps its own spelling.
    const CCase cases[] = {
        {{"*.html"}, "*.htm", {"*.htm", "*.html"}},   // a longer type with the same beginning
        {{"*.HTM"}, "*.htm", {"*.HTM"}},
        {{}, "*.c", {"*.c"}},
    };
    for (const CCase& c : cases) {
        Strings lstTypes = c.lstProcess;
        uint32_t dwFlags = 0;
        CFolderSetupForm form;
        form.Open(&lstTypes, &dwFlags, KNOWN);
        // Sets each item on or off, so exactly one is selected whatever the selection was after
        // opening.
        for (int i = 0; i < form.m_lstChoose.GetCount(); ++i)
            form.m_lstChoose.Select(i, form.m_lstChoose.GetText(i) == c.pszSelected);
        form.Add();
        EXPECT_EQ(form.m_lstProcess.GetTexts(), c.lstAfter) << c.pszSelected;
        EXPECT_TRUE(form.m_lstChoose.IsSelected(0));   // the first item is selected as well
    }
    // Typing the shorter type adds it too.
    Strings lstTypes = {"*.html"};
    uint32_t dwFlags = 0;
    CFolderSetupForm form;
    form.Open(&lstTypes, &dwFlags, KNOWN);
    form.m_strSpeedText = "*.htm";
    form.AddEntry();
    EXPECT_EQ(form.m_lstProcess.GetTexts(), (Strings{"*.htm", "*.html"}));
}

TEST(FolderSetupForm, InvalidTypedTypesAndRemove)
{
    Strings lstTypes = {"*.a", "*.b", "*.c"};
    uint32_t dwFlags = 0;
    CFolderSetupForm form;
    form.Open(&lstTypes, &dwFlags, KNOWN);
    // Each type is refused on its own, and the box is overwritten for the next one. The count of 3
    // after the loop shows that nothing got into the list.
    for (const char* psz : {".", "..", "a/b"}) {
        form.m_strSpeedText = psz;
        const CFormResult result = form.AddEntry();
        ASSERT_EQ(result.m_lstMessages.size(), 1u) << psz;
        EXPECT_EQ(result.m_lstMessages[0].m_strCaption, "Invalid characters");
        EXPECT_FALSE(result.m_bClose);
    }
    EXPECT_EQ(form.m_lstProcess.GetCount(), 3);
    form.m_lstProcess.Select(0, true);
    form.m_lstProcess.Select(1, true);
    // Two neighbours are removed in one call. *.c moves from index 2 to 0 and becomes the selected
    // item.
    form.Remove();
    EXPECT_EQ(form.m_lstProcess.GetTexts(), (Strings{"*.c"}));
    EXPECT_TRUE(form.m_lstProcess.IsSelected(0));
}

// All edits work on the form's own copies, so dropping the form without OK is all that a cancel
// needs.
TEST(FolderSetupForm, CancelLeavesTheCallersListAndFlags)
{
    Strings lstTypes = {"*.txt", "*.*"};
    uint32_t dwFlags = EF_FOLDERS | EF_SUBFOLDERS;
    CFolderSetupForm form;
    form.Open(&lstTypes, &dwFlags, KNOWN);
    // Unchecks the box, since *.* in the list had checked it. The steps after it change the
    // process list too, so every kind of edit is pending at the end.
    form.Click(IDC_FS_ALL_TYPES);
    form.m_strSpeedText = "*.c";
    form.AddEntry();
    form.m_lstProcess.Select(0, true);
    form.Remove();
    // No OK: the dialog was cancelled.
    EXPECT_EQ(lstTypes, (Strings{"*.txt", "*.*"}));
    EXPECT_EQ(dwFlags, EF_FOLDERS | EF_SUBFOLDERS);
}

TEST(FolderSetupForm, NoLimitOnSelectedItems)
{
    Strings lstKnown;
    // Four digits throughout, 1000 to 1149, make the text order equal to the number order, so
    // index 149 of the sorted list is *.t1149.
    for (int i = 0; i < 150; ++i)
        lstKnown.push_back("*.t" + std::to_string(1000 + i));
    Strings lstTypes;
    uint32_t dwFlags = 0;
    CFolderSetupForm form;
    form.Open(&lstTypes, &dwFlags, lstKnown);
    for (int i = 0; i < form.m_lstChoose.GetCount(); ++i)
        form.m_lstChoose.Select(i, true);
    form.Add();
    EXPECT_EQ(form.m_lstProcess.GetCount(), 150);
    // Selects all but the last item, so 149 are removed in one call and the one left is known.
    for (int i = 0; i < form.m_lstProcess.GetCount(); ++i)
        form.m_lstProcess.Select(i, i != 149);
    form.Remove();
    EXPECT_EQ(form.m_lstProcess.GetTexts(), (Strings{"*.t1149"}));
}
