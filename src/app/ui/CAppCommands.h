#pragma once
// The application's stage of the command route: New, Open (with its starting folder), the recent
// files, About and Exit. User-interface thread only.
#include "app/ui/ICommandTarget.h"

class CQMRDoc;
class wxFrame;
struct CAppContext;

class CAppCommands : public ICommandTarget {
public:
    CAppCommands(CAppContext& context, CQMRDoc& doc);

    // The main window (dialogs' parent; Exit closes it). May be none.
    void SetFrame(wxFrame* pFrame) { m_pFrame = pFrame; }

    bool OnCommand(int nId) override;
    bool OnUpdateCommand(int nId, wxUpdateUIEvent& event) override;

    // Open: the picker starts in "Qmr File Path" ("Options"), whose default is the installation's
    // folder (the home folder when that cannot be read); the chosen file is opened after the save
    // question.
    void OnFileOpen();
    // A recent file: opened; one that cannot be opened leaves the list.
    void OnOpenRecent(int nIndex);

private:
    CAppContext& m_context;
    CQMRDoc& m_doc;
    wxFrame* m_pFrame = nullptr;
};
