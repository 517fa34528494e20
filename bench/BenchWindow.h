#pragma once
// What the window benchmarks share: the assertion handler that ends a run with the assertion's text
// (wx's own opens a box, which would hang a run under Xvfb), and the drive tree opened down to a
// folder as a user would (My Computer, the folder's drive, each component). User-interface thread.
#include "browser/ITreeModel.h"

#include <string>

class CDriveView;

void InstallBenchAssertHandler();

// Expands the tree from My Computer down to strFolder (an absolute path) and returns its item,
// or TREE_NONE with the reason on standard error.
TreeItemId OpenTreeDownTo(CDriveView& view, const std::string& strFolder);
