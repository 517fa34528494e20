/*
 * Ends a benchmark at its first failed assertion, and walks the drive tree one path component at a
 * time to a folder's item.
 */
#include "BenchWindow.h"

#include "browser/CShellTree.h"
#include "browser/ui/CDriveView.h"
#include "browser/ui/CWxTreeModel.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>

void InstallBenchAssertHandler()
{
    wxSetAssertHandler([](const wxString& strFile, int nLine, const wxString&, const wxString& strCond, const wxString& strMsg) {
        std::fprintf(stderr, "assertion %s:%d %s %s\n", strFile.utf8_str().data(), nLine, strCond.utf8_str().data(),
                     strMsg.utf8_str().data());
        // Status 3 stays distinct from the 1 and 2 that the benchmarks return for their own
        // failures.
        std::exit(3);
    });
}

TreeItemId OpenTreeDownTo(CDriveView& view, const std::string& strFolder)
{
    CShellTree& tree = view.GetShellTree();
    const TreeItemId computer = tree.FindChildByText(TREE_NONE, MY_COMPUTER_TEXT);
    if (computer == TREE_NONE) {
        std::fprintf(stderr, "the tree has no \"My Computer\"\n");
        return TREE_NONE;
    }
    view.Expand(CWxTreeModel::ToItem(computer));
    size_t nDriveLength = 0;
    TreeItemId item = tree.FindDriveOf(strFolder, nDriveLength);
    // Drops the drive's path and the slash after it: "/tmp/a" on drive "/" (length 1) leaves
    // "tmp/a", "/mnt/x/a" on "/mnt/x" (length 6) leaves "a".
    std::string strRest = strFolder.substr(nDriveLength == 1 ? 1 : nDriveLength + 1);
    while (item != TREE_NONE && !strRest.empty()) {
        // Only parents are expanded here; the item returned for the last component is not.
        view.Expand(CWxTreeModel::ToItem(item));
        const size_t nSlash = strRest.find('/');
        item = tree.FindChildByText(item, strRest.substr(0, nSlash));
        strRest = nSlash == std::string::npos ? std::string() : strRest.substr(nSlash + 1);
    }
    if (item == TREE_NONE)
        std::fprintf(stderr, "the folder is not in the tree\n");
    return item;
}
