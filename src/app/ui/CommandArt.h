#pragma once
// The images of the toolbar's commands, from the desktop's icon theme; the menus show the same
// images beside the same commands.
#include <wx/bitmap.h>
#include <wx/gdicmn.h>

// The image of a command at a size, or an invalid bitmap for a command without one.
wxBitmap GetCommandBitmap(int nId, const wxSize& size);

// True if the command has an image (the toolbar's commands).
bool HasCommandBitmap(int nId);
