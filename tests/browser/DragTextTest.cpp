// The texts of browser drags and what drops make of them: the row names, the plain texts, the
// private block with exact bytes, the prefix rule for text from other programs, and uri lists.
#include "browser/DragText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using EKind = IBrowserState::EDropKind;

TEST(DragTextTest, RowNamesAndBuildNames)
{
    // The name is what follows the last slash, so "/x/" gives an empty one; "/" alone is kept as
    // its own name.
    const std::pair<const char*, const char*> NAMES[] = {
        {"/home/u/a.txt", "a.txt"}, {"/", "/"}, {"/mnt/data", "data"}, {"plain", "plain"}, {"/x/", ""},
    };
    for (const auto& [pszPath, pszName] : NAMES)
        EXPECT_EQ(RowNameOfPath(pszPath), pszName) << pszPath;
    EXPECT_EQ(BuildNames({}), "");
    EXPECT_EQ(BuildNames({"a.txt"}), "a.txt");
    EXPECT_EQ(BuildNames({"a.txt", "b.txt"}), "a.txt, b.txt");
    // Both texts start with QMR and a kind letter, F for names and D for a folder.
    EXPECT_EQ(MakeNamesDragText({"a.txt", "b.txt"}), "QMRFa.txt, b.txt");
    EXPECT_EQ(MakeFolderDragText("/home/u"), "QMRD/home/u");
}

TEST(DragTextTest, PrivateBlockKeepsTheBytes)
{
    IBrowserState::CDrop names;
    names.nKind = EKind::NAMES;
    names.strFolder = "/data/\xff\xfe";
    // A name holding ", " would fall apart in the joined plain text, and \xe9 alone is not valid
    // UTF-8; the block must return both byte for byte.
    names.lstNames = {"a, b.txt", "c.txt", "\xe9t\xe9"};
    IBrowserState::CDrop folder;
    folder.nKind = EKind::FOLDER;
    folder.strFolder = "/home/u/with, comma";
    for (const IBrowserState::CDrop& drop : {names, folder}) {
        const std::string strBlock = EncodePrivateDrag(drop);
        IBrowserState::CDrop back;
        ASSERT_TRUE(DecodePrivateDrag(strBlock, back)) << drop.strFolder;
        EXPECT_EQ(back.nKind, drop.nKind);
        EXPECT_EQ(back.strFolder, drop.strFolder);
        EXPECT_EQ(back.lstNames, drop.lstNames);
    }
    // The length is given because a plain C string would stop at the zero: 4 bytes of prefix and
    // kind, 19 of path and the closing zero make 24.
    EXPECT_EQ(EncodePrivateDrag(folder), std::string("QMRD/home/u/with, comma\0", 24));

    // In turn: nothing at all, no path or zero, an unknown kind letter, a missing closing zero,
    // and a second string after a folder, which may carry just one.
    const std::string BAD[] = {"", "QMRD", std::string("QMRX/a\0", 7), "QMRD/no-zero", std::string("QMRD/a\0/b\0", 10)};
    for (const std::string& strBad : BAD) {
        IBrowserState::CDrop back;
        EXPECT_FALSE(DecodePrivateDrag(strBad, back)) << strBad;
        EXPECT_EQ(back.nKind, EKind::NONE);
    }
}

// The prefix must stand at the first byte and in upper case. What follows it, up to the first zero
// byte, is the drop text, so "garbage" after the zero is dropped. The kind letter is not judged at
// this step: "QMRX anything" is accepted, and DropFromText later turns an unknown kind into NONE.
// Refused text leaves the output empty.
TEST(DragTextTest, PlainTextNeedsThePrefix)
{
    struct CCase {
        std::string strBlock;
        bool bAccepted;
        const char* pszDropText;
    } const CASES[] = {
        {std::string("QMRD/home/u\0garbage", 19), true, "D/home/u"},
        {"QMRFa.txt, b.txt", true, "Fa.txt, b.txt"},
        {"QMR", true, ""},
        {"QMRX anything", true, "X anything"},
        {"qmrD/home", false, ""},
        {"QM", false, ""},
        {"", false, ""},
        {std::string("\0QMRD/x", 7), false, ""},
    };
    for (const CCase& c : CASES) {
        std::string strDropText;
        EXPECT_EQ(ParseDropText(c.strBlock, strDropText), c.bAccepted) << c.strBlock;
        EXPECT_EQ(strDropText, c.pszDropText) << c.strBlock;
    }
}

TEST(DragTextTest, DropFromText)
{
    const IBrowserState::CDrop folder = DropFromText("D/home/u", "/cur");
    EXPECT_EQ(folder.nKind, EKind::FOLDER);
    EXPECT_EQ(folder.strFolder, "/home/u");
    EXPECT_EQ(DropTextOf(folder), "D/home/u");

    // A names text carries no folder, so the second argument supplies it, while a D text brings
    // its own path. The split is at comma plus space, which keeps "b c.txt,d.txt" as one name.
    const IBrowserState::CDrop names = DropFromText("Fa.txt, b c.txt,d.txt", "/cur");
    EXPECT_EQ(names.nKind, EKind::NAMES);
    EXPECT_EQ(names.strFolder, "/cur");
    EXPECT_EQ(names.lstNames, (std::vector<std::string>{"a.txt", "b c.txt,d.txt"}));
    EXPECT_EQ(DropTextOf(names), "Fa.txt, b c.txt,d.txt");

    EXPECT_TRUE(DropFromText("F", "/cur").lstNames.empty());
    EXPECT_EQ(DropFromText("X/x", "/cur").nKind, EKind::NONE);
    EXPECT_EQ(DropFromText("", "/cur").nKind, EKind::NONE);
}

