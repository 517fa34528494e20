#pragma once
// The picture that follows the pointer in a browser drag: the dragged object's small icon and, for
// several objects, their count on a badge, on a small card (wx 3.2 on GTK 3 shows its own drag
// icons as a blank square). GTK shows its no-drop cursor beside it where no drop is taken.
// User-interface thread only.
#include <wx/dnd.h>

class wxWindow;

// A drag source whose feedback is ours: wx does not put its own icon back when the effect changes.
class CBrowserDropSource : public wxDropSource {
public:
    using wxDropSource::wxDropSource;
    bool GiveFeedback(wxDragResult) override { return true; }
};

// Gives the picture to the source's drag once it has started (wx sets its own icon as it starts
// the drag, so the picture follows a moment later, from GLib's loop that runs during the drag).
// nImage: the icon's index in the shared small image list (-1: none); nCount: the objects dragged.
class CDragImage {
public:
    CDragImage(wxWindow* pSource, wxDropSource& source, int nImage, int nCount);
    ~CDragImage();
    CDragImage(const CDragImage&) = delete;
    CDragImage& operator=(const CDragImage&) = delete;

private:
    static int OnTimeout(void* pData);

    wxDropSource& m_source;
    void* m_pPixbuf = nullptr;
    void* m_pShown = nullptr;     // the drag context the picture was given to
    unsigned int m_nTimer = 0;
};
