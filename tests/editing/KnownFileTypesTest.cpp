// The known file types from globs2 fixture files, the speed box's completion, and the sorted lists.
#include "editing/forms/CSortedListBox.h"
#include "editing/forms/CSpeedBoxCompletion.h"
#include "editing/forms/KnownFileTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Strings = std::vector<std::string>;

namespace {
// The folder comes from the build as a macro and holds the fixture folders mime-a and mime-b.
const std::string DATA = TARVEX_EDITING_DATA_DIR;
}

TEST(KnownFileTypes, SimpleGlobsOfEveryReadableFileWithoutCaseDuplicates)
{
    // The missing folder stands between the two good ones, so the test also shows that it is
    // skipped and does not end the reading.
    const CKnownFileTypes types = ReadKnownFileTypes({DATA + "/mime-a", DATA + "/no-such-folder", DATA + "/mime-b"});
    EXPECT_TRUE(types.m_bAnyRead);
    // File order; "*.TXT" of the second file is a duplicate of "*.txt"; "*.JPG" came before "*.jpg".
    EXPECT_EQ(types.m_lstPatterns, (Strings{"*.html", "*.htm", "*.txt", "*.JPG", "*.c", "*.a.b", "*.diff", "*.md"}));
}

TEST(KnownFileTypes, NoReadableFileIsTheOnlyFailure)
{
    // A folder that exists but has no globs2 file counts the same as a missing one.
    EXPECT_FALSE(ReadKnownFileTypes({DATA + "/no-such-folder", DATA}).m_bAnyRead);   // DATA has no globs2
    EXPECT_FALSE(ReadKnownFileTypes({}).m_bAnyRead);
    // A readable file without listed types is no failure: the list is just empty.
    const CKnownFileTypes types = ReadKnownFileTypes({DATA + "/mime-b"});
    EXPECT_TRUE(types.m_bAnyRead);
}

