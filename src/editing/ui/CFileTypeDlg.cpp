#include "editing/ui/CFileTypeDlg.h"
#include "editing/ui/SortedListControl.h"

#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"

#include "model/ISetupRuns.h"
#include "editing/ui/CComboBoxEx.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>

CFileTypeDlg::CFileTypeDlg(wxWindow* pParent)
    : wxDialog(pParent, IDD_FILE_TYPE, "File Type Property Setup")
    , m_fnEditAttributes(DefaultAttributeEditor())
    , m_fnChooseFolder(DefaultFolderChooser())
    , m_fnReadKnownTypes(DefaultKnownTypesReader())
    , m_listItems(m_form.m_listItems)
    , m_dwFlags(m_form.m_dwFlags)
    , m_strDestination(m_form.m_strDestination)
    , m_strSource(m_form.m_strSource)
{
    BindHelpKey(this, help::IDD_FILE_TYPE_SETUP);
    SetClientSize(wxDLG_UNIT(this, wxSize(FILE_TYPE_DLG_WIDTH, FILE_TYPE_DLG_HEIGHT)));
    m_controls.Create(this, std::span<const CDlgItem>(FILE_TYPE_DLG_TEMPLATE),
                      [this](const CDlgItem& item, const wxPoint& pos, const wxSize& size) -> wxWindow* {
                          if (item.m_nKind != EDlgItem::COMBO)
                              return nullptr;
                          m_pSpeedBox = new CComboBoxEx(this, item.m_nId, pos, wxSize(size.x, -1));
                          return m_pSpeedBox;
                      });

    Bind(wxEVT_CHECKBOX, &CFileTypeDlg::OnCheck, this);
    Bind(wxEVT_BUTTON, &CFileTypeDlg::OnAddEntry, this, IDC_FT_ADD_ENTRY);
    m_pSpeedBox->Bind(wxEVT_TEXT_ENTER, &CFileTypeDlg::OnAddEntry, this);
    Bind(wxEVT_BUTTON, &CFileTypeDlg::OnAdd, this, IDC_FT_ADD);
    Bind(wxEVT_BUTTON, &CFileTypeDlg::OnRemove, this, IDC_FT_REMOVE);
    Bind(wxEVT_BUTTON, &CFileTypeDlg::OnBrowse, this, IDC_FT_SOURCE_BROWSE);
    Bind(wxEVT_BUTTON, &CFileTypeDlg::OnBrowse, this, IDC_FT_DEST_BROWSE);
    Bind(wxEVT_BUTTON, &CFileTypeDlg::OnAdvanced, this, IDC_FT_ADVANCED);
    Bind(wxEVT_BUTTON, &CFileTypeDlg::OnOk, this, wxID_OK);
}

int CFileTypeDlg::RunSetup(IBrowserState* pBrowser, const CDirCopy* pEntry, bool bDelete)
{
    Prepare(pBrowser, pEntry, bDelete);
    return ShowModal();
}

void CFileTypeDlg::Prepare(IBrowserState* pBrowser, const CDirCopy* pEntry, bool bDelete)
{
    SetReturnCode(wxID_CANCEL);
    m_form.TakeFolders(pEntry, bDelete, pBrowser);
    const CKnownFileTypes known = ReadKnownTypesForDialog(GetParent(), m_fnReadKnownTypes);
    m_form.Open(known.m_lstPatterns);
    ShowForm();
}

void CFileTypeDlg::HandOver(CSetupResult& result)
{
    result.strSource = m_form.m_strSource;
    result.strDestination = m_form.m_strDestination;
    result.dwFlags = m_form.m_dwFlags;
    result.lstItems = std::move(m_form.m_listItems);
    result.lstFolderTypes.clear();
    m_form.m_listItems.clear();
}

