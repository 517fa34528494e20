#include "editing/ui/CFolderSetupDlg.h"
#include "editing/ui/SortedListControl.h"

#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"

#include "editing/ui/CComboBoxEx.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>

CFolderSetupDlg::CFolderSetupDlg(wxWindow* pParent)
    : wxDialog(pParent, IDD_FOLDER_SETUP, "Folder File Type Setup")
    , m_fnReadKnownTypes(DefaultKnownTypesReader())
{
    BindHelpKey(this, help::IDD_FOLDER_TYPES);
    SetClientSize(wxDLG_UNIT(this, wxSize(FOLDER_SETUP_DLG_WIDTH, FOLDER_SETUP_DLG_HEIGHT)));
    m_controls.Create(this, std::span<const CDlgItem>(FOLDER_SETUP_DLG_TEMPLATE),
                      [this](const CDlgItem& item, const wxPoint& pos, const wxSize& size) -> wxWindow* {
                          if (item.m_nKind != EDlgItem::COMBO)
                              return nullptr;
                          m_pSpeedBox = new CComboBoxEx(this, item.m_nId, pos, wxSize(size.x, -1));
                          return m_pSpeedBox;
                      });
    Bind(wxEVT_CHECKBOX, &CFolderSetupDlg::OnCheck, this);
    Bind(wxEVT_BUTTON, &CFolderSetupDlg::OnAddEntry, this, IDC_FS_ADD_ENTRY);
    m_pSpeedBox->Bind(wxEVT_TEXT_ENTER, &CFolderSetupDlg::OnAddEntry, this);
    Bind(wxEVT_BUTTON, &CFolderSetupDlg::OnAdd, this, IDC_FS_ADD);
    Bind(wxEVT_BUTTON, &CFolderSetupDlg::OnRemove, this, IDC_FS_REMOVE);
    Bind(wxEVT_BUTTON, &CFolderSetupDlg::OnOk, this, wxID_OK);
}

int CFolderSetupDlg::RunSetup(std::vector<std::string>& lstTypes, const std::string&, uint32_t& dwFlags)
{
    Prepare(lstTypes, dwFlags);
    const int nResult = ShowModal();
    m_form.Open(nullptr, nullptr, {});   // the caller's list and word are not kept past the run
    return nResult;
}

void CFolderSetupDlg::Prepare(std::vector<std::string>& lstTypes, uint32_t& dwFlags)
{
    SetReturnCode(wxID_CANCEL);
    const CKnownFileTypes known = ReadKnownTypesForDialog(GetParent(), m_fnReadKnownTypes);
    m_form.Open(&lstTypes, &dwFlags, known.m_lstPatterns);
    m_pSpeedBox->SetListItems(m_form.GetSpeedItems());
    m_pSpeedBox->SetTextBytes(m_form.m_strSpeedText);
    FillListBox(m_controls.Get<wxListBox>(IDC_FS_CHOOSE_LIST), m_form.m_lstChoose);
    FillListBox(m_controls.Get<wxListBox>(IDC_FS_PROCESS_LIST), m_form.m_lstProcess);
    ShowStates();
    m_pSpeedBox->SetFocus();
    Centre();
}

void CFolderSetupDlg::ShowStates()
{
    m_controls.Apply(m_form.GetStates(), FOLDER_SETUP_DLG_WIDTH, FOLDER_SETUP_DLG_HEIGHT);
}

void CFolderSetupDlg::ReadControls()
{
    m_form.m_strSpeedText = m_pSpeedBox->GetTextBytes();
    ReadListSelection(m_controls.Get<wxListBox>(IDC_FS_CHOOSE_LIST), m_form.m_lstChoose);
    ReadListSelection(m_controls.Get<wxListBox>(IDC_FS_PROCESS_LIST), m_form.m_lstProcess);
}

void CFolderSetupDlg::OnCheck(wxCommandEvent& event)
{
    if (const auto* pCheck = dynamic_cast<wxCheckBox*>(event.GetEventObject())) {
        m_form.SetCheck(event.GetId(), pCheck->GetValue());
        ShowStates();
    }
}

void CFolderSetupDlg::OnAddEntry(wxCommandEvent&)
{
    if (!m_pSpeedBox->IsEnabled())
        return;
    ReadControls();
    const CFormResult result = m_form.AddEntry();
    ShowDlgMessages(this, result.m_lstMessages);
    FillListBox(m_controls.Get<wxListBox>(IDC_FS_PROCESS_LIST), m_form.m_lstProcess);
    m_pSpeedBox->SetTextBytes(m_form.m_strSpeedText);
    m_pSpeedBox->SetFocus();
}

void CFolderSetupDlg::OnAdd(wxCommandEvent&)
{
    ReadControls();
    m_form.Add();
    FillListBox(m_controls.Get<wxListBox>(IDC_FS_CHOOSE_LIST), m_form.m_lstChoose);
    FillListBox(m_controls.Get<wxListBox>(IDC_FS_PROCESS_LIST), m_form.m_lstProcess);
}

void CFolderSetupDlg::OnRemove(wxCommandEvent&)
{
    ReadControls();
    m_form.Remove();
    FillListBox(m_controls.Get<wxListBox>(IDC_FS_PROCESS_LIST), m_form.m_lstProcess);
}

void CFolderSetupDlg::OnOk(wxCommandEvent&)
{
    ReadControls();
    const CFormResult result = m_form.Ok();
    ShowDlgMessages(this, result.m_lstMessages);
    if (!result.m_bClose)
        return;
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);   // a test's hook stands in for the modal loop
}
