#pragma once
// Fitting a cell's text to its width in a drawing context's current font: the text itself when it
// fits with the margin, else as many leading characters as fit followed by "..." (at least one).
#include <wx/string.h>

class wxDC;

// `pbShortened`, when given, tells whether "..." was added.
wxString FitTextToWidth(wxDC& dc, const wxString& strText, int nWidth, int nMargin, bool* pbShortened = nullptr);
