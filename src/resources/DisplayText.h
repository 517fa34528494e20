#pragma once
// Turning path and name bytes into text for display. The bytes stay the truth: a shown text is never
// turned back into a path.
#include <string>
#include <wx/string.h>

// Each path component (between "/") in UTF-8 when its bytes are valid UTF-8, else in Latin-1
// (every byte shows as one character): DisplayUtf8.
wxString ToDisplayText(const std::string& strBytes);
