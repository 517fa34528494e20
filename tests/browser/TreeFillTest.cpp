// Which objects of a folder become tree items.
#include "browser/ShellFlags.h"
#include "browser/TreeFillRules.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t FS = SFGAO_FILESYSTEM;
constexpr uint32_t DIR = SFGAO_FOLDER;
constexpr uint32_t SUB = SFGAO_HASSUBFOLDER;
constexpr uint32_t ANC = SFGAO_FILESYSANCESTOR;

TEST(TreeFillRules, ObjectsThatSurvive)
{
    enum EWhere { TOP, UNDER_ROOT, UNDER_FOLDER };
    struct CCase {
        EWhere nWhere;
        int nCounted;
        uint32_t dwAttributes;
        const char* pszName;
        EFillAction nExpected;
        const char* pszText;   // the item's text when it differs from the name
    };
    const CCase cases[] = {
        // Nothing that makes a folder: counted, never inserted.
        {UNDER_FOLDER, 0, 0, "printer", EFillAction::COUNT, nullptr},
        // Neither a file-system object nor an ancestor of one: skipped, not counted.
        {UNDER_FOLDER, 0, DIR | SUB, "virtual", EFillAction::SKIP, nullptr},
        // Files are counted; folders inserted.
        {UNDER_FOLDER, 3, FS, "notes.txt", EFillAction::COUNT, nullptr},
        {UNDER_FOLDER, 3, FS | DIR, "src", EFillAction::INSERT, nullptr},
        {UNDER_FOLDER, 3, FS | DIR, "Control Panel", EFillAction::SKIP, nullptr},
        // Top level: the first object survives whatever its name ("My Computer"); later non
        // file-system objects only as "Network Neighborhood"; file-system folders always.
        {TOP, 0, ANC | DIR | SUB, "My Computer", EFillAction::INSERT, nullptr},
        {TOP, 0, ANC | DIR | SUB, "Anything", EFillAction::INSERT, nullptr},
        {TOP, 1, ANC | DIR | SUB, "Recycle Bin", EFillAction::SKIP, nullptr},
        {TOP, 1, ANC | DIR | SUB, "Network Neighborhood", EFillAction::INSERT, nullptr},
        {TOP, 2, FS | DIR, "Home", EFillAction::INSERT, nullptr},
        {TOP, 2, FS | DIR, "Control Panel", EFillAction::SKIP, nullptr},
        {TOP, 2, FS, "desktop-file.txt", EFillAction::COUNT, nullptr},
        // Below "My Computer": file-system objects only.
        {UNDER_ROOT, 0, FS | DIR | SUB, "File System (/)", EFillAction::INSERT, nullptr},
        {UNDER_ROOT, 1, DIR | ANC, "Printers", EFillAction::INSERT, nullptr},   // an ancestor: trimmed, inserted
        {UNDER_ROOT, 1, DIR | SUB, "Scheduled", EFillAction::SKIP, nullptr},
        // Ancestors below a real item lose " on <parent>".
        {UNDER_FOLDER, 0, ANC | DIR, "docs on SERVER", EFillAction::INSERT, "docs"},
        {UNDER_FOLDER, 0, ANC, "x on SERVER", EFillAction::COUNT, nullptr},   // no folder bits: counted first
    };
    for (const CCase& c : cases) {
        CFillContext context;
        context.bTopLevel = c.nWhere == TOP;
        context.bParentIsRootItem = c.nWhere == UNDER_ROOT;
        context.bParentHasIdList = c.nWhere != TOP;
        context.strParentText = c.nWhere == UNDER_FOLDER ? "SERVER" : (c.nWhere == UNDER_ROOT ? "My Computer" : "");
        context.nCounted = c.nCounted;
        std::string strName = c.pszName;
        EXPECT_EQ(DecideFillObject(context, c.dwAttributes, strName), c.nExpected) << c.pszName;
        EXPECT_EQ(strName, c.pszText != nullptr ? c.pszText : c.pszName) << c.pszName;
    }
}

} // namespace
