#pragma once
// Turning path and name bytes into text for display. The bytes stay the truth: a shown text is never
// turned back into a path.
#include <string>
#include <wx/string.h>

// UTF-8 when the bytes are valid UTF-8, else Latin-1 (every byte shows as one character).
wxString ToDisplayText(const std::string& strBytes);
