#pragma once
// What the entry commands and the setup dialogs read of the two browser panes: the drive tree's
// folders (current, dragged, dropped on, right-clicked), the tree's last accepted drop, the delete
// modes of both panes and the file list's selection. The panes implement it (CBrowserPanes); in
// tests CBrowserStateStub stands in. User-interface thread only.
//
// Names travel as a list of byte strings, never as a joined text: a file named "a,b.txt" stays one
// name. Only drop text from another program ("QMRF" + names joined with ", ") is split by the pane
// that receives it, and only at ", ".
#include <string>
#include <vector>

class IBrowserState {
public:
    // The file list's selection kind (m_nSelKind): none yet, files, folders.
    static constexpr int SEL_NONE = 0;
    static constexpr int SEL_FILES = 1;
    static constexpr int SEL_FOLDERS = 2;

    // The last drop the tree accepted (m_strDropText, kept as data).
    enum class EDropKind {
        NONE,      // no drop yet, or the last one was refused
        FOLDER,    // a tree folder ("QMRD" + path)
        NAMES,     // rows of the file list ("QMRF" + names)
    };
    struct CDrop {
        EDropKind nKind = EDropKind::NONE;
        // FOLDER: the dragged folder's path. NAMES: the folder the rows were listed from (the file
        // list's folder when the drag began; for text from another program, the tree's current
        // folder at the drop). Add Default takes it as its source after a drop of rows.
        std::string strFolder;
        // NAMES: the row names in selection order (last path components; absolute paths for rows of
        // "My Computer"). Empty otherwise.
        std::vector<std::string> lstNames;
    };

    virtual ~IBrowserState() = default;

    // --- drive tree ---
    // m_strCurrentPath: the browser's current folder; "My Computer" when the root is selected.
    virtual std::string GetCurrentPath() const = 0;
    // The path of the item last dragged, double-clicked or right-clicked in the tree; empty if none
    // or it has no file-system path.
    virtual std::string GetSourcePath() = 0;
    // The path of the item last hovered by a drag (the drop folder); empty if none.
    virtual std::string GetTargetPath() = 0;
    // The right-clicked item's path if one is pending, else the selected item's; clears the pending
    // right-clicked item in every case. Empty when the item has no file-system path.
    virtual std::string GetMenuOrSelectedPath() = 0;
    // The tree's last accepted drop.
    virtual CDrop GetDrop() const = 0;
    // m_bDeleteMode of the tree: true only while the tree sends its delete setup command.
    virtual bool IsTreeDeleteMode() const = 0;

    // --- file list ---
    // m_bDeleteMode of the file list: true only while the list sends its delete setup command.
    virtual bool IsListDeleteMode() const = 0;
    // m_nSelKind: SEL_NONE, SEL_FILES or SEL_FOLDERS.
    virtual int GetSelKind() const = 0;
    // The names of the rows selected now, in row order (rebuilds the selection table).
    virtual std::vector<std::string> GetSelectedNames() = 0;
};
