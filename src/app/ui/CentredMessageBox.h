#pragma once
// A message box in the middle of its owner, or of the screen when there is none: the start-up's
// boxes stand on the splash (or the screen's middle) instead of the screen's corner, where a native
// box without a shown owner lands when no window manager places it. User-interface thread only.
#include <wx/string.h>

class wxWindow;

// Shows the box modally (wx message box styles: buttons and icon) and returns the answer. An owner
// that is not shown counts as none.
int ShowCentredMessage(wxWindow* pOwner, const wxString& strText, const wxString& strCaption, long nStyle);
