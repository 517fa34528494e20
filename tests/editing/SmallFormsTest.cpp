// The attribute filter dialog's and the script dialog's rules.
#include "editing/forms/CExternalFileForm.h"
#include "editing/forms/CSetAttributesForm.h"
#include "model/CDirCopy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using A = CSetAttributesForm;
// The six controls that are checked and enabled together in the opening test. The "Don't apply
// attributes" box is left out because its state is the opposite of theirs, and IDC_LOGICAL because
// only its enabled state is checked.
constexpr int ATTRIBUTE_CONTROLS[] = {A::IDC_READONLY, A::IDC_SYSTEM, A::IDC_HIDDEN, A::IDC_ARCHIVE, A::IDC_AND, A::IDC_OR};

} // namespace

// Builds the form from a flag word, compares the controls with the expected list, then asks for
// the OK word without a click. The OK word need not equal the opening word: 0 comes back as
// EF_NO_ATTRIBUTES, AND together with OR comes back as AND alone, and EF_SUBFOLDERS is dropped.
TEST(SetAttributesForm, OpensOnTheWordAndOkWritesItBack)
{
    struct CCase {
        const char* pszName;
        uint32_t dwWord;
        std::vector<int> lstChecked;
        bool bNone;            // "Don't apply attributes" checked, the rest disabled
        uint32_t dwOkWord;     // OK without changes
    };
    // The literal words combine the same bits as the named ones: 0x0405 is OR (0x0400), hidden
    // (0x0004) and read-only (0x0001).
    const CCase CASES[] = {
        {"new entry", EF_NO_ATTRIBUTES, {}, true, EF_NO_ATTRIBUTES},
        {"zero", 0, {}, true, EF_NO_ATTRIBUTES},
        {"no attributes wins over bits", EF_NO_ATTRIBUTES | EF_ATTR_HIDDEN | EF_ATTR_OR, {}, true, EF_NO_ATTRIBUTES},
        {"read-only and hidden, OR", 0x0405, {A::IDC_READONLY, A::IDC_HIDDEN, A::IDC_OR}, false, 0x0405},
        {"AND wins over OR", EF_ATTR_AND | EF_ATTR_OR | EF_ATTR_SYSTEM, {A::IDC_SYSTEM, A::IDC_AND}, false,
         EF_ATTR_AND | EF_ATTR_SYSTEM},
        {"AND alone", EF_ATTR_AND, {A::IDC_AND}, false, EF_ATTR_AND},
        {"bits without relationship", EF_ATTR_ARCHIVE, {A::IDC_ARCHIVE}, false, EF_ATTR_ARCHIVE},
        {"other bits are not the dialog's", EF_SUBFOLDERS | EF_ATTR_READONLY | EF_ATTR_OR,
         {A::IDC_READONLY, A::IDC_OR}, false, EF_ATTR_READONLY | EF_ATTR_OR},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszName);
        CSetAttributesForm form(c.dwWord);
        EXPECT_EQ(form.IsChecked(A::IDC_NO_ATTRIBUTES), c.bNone);
        for (int nId : ATTRIBUTE_CONTROLS) {
            // A control missing from lstChecked must be unchecked, so a case also fails on a box
            // that is checked in excess.
            const bool bChecked = std::find(c.lstChecked.begin(), c.lstChecked.end(), nId) != c.lstChecked.end();
            EXPECT_EQ(form.IsChecked(nId), bChecked) << nId;
            EXPECT_EQ(form.IsEnabled(nId), !c.bNone) << nId;
        }
        EXPECT_EQ(form.IsEnabled(A::IDC_LOGICAL), !c.bNone);
        EXPECT_EQ(form.GetOkWord(), c.dwOkWord);
    }
}

