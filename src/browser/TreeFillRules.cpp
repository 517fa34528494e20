/*
 * Sorts an object into insert, count or skip by testing its attribute bits in a fixed order, where
 * the caller's running count can change the answer for later objects.
 */
#include "browser/TreeFillRules.h"

#include "browser/CShellPidl.h"
#include "browser/ShellFlags.h"

EFillAction DecideFillObject(const CFillContext& context, uint32_t dwAttributes, std::string& strName)
{
    const bool bFileSystem = (dwAttributes & SFGAO_FILESYSTEM) != 0;
    const bool bFolder = (dwAttributes & SFGAO_FOLDER) != 0;
    const bool bAncestor = (dwAttributes & SFGAO_FILESYSANCESTOR) != 0;
    // Comes before the skip rules, so an object with none of these bits is still counted.
    if ((dwAttributes & (SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_FOLDER)) == 0)
        return EFillAction::COUNT;
    if (!bAncestor && !bFileSystem)
        return EFillAction::SKIP;
    // An ancestor below the top level only has its name trimmed; the skip rules in the else branch
    // do not apply to it.
    if (bAncestor && !context.bTopLevel) {
        CShellPidl::TrimOnSuffix(strName, context.strParentText);
    } else {
        // At the top level an object without a path passes only while nCounted is 0 or under this
        // one name; skipped objects do not use up that first place.
        if (context.bTopLevel && !bFileSystem && context.nCounted > 0 && strName != "Network Neighborhood")
            return EFillAction::SKIP;
        if (context.bParentIsRootItem && context.bParentHasIdList && !bFileSystem)
            return EFillAction::SKIP;
        if (strName == "Control Panel")
            return EFillAction::SKIP;
    }
    return bFolder ? EFillAction::INSERT : EFillAction::COUNT;
}
