#pragma once
// The real boxes and the Save As picker of the document's file commands.
#include "model/ui/IDocumentPrompts.h"

class CDocumentPrompts : public IDocumentPrompts {
public:
    // "Save changes to NAME?" with Yes, No and Cancel.
    EAnswer AskSaveChanges(wxWindow* pParent, const wxString& strName) override;
    // The platform's save picker over the batch-file filter; ".qmr" is added to a name without an
    // extension while the batch-file filter is chosen; the picker asks before overwriting.
    bool ChooseSavePath(wxWindow* pParent, const std::string& strCurrent, std::string& strPath) override;
    void ShowFileError(wxWindow* pParent, const wxString& strMessage) override;
};