TEST(KnownFileTypes, Globs2Lines)
{
    struct CCase {
        const char* pszLine;
        Strings lstNames;
    };
    // The names come back without the star, and only for a glob that is a star, a dot and plain
    // text after it. In "50:image/jpeg:*.JPG:cs" the third field is the glob and the rest is
    // ignored. "*." has nothing after the dot and gives no name.
    const CCase cases[] = {
        {"50:text/plain:*.txt", {".txt"}},
        {"50:text/plain:*.txt\r", {".txt"}},
        {"50:image/jpeg:*.JPG:cs", {".JPG"}},           // flags after the glob
        {"50:x/y:*.tar.gz", {".tar.gz"}},               // listed or not is decided later
        {"50:x/y:*.so.[0-9]*", {}},                     // not a simple glob
        {"50:x/y:*.t?t", {}},
        {"50:x/y:*.a/b", {}},
        {"50:x/y:README*", {}},
        {"50:x/y:*~", {}},
        {"50:x/y:*.", {}},
        {"# 50:x/y:*.txt", {}},
        {"no colons at all", {}},
        {"50:*.txt", {}},                               // one field short
        {"", {}},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(ParseGlobs2(c.pszLine), c.lstNames) << c.pszLine;
}

TEST(KnownFileTypes, ListedKeyNames)
{
    struct CCase {
        const char* pszName;
        bool bListed;
    };
    // A leading dot is required and long names are left out: ".html" with five characters passes,
    // ".jpeg2" with six does not. A second dot is no obstacle, as ".a.b" shows, so ".tar.gz" fails
    // on its length.
    const CCase cases[] = {
        {".txt", true}, {".html", true}, {".jpeg2", false}, {".a.b", true}, {".c", true},
        {".tar.gz", false}, {"txt", false}, {".", true},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(IsListedKeyName(c.pszName), c.bListed) << c.pszName;
}

TEST(KnownFileTypes, MimeFoldersInXdgOrder)
{
    // An empty folder list stands for the two standard folders, and the user's own folder comes
    // first.
    EXPECT_EQ(GetMimeFolders("/home/u/.local/share", ""),
              (Strings{"/home/u/.local/share/mime", "/usr/local/share/mime", "/usr/share/mime"}));
    // Relative and empty parts are dropped and closing slashes removed, so "/b/" gives /b/mime and
    // "/" gives /mime rather than //mime.
    EXPECT_EQ(GetMimeFolders("/d/", "/a:relative:/b/::/"), (Strings{"/d/mime", "/a/mime", "/b/mime", "/mime"}));
}

TEST(SortedListBox, OrderIgnoresAsciiCaseThenBytes)
{
    CSortedListBox list;
    // *.TXT and *.txt are equal ignoring case, so their bytes decide and the capital T (0x54)
    // comes before t (0x74). Both stay in the list: Add does not look for duplicates, callers ask
    // ContainsNoCase first. The two bytes of the accented letter sort after all ASCII, which needs
    // an unsigned comparison.
    for (const char* psz : {"*.txt", "*.TXT", "*.doc", "*.Doc2", "*.a", "*.\xc3\xa9"})
        list.Add(psz);
    EXPECT_EQ(list.GetTexts(), (Strings{"*.a", "*.doc", "*.Doc2", "*.TXT", "*.txt", "*.\xc3\xa9"}));
    EXPECT_TRUE(list.ContainsNoCase("*.DOC"));
    // A beginning of an item is no match, only the whole text is.
    EXPECT_FALSE(list.ContainsNoCase("*.do"));
}

TEST(SpeedBoxCompletion, KeysInTextAndSelectionOut)
{
    struct CStep {
        CSpeedBoxCompletion::EKey nKey;
        const char* pszTyped;      // the edit text after the key
        const char* pszShown;      // what the field shows then
        // The selection runs from the end of the typed text to the end of the shown one. Equal
        // values mean just a caret.
        size_t nSelFrom, nSelTo;
        bool bChanged;
    };
    using K = CSpeedBoxCompletion::EKey;
    struct CCase {
        const char* pszName;
        std::vector<CStep> lstSteps;
    };
    // "*.t" fits *.tex and *.txt, and the first is shown with characters 3 to 5 selected. Typing x
    // replaces that selection, so the text becomes "*.tx" and only *.txt fits. After backspace the
    // same "*.t" must stay as it is, or the completed rest would return at once and could never be
    // deleted.
    const std::vector<CCase> cases = {
        {"the type that sorts first, the rest selected", {{K::OTHER, "*.t", "*.tex", 3, 5, true}}},
        {"the next character replaces the selection and completes to the other type",
         {{K::OTHER, "*.t", "*.tex", 3, 5, true}, {K::OTHER, "*.tx", "*.txt", 4, 5, true}}},
        {"typed in another case completes to the item's text",
         {{K::OTHER, "*.D", "*.doc", 3, 5, true}}},
        {"no match leaves the typed text, caret at the end",
         {{K::OTHER, "*.z", "*.z", 3, 3, true}}},
        {"backspace does not complete again until another key",
         {{K::OTHER, "*.t", "*.tex", 3, 5, true}, {K::BACKSPACE, "*.t", "*.t", 3, 3, false},
          {K::BACKSPACE, "*.", "*.", 2, 2, false}, {K::OTHER, "*.d", "*.doc", 3, 5, true}}},
        {"delete behaves as backspace", {{K::DELETE_KEY, "*.t", "*.t", 3, 3, false}}},
        {"an emptied box stays empty", {{K::OTHER, "", "", 0, 0, false}}},
        {"a whole item typed selects nothing", {{K::OTHER, "*.doc", "*.doc", 5, 5, true}}},
    };
    for (const CCase& c : cases) {
        // One object for all steps of a case, because the last key is remembered between the
        // calls.
        CSpeedBoxCompletion completion;
        completion.SetItems({"*.doc", "*.tex", "*.txt"});
        for (const CStep& step : c.lstSteps) {
            // The key has to be reported before the text: OnTextChanged sees only the new text and
            // could not tell a typed character from a deletion.
            completion.OnKey(step.nKey);
            const CSpeedBoxCompletion::CEdit edit = completion.OnTextChanged(step.pszTyped);
            EXPECT_EQ(edit.m_bChanged, step.bChanged) << c.pszName << " / " << step.pszTyped;
            EXPECT_EQ(edit.m_strText, step.pszShown) << c.pszName << " / " << step.pszTyped;
            EXPECT_EQ(edit.m_nSelFrom, step.nSelFrom) << c.pszName << " / " << step.pszTyped;
            EXPECT_EQ(edit.m_nSelTo, step.nSelTo) << c.pszName << " / " << step.pszTyped;
        }
    }
}