// Takes exactly one file URI with an empty host or localhost. Comment lines are skipped, either
// line ending will do, and a trailing slash goes unless the path is the root. A cut-off escape
// such as %2 is refused, and so is %00, since a zero byte cannot be part of a path.
TEST(DragTextTest, SingleLocalUri)
{
    struct CCase {
        const char* pszBlock;
        bool bTaken;
        const char* pszPath;
    } const CASES[] = {
        {"file:///home/u/My%20Docs\r\n", true, "/home/u/My Docs"},
        {"file:///home/u/dir/\r\n", true, "/home/u/dir"},
        {"# comment\nfile://localhost/srv/x\n", true, "/srv/x"},
        {"file:///\r\n", true, "/"},
        {"file:///a\r\nfile:///b\r\n", false, ""},
        {"http://example.org/x\r\n", false, ""},
        {"file://otherhost/x\r\n", false, ""},
        {"file:///bad%2", false, ""},
        {"file:///nul%00x", false, ""},
        {"", false, ""},
    };
    for (const CCase& c : CASES) {
        std::string strPath;
        EXPECT_EQ(ParseSingleLocalUri(c.pszBlock, strPath), c.bTaken) << c.pszBlock;
        EXPECT_EQ(strPath, c.pszPath) << c.pszBlock;
    }
}

// A list is taken whole or not at all: one remote host, other scheme or broken escape refuses the
// good entries beside it. A list with nothing but comments is refused as well.
TEST(DragTextTest, LocalUriLists)
{
    using Paths = std::vector<std::string>;
    struct CCase {
        const char* pszBlock;
        bool bTaken;
        Paths lstPaths;
    } const CASES[] = {
        {"file:///a/x.txt\r\nfile:///a/y%20z.txt\r\n", true, {"/a/x.txt", "/a/y z.txt"}},
        {"# from a file manager\nfile://localhost/srv/x\nfile:///srv/y/\n", true, {"/srv/x", "/srv/y"}},
        {"file:///only", true, {"/only"}},
        {"file:///a\r\nhttp://example.org/b\r\n", false, {}},
        {"file:///a\r\nfile://otherhost/b\r\n", false, {}},
        {"file:///a\r\nfile:///bad%zz\r\n", false, {}},
        {"# nothing\r\n", false, {}},
        {"", false, {}},
    };
    for (const CCase& c : CASES) {
        Paths lstPaths;
        EXPECT_EQ(ParseLocalUriList(c.pszBlock, lstPaths), c.bTaken) << c.pszBlock;
        // The paths are compared just for accepted lists, so what a refused list leaves in the
        // output is not pinned down here.
        if (c.bTaken) {
            EXPECT_EQ(lstPaths, c.lstPaths) << c.pszBlock;
        }
    }
}

namespace {
// Stands in for a look at the disk, so the paths in the table need not exist: any path containing
// "dir" counts as a folder.
bool IsFolderName(const std::string& strPath) { return strPath.find("dir") != std::string::npos; }
} // namespace

TEST(DragTextTest, DroppedPathsFromAnotherProgram)
{
    using R = COuterDrop::EResult;
    using Names = std::vector<std::string>;
    // One folder alone is a FOLDER drop on its own path. Otherwise the paths must share one direct
    // parent, which becomes the drop's folder: "/h/a.txt" with "/h/sub/b.txt" already counts as
    // several. They must also be all files or all folders, which sets the selection kind.
    struct CCase {
        std::vector<std::string> lstPaths;
        R nResult;
        const char* pszFolder;
        Names lstNames;
        int nSelKind;
    } const CASES[] = {
        {{"/h/dir1"}, R::FOLDER, "/h/dir1", {}, IBrowserState::SEL_NONE},
        {{"/h/a.txt"}, R::NAMES, "/h", {"a.txt"}, IBrowserState::SEL_FILES},
        {{"/h/a.txt", "/h/b c.txt"}, R::NAMES, "/h", {"a.txt", "b c.txt"}, IBrowserState::SEL_FILES},
        {{"/h/dir1", "/h/dir2"}, R::NAMES, "/h", {"dir1", "dir2"}, IBrowserState::SEL_FOLDERS},
        {{"/x.txt"}, R::NAMES, "/", {"x.txt"}, IBrowserState::SEL_FILES},
        {{"/h/a.txt", "/g/b.txt"}, R::SEVERAL_FOLDERS, "", {}, IBrowserState::SEL_NONE},
        {{"/h/a.txt", "/h/sub/b.txt"}, R::SEVERAL_FOLDERS, "", {}, IBrowserState::SEL_NONE},
        {{"/h/a.txt", "/h/dir1"}, R::MIXED, "", {}, IBrowserState::SEL_NONE},
        {{}, R::NONE, "", {}, IBrowserState::SEL_NONE},
    };
    for (const CCase& c : CASES) {
        const COuterDrop outer = ClassifyDroppedPaths(c.lstPaths, IsFolderName);
        // front() on an empty vector is undefined, and the last case has no paths.
        const std::string strWhat = c.lstPaths.empty() ? "(none)" : c.lstPaths.front();
        EXPECT_EQ(outer.nResult, c.nResult) << strWhat;
        EXPECT_EQ(outer.drop.strFolder, c.pszFolder) << strWhat;
        EXPECT_EQ(outer.drop.lstNames, c.lstNames) << strWhat;
        EXPECT_EQ(outer.nSelKind, c.nSelKind) << strWhat;
        // The drop's kind follows from the result: SEVERAL_FOLDERS, MIXED and NONE must all leave
        // it at NONE.
        const EKind nKind = c.nResult == R::FOLDER ? EKind::FOLDER : c.nResult == R::NAMES ? EKind::NAMES : EKind::NONE;
        EXPECT_EQ(outer.drop.nKind, nKind) << strWhat;
    }
}
