#pragma once
// The questions and messages of the document's file commands, behind an interface so that tests
// answer them without a box. CDocumentPrompts shows the real boxes and pickers.
#include <string>

class wxString;
class wxWindow;

class IDocumentPrompts {
public:
    enum class EAnswer { SAVE, DISCARD, CANCEL };

    virtual ~IDocumentPrompts() = default;
    // Before New, Open or Exit with a modified batch file; strName is the file's name or "Untitled".
    virtual EAnswer AskSaveChanges(wxWindow* pParent, const wxString& strName) = 0;
    // Save As: the path to write, starting from strCurrent (may be empty); false when cancelled.
    virtual bool ChooseSavePath(wxWindow* pParent, const std::string& strCurrent, std::string& strPath) = 0;
    // A failed open or save, one line naming the file.
    virtual void ShowFileError(wxWindow* pParent, const wxString& strMessage) = 0;
};
