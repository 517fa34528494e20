#pragma once
// Which objects of a folder become items of the browser's tree, decided one object at a time in
// enumeration order: only folders are inserted; at the top level the first object ("My Computer")
// and the file-system folders; below "My Computer" only file-system objects (the drives); never
// "Control Panel"; names of objects above the file system lose their " on <parent>" suffix.
#include <cstdint>
#include <string>
#include <string_view>

enum class EFillAction {
    INSERT,        // insert the object as an item, then count it
    COUNT,         // not an item, but counted (a file, an object without folder attributes)
    SKIP           // not an item, not counted
};

struct CFillContext {
    bool bTopLevel = false;          // filling the top level (the desktop)
    bool bParentIsRootItem = false;  // the parent item is the first top-level item ("My Computer")
    bool bParentHasIdList = false;   // the parent's absolute list is not empty
    std::string_view strParentText;  // the parent item's text (for the " on " rule)
    int nCounted = 0;                // objects counted so far in this fill
};

// The action for one object with SFGAO_* attributes `dwAttributes`; may cut `strName`.
EFillAction DecideFillObject(const CFillContext& context, uint32_t dwAttributes, std::string& strName);