void CFileTypeDlg::ShowForm()
{
    SetTitle(m_form.GetTitle());
    m_controls.SetText(IDC_FT_SOURCE, m_form.m_strSourceText);
    m_controls.SetText(IDC_FT_DEST, m_form.m_strDestinationText);
    m_pSpeedBox->SetListItems(m_form.GetSpeedItems());
    m_pSpeedBox->SetTextBytes(m_form.m_strSpeedText);
    FillListBox(m_controls.Get<wxListBox>(IDC_FT_CHOOSE_LIST), m_form.m_lstChoose);
    FillListBox(m_controls.Get<wxListBox>(IDC_FT_PROCESS_LIST), m_form.m_lstProcess);
    ShowStates();
    if (m_form.m_bSpeedBoxFocus)
        m_pSpeedBox->SetFocus();
    Centre();
}

void CFileTypeDlg::ShowStates()
{
    m_controls.Apply(m_form.GetStates(), FILE_TYPE_DLG_WIDTH, m_form.GetHeight());
}

void CFileTypeDlg::ReadControls()
{
    m_form.m_strSourceText = m_controls.ReadText(IDC_FT_SOURCE, m_form.m_strSourceText);
    m_form.m_strDestinationText = m_controls.ReadText(IDC_FT_DEST, m_form.m_strDestinationText);
    m_form.m_strSpeedText = m_pSpeedBox->GetTextBytes();
    ReadListSelection(m_controls.Get<wxListBox>(IDC_FT_CHOOSE_LIST), m_form.m_lstChoose);
    ReadListSelection(m_controls.Get<wxListBox>(IDC_FT_PROCESS_LIST), m_form.m_lstProcess);
}

void CFileTypeDlg::OnCheck(wxCommandEvent& event)
{
    const auto* pCheck = dynamic_cast<wxCheckBox*>(event.GetEventObject());
    if (pCheck == nullptr)
        return;
    m_form.SetCheck(event.GetId(), pCheck->GetValue());
    ShowStates();
}

void CFileTypeDlg::OnAddEntry(wxCommandEvent&)
{
    if (!m_pSpeedBox->IsEnabled())
        return;
    ReadControls();
    const CFormResult result = m_form.AddEntry();
    ShowDlgMessages(this, result.m_lstMessages);
    FillListBox(m_controls.Get<wxListBox>(IDC_FT_PROCESS_LIST), m_form.m_lstProcess);
    m_pSpeedBox->SetTextBytes(m_form.m_strSpeedText);
    m_pSpeedBox->SetFocus();
}

void CFileTypeDlg::OnAdd(wxCommandEvent&)
{
    ReadControls();
    m_form.Add();
    FillListBox(m_controls.Get<wxListBox>(IDC_FT_CHOOSE_LIST), m_form.m_lstChoose);
    FillListBox(m_controls.Get<wxListBox>(IDC_FT_PROCESS_LIST), m_form.m_lstProcess);
}

void CFileTypeDlg::OnRemove(wxCommandEvent&)
{
    ReadControls();
    m_form.Remove();
    FillListBox(m_controls.Get<wxListBox>(IDC_FT_PROCESS_LIST), m_form.m_lstProcess);
}

void CFileTypeDlg::OnBrowse(wxCommandEvent& event)
{
    const bool bSource = event.GetId() == IDC_FT_SOURCE_BROWSE;
    ReadControls();
    std::string strFolder = bSource ? m_form.m_strSourceText : m_form.m_strDestinationText;
    if (!m_fnChooseFolder || !m_fnChooseFolder(this, strFolder))
        return;
    if (bSource) {
        m_form.m_strSource = m_form.m_strSourceText = strFolder;
        m_controls.SetText(IDC_FT_SOURCE, strFolder);
    } else {
        m_form.m_strDestination = m_form.m_strDestinationText = strFolder;
        m_controls.SetText(IDC_FT_DEST, strFolder);
    }
}

void CFileTypeDlg::OnAdvanced(wxCommandEvent&)
{
    uint32_t dwWord = m_form.m_dwFlags;
    if (m_fnEditAttributes && m_fnEditAttributes(this, dwWord))
        m_form.m_dwFlags = (m_form.m_dwFlags & ~ATTRIBUTE_GROUP_BITS) | (dwWord & ATTRIBUTE_GROUP_BITS);
}

void CFileTypeDlg::OnOk(wxCommandEvent&)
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
