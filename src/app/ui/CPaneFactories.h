#pragma once
// How the main frame makes its three panes: the file list, the drive tree and the entry list, each
// a view window in the given splitter pane. Tests may give their own.
#include <functional>

class CQMRDoc;
class CQMRView;
class wxWindow;

struct CPaneFactories {
    using Factory = std::function<CQMRView*(wxWindow* pParent, CQMRDoc& doc)>;
    Factory m_fnFileList;
    Factory m_fnDriveTree;
    Factory m_fnEntryList;

    // The program's panes.
    static CPaneFactories Default();
};
