#pragma once
// A text box that shows bytes: reading it back gives the same bytes unless the user changed the
// text (then its UTF-8). User-interface thread only.
#include <wx/string.h>

#include <string>

class wxTextEntry;

class CBytesBox {
public:
    explicit CBytesBox(wxTextEntry* pBox = nullptr) : m_pBox(pBox) {}
    void Set(const std::string& strBytes);
    std::string Get() const;

private:
    wxTextEntry* m_pBox;
    std::string m_strBytes;
    wxString m_strShown;
};
