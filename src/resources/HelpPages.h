#pragma once
// F1 in a dialog opens the help book at the dialog's page. The main frame installs the one viewer
// (it owns the help controller); until then, and in tests, F1 does nothing. User-interface thread only.
#include <functional>

class wxWindow;

// Shows a page of the book (a file name of the book, with an anchor where there is one).
using HelpPageViewer = std::function<void(wxWindow* pOwner, const char* pszPage)>;

// Installs the viewer; an empty function removes it.
void SetHelpPageViewer(HelpPageViewer fnViewer);

// Opens the page of a dialog template (HelpTopics.h); nothing when no viewer or no page.
void ShowHelpPage(wxWindow* pOwner, int nTemplateId);

// Makes F1 anywhere in the window open the page of its template.
void BindHelpKey(wxWindow* pWindow, int nTemplateId);
