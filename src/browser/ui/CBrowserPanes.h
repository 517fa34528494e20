#pragma once
// What the entry commands and the setup dialogs read of the browser: the drive tree's folders,
// drop and delete mode, and the file list's selection, read from the two panes themselves. The
// tree owns it and gives it to the document once it is in one. User-interface thread only.
#include "model/IBrowserState.h"

class CDriveView;
class CFileView;

class CBrowserPanes : public IBrowserState {
public:
    explicit CBrowserPanes(CDriveView& tree) : m_tree(tree) {}

    std::string GetCurrentPath() const override;
    std::string GetSourcePath() override;
    std::string GetTargetPath() override;
    std::string GetMenuOrSelectedPath() override;
    CDrop GetDrop() const override;
    bool IsTreeDeleteMode() const override;
    bool IsListDeleteMode() const override;
    int GetSelKind() const override;
    std::vector<std::string> GetSelectedNames() override;

private:
    // The document's file list, or none.
    CFileView* GetFileView() const;

    CDriveView& m_tree;
};
