#pragma once
// The data of browser drags as wx carries them. A drag offers our private block (the exact bytes,
// browser/DragText.h) and the plain text for other programs; a drop takes the private block
// first, else plain text, else a text/uri-list (the desktop's file manager). User-interface thread.
#include "model/IBrowserState.h"

#include <wx/dataobj.h>

#include <memory>
#include <string>

// The private format's name.
wxDataFormat BrowserDragFormat();

// What a drag from the tree or the file list offers: the private block and the plain text.
std::unique_ptr<wxDataObject> MakeBrowserDragData(const IBrowserState::CDrop& drop, const std::string& strText);

// What the tree's drop target receives.
class CBrowserDropData : public wxDataObjectComposite {
public:
    CBrowserDropData();

    // What arrived, after the drop target's GetData; the blocks are empty when their format did not.
    struct CReceived {
        std::string strPrivate;  // our block, exact bytes
        std::string strText;     // plain text (UTF-8)
        std::string strUriList;  // a text/uri-list
    };
    CReceived TakeReceived();

private:
    wxCustomDataObject* m_pPrivate;
    wxTextDataObject* m_pText;
    wxCustomDataObject* m_pUris;
};

// The key and button bits of the drag this program runs now (0 when it runs none): the tree's
// drop target takes them at the enter, where the window system's pointer state is not reliable.
void SetOwnDragKeyState(unsigned int dwKeyState);
unsigned int GetOwnDragKeyState();
