/*
 * Shows a folder tree and a path box whose state lives in a form object. The constructor builds
 * the controls, then the binding over the tree control, then the form over the binding's tree.
 * Prepare has the form open on its starting folder; the handlers copy the box's text into the form
 * before it navigates or accepts. Text travels both ways between the box and the form, so a flag
 * marks the form's own writes.
 */
#include "editing/ui/CSelDirDlg.h"

#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"

#include "browser/CNameSpace.h"
#include "browser/ui/CShellTreeBinding.h"
#include "browser/ui/CShellTreeCtrl.h"
#include "editing/forms/SelectFolderDlgTemplate.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

CSelDirDlg::CSelDirDlg(wxWindow* pOwner, const std::string& strStart, std::shared_ptr<CNameSpace> pNameSpace)
    : wxDialog(pOwner, IDD_SELECT_FOLDER, "Select Folder")
{
    BindHelpKey(this, help::IDD_SELECT_FOLDER);
    SetClientSize(wxDLG_UNIT(this, wxSize(SELECT_FOLDER_DLG_WIDTH, SELECT_FOLDER_DLG_HEIGHT)));
    m_controls.Create(this, std::span<const CDlgItem>(SELECT_FOLDER_DLG_TEMPLATE),
                      [this](const CDlgItem& item, const wxPoint& pos, const wxSize& size) -> wxWindow* {
                          if (item.m_nKind != EDlgItem::TREE)
                              return nullptr;
                          m_pTree = new CShellTreeCtrl(this, item.m_nId,
                                                       wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT |
                                                           wxTR_SINGLE | wxBORDER_SUNKEN);
                          m_pTree->SetSize(wxRect(pos, size));
                          return m_pTree;
                      });
    if (pNameSpace == nullptr)
        pNameSpace = CNameSpace::CreateForSystem();
    m_pBinding = std::make_unique<CShellTreeBinding>(*m_pTree, std::move(pNameSpace));
    // The binding must exist by now, because the form is given the tree that the binding holds.
    m_pForm = std::make_unique<CSelectFolderForm>(m_pBinding->GetTree(), strStart);
    // The form takes the tree's events first (it leaves hidden folders out) and hands them on.
    m_pBinding->GetModel().SetEvents(m_pForm.get());
    m_pForm->m_fnEditTextChanged = [this](const std::string& strText) {
        // Setting the box's text can raise wxEVT_TEXT. While the flag is up OnText does nothing,
        // so the form's text is not read back over itself.
        m_bShowing = true;
        m_controls.SetText(IDC_SF_PATH, strText);
        m_bShowing = false;
    };
    Bind(wxEVT_TEXT, &CSelDirDlg::OnText, this, IDC_SF_PATH);
    Bind(wxEVT_BUTTON, &CSelDirDlg::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CSelDirDlg::OnGo, this, IDC_SF_GO);
}

CSelDirDlg::~CSelDirDlg()
{
    // The items go (and release their records) while the form and the tree are whole.
    m_pBinding->Detach();
}

void CSelDirDlg::Prepare()
{
    // Cancel is set first, so outside a modal loop the dialog answers Cancel unless OnOk runs.
    SetReturnCode(wxID_CANCEL);
    {
        // The inner braces end the wait cursor once the tree has been opened.
        wxBusyCursor wait;
        m_pForm->Open();
    }
    m_controls.Find(IDC_SF_PATH)->SetFocus();
    CentreOnParent();
}

int CSelDirDlg::RunModal()
{
    Prepare();
    return ShowModal();
}

void CSelDirDlg::OnText(wxCommandEvent&)
{
    if (!m_bShowing)
        m_pForm->m_strEditText = m_controls.ReadText(IDC_SF_PATH, m_pForm->m_strEditText);
}

void CSelDirDlg::OnGo(wxCommandEvent&)
{
    wxBusyCursor wait;
    m_pForm->Navigate(m_pForm->m_strEditText);
}

void CSelDirDlg::OnOk(wxCommandEvent&)
{
    // The box is read once more, so Ok() works on what it holds now even if no text event reached
    // the form.
    m_pForm->m_strEditText = m_controls.ReadText(IDC_SF_PATH, m_pForm->m_strEditText);
    m_pForm->Ok();
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);   // a test's hook stands in for the modal loop
}
