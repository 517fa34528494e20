#pragma once
// The base of the document's three panes (file list, drive tree, entry list). The frame routes
// commands to a view through OnCommand, and the document tells its views about changes through
// OnUpdate with a hint number (resources/CommandIds.h). Views find each other only through the
// document (CQMRDoc::FindView). All on the user-interface thread.
class CQMRDoc;
class wxUpdateUIEvent;
class wxWindow;

// The view kinds of CQMRDoc::FindView.
constexpr int VIEW_FILE_LIST = 0;
constexpr int VIEW_DRIVE_TREE = 1;
constexpr int VIEW_ENTRY_LIST = 2;

class CQMRView {
public:
    CQMRView() = default;
    CQMRView(const CQMRView&) = delete;
    CQMRView& operator=(const CQMRView&) = delete;
    // Leaves the document's view list (a view's window may be destroyed by its parent at any time).
    virtual ~CQMRView();

    // One of VIEW_FILE_LIST, VIEW_DRIVE_TREE, VIEW_ENTRY_LIST.
    virtual int GetViewKind() const = 0;

    // The pane's window (the window the frame puts in its splitter).
    virtual wxWindow* GetViewWindow() = 0;

    // A change broadcast by the document or another view (pSender is none for the document).
    virtual void OnUpdate(CQMRView* pSender, int nHint, void* pHint);

    // A command from the menu, the toolbar, an accelerator or a posted number; true if handled.
    virtual bool OnCommand(int nId);

    // A command-update request (enable, check); true if this view decides the item's state.
    virtual bool OnUpdateCommand(int nId, wxUpdateUIEvent& event);

    // The document, or none before CQMRDoc::AddView.
    CQMRDoc* GetDocument() const { return m_pDocument; }

    // True when the main frame is minimised, or was started minimised by a switch and has not been
    // shown normally since (window managers may ignore minimising). The panes skip writing their
    // sizes then.
    bool IsFrameMinimized() const;

private:
    friend class CQMRDoc;
    CQMRDoc* m_pDocument = nullptr;
};