// Applies the clicks in order to one form, so a later click acts on the state the earlier ones
// left. Only the resulting OK word is compared.
TEST(SetAttributesForm, Clicks)
{
    struct CCase {
        const char* pszName;
        uint32_t dwWord;
        std::vector<int> lstClicks;
        uint32_t dwOkWord;
    };
    // In the first case the first click unchecks "Don't apply attributes" and selects OR, the
    // second adds archive: 0x0400 | 0x0008 = 0x0408. In the fourth, the first click drops
    // read-only and hidden, and the second brings back only the preselected OR.
    const CCase CASES[] = {
        {"apply attributes, archive: OR is preselected", EF_NO_ATTRIBUTES, {A::IDC_NO_ATTRIBUTES, A::IDC_ARCHIVE}, 0x0408},
        {"AND without a box", EF_NO_ATTRIBUTES, {A::IDC_NO_ATTRIBUTES, A::IDC_AND}, EF_ATTR_AND},
        {"radio buttons exclude each other", 0x0401, {A::IDC_AND, A::IDC_OR, A::IDC_AND}, 0x0201},
        {"no attributes again clears the boxes", 0x0405,
         {A::IDC_NO_ATTRIBUTES, A::IDC_NO_ATTRIBUTES}, EF_ATTR_OR},
        {"disabled boxes take no click", EF_NO_ATTRIBUTES, {A::IDC_HIDDEN}, EF_NO_ATTRIBUTES},
        {"unchecking a box", 0x0405, {A::IDC_HIDDEN}, 0x0401},
    };
    for (const CCase& c : CASES) {
        SCOPED_TRACE(c.pszName);
        CSetAttributesForm form(c.dwWord);
        for (int nId : c.lstClicks)
            form.Click(nId);
        EXPECT_EQ(form.GetOkWord(), c.dwOkWord);
    }
}

TEST(ExternalFileForm, OpenTypesAndOk)
{
    using X = CExternalFileForm;
    // One form serves the whole test, so each Open must replace the path and the type that the
    // previous round left.
    CExternalFileForm form;
    form.Open(nullptr);
    EXPECT_EQ(form.m_strPathText, "");
    EXPECT_FALSE(form.IsWshChecked());
    EXPECT_FALSE(form.IsDosChecked());
    form.m_strPathText = "/typed/run.sh";
    EXPECT_FALSE(form.Ok());   // no type chosen: the message, the dialog stays
    EXPECT_STREQ(X::NO_TYPE_TEXT,
                 "You need to select the file type  Windows Shell Host or Dos Batch File before you can go on.");
    // The two types exclude each other and the last click wins: WSH replaces DOS.
    form.ClickType(X::IDC_DOS);
    form.ClickType(X::IDC_WSH);
    EXPECT_TRUE(form.IsWshChecked());
    EXPECT_FALSE(form.IsDosChecked());
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(form.m_strPath, "/typed/run.sh");
    // The form was opened without an entry, so the chosen type is the whole word.
    EXPECT_EQ(form.m_dwFlags, EF_WSH_SCRIPT);

    // Editing from WSH to DOS batch: the other bit goes, other bits stay.
    CDirCopy entry("/s/job.vbs", "", EF_WSH_SCRIPT | EF_SUBFOLDERS, 1, 3);
    form.Open(&entry);
    EXPECT_EQ(form.m_strPathText, "/s/job.vbs");
    EXPECT_TRUE(form.IsWshChecked());
    form.ClickType(X::IDC_DOS);
    ASSERT_TRUE(form.Ok());
    EXPECT_EQ(form.m_dwFlags, EF_DOS_BATCH | EF_SUBFOLDERS);
    EXPECT_EQ(entry.m_dwFlags, EF_WSH_SCRIPT | EF_SUBFOLDERS);   // the entry itself is not touched

    CDirCopy batch("/s/job.bat", "", EF_DOS_BATCH, 1, 3);
    form.Open(&batch);
    EXPECT_TRUE(form.IsDosChecked());
    EXPECT_FALSE(form.IsWshChecked());

    // A new entry after that starts with nothing chosen and only a script bit left over.
    form.Open(nullptr);
    EXPECT_FALSE(form.IsDosChecked());
    // The script bits are masked out first because the batch entry's type may still be in the
    // word; a leftover of another kind would fail.
    EXPECT_EQ(form.m_dwFlags & ~EF_SCRIPT_MASK, 0u);
}
