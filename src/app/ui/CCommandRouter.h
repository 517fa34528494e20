#pragma once
// The route of a command through the window program: the active view, the document, the frame,
// the document's other views (RouteCmdToViews), then the application. Each stage may be none.
// Every pane thereby receives the commands it handles, whichever pane has the focus.
class CQMRDoc;
class CQMRView;
class ICommandTarget;
class wxUpdateUIEvent;

struct CCommandRoute {
    CQMRView* m_pActiveView = nullptr;
    CQMRDoc* m_pDocument = nullptr;
    ICommandTarget* m_pFrame = nullptr;
    ICommandTarget* m_pApplication = nullptr;
};

// True if a stage handled the command.
bool RouteCommand(const CCommandRoute& route, int nId);

// True if a stage decided the command's state.
bool RouteUpdateCommand(const CCommandRoute& route, int nId, wxUpdateUIEvent& event);
