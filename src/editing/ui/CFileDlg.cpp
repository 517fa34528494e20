#include "editing/ui/CFileDlg.h"

#include "editing/ui/CComboBoxEx.h"
#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"
#include "editing/ui/CSetAttributes.h"
#include "resources/DisplayText.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace {

using F = CFileDlgForm;

constexpr int CHECK_BOXES[] = {F::IDC_DELETE_FOLDERS, F::IDC_SUBFOLDERS, F::IDC_KEEP_STRUCTURE, F::IDC_SYNC,
                               F::IDC_INCREMENTAL, F::IDC_ALL_BUT, F::IDC_OVERWRITE_READONLY};

} // namespace

CFileDlg::CFileDlg(wxWindow* pParent, CFileDlgForm& form, CFileDlgHost host)
    : wxDialog(pParent, wxID_ANY, wxString())
    , m_form(form)
    , m_host(std::move(host))
{
    BindHelpKey(this, help::IDD_COPY_SETUP);
    // The speed typing box completes what is typed from its list.
    m_controls.Create(this, CFileDlgForm::GetTemplate(),
                      [this](const CDlgItem& item, const wxPoint& pos, const wxSize& size) -> wxWindow* {
                          if (item.m_nKind != EDlgItem::COMBO)
                              return nullptr;
                          return new CComboBoxEx(this, item.m_nId, pos, wxSize(size.x, -1));
                      });
    m_sourceBox = CBytesBox(m_controls.Get<wxTextCtrl>(F::IDC_SOURCE));
    m_destBox = CBytesBox(m_controls.Get<wxTextCtrl>(F::IDC_DEST));
    m_pSpeedBox = m_controls.Get<CComboBoxEx>(F::IDC_SPEED_BOX);
    m_pChooseList = m_controls.Get<wxListBox>(F::IDC_CHOOSE_LIST);
    m_pProcessList = m_controls.Get<wxListBox>(F::IDC_PROCESS_LIST);
    m_sourceBox.Set(m_form.m_strSourceText);
    m_destBox.Set(m_form.m_strDestText);
    m_pSpeedBox->SetListItems(m_form.GetSpeedItems());
    m_pSpeedBox->SetTextBytes(m_form.m_strSpeedText);

    for (int nId : CHECK_BOXES)
        Bind(wxEVT_CHECKBOX, &CFileDlg::OnCheck, this, nId);
    Bind(wxEVT_LISTBOX, &CFileDlg::OnListSelect, this, F::IDC_CHOOSE_LIST);
    Bind(wxEVT_LISTBOX, &CFileDlg::OnListSelect, this, F::IDC_PROCESS_LIST);
    Bind(wxEVT_BUTTON, &CFileDlg::OnAddEntry, this, F::IDC_ADD_ENTRY);
    // Enter in the speed typing box adds the typed name instead of closing the dialog.
    Bind(wxEVT_TEXT_ENTER, &CFileDlg::OnAddEntry, this, F::IDC_SPEED_BOX);
    Bind(wxEVT_BUTTON, &CFileDlg::OnAdd, this, F::IDC_ADD);
    Bind(wxEVT_BUTTON, &CFileDlg::OnRemove, this, F::IDC_REMOVE);
    Bind(wxEVT_BUTTON, &CFileDlg::OnBrowse, this, F::IDC_SOURCE_BROWSE);
    Bind(wxEVT_BUTTON, &CFileDlg::OnBrowse, this, F::IDC_DEST_BROWSE);
    Bind(wxEVT_BUTTON, &CFileDlg::OnFolderTypes, this, F::IDC_FOLDER_TYPES);
    Bind(wxEVT_BUTTON, &CFileDlg::OnAdvanced, this, F::IDC_ADVANCED);
    Bind(wxEVT_BUTTON, &CFileDlg::OnOk, this, wxID_OK);

    ShowForm();
    m_pSpeedBox->SetFocus();
    CentreOnScreen();
}

wxWindow* CFileDlg::GetControl(int nTemplateId) const
{
    return m_controls.Find(nTemplateId);
}

void CFileDlg::ShowForm(bool bSpeedText)
{
    SetTitle(m_form.GetTitle());
    for (const CDlgItem& item : CFileDlgForm::GetTemplate().m_items) {
        wxWindow* pControl = m_controls.Find(item.m_nId);
        pControl->Show(m_form.IsShown(item.m_nId));
        pControl->Enable(m_form.IsEnabled(item.m_nId));
        m_controls.PlaceAt(item.m_nId, m_form.GetTop(item.m_nId));
        if ((item.m_nKind == EDlgItem::CHECK || item.m_nKind == EDlgItem::LABEL) &&
            pControl->GetLabel() != m_form.GetLabel(item.m_nId)) {
            pControl->SetLabel(m_form.GetLabel(item.m_nId));
            m_controls.FitToLeastSize(item.m_nId);   // room for the new label
        }
        if (auto* pCheck = dynamic_cast<wxCheckBox*>(pControl))
            pCheck->SetValue(m_form.IsChecked(item.m_nId));
    }
    const CDlgTemplate& dlg = CFileDlgForm::GetTemplate();
    SetClientSize(wxDLG_UNIT(this, wxSize(dlg.m_nWidth, m_form.GetDialogHeight())));
    ShowList(m_pChooseList, m_form.GetChooseItems(), m_form.GetChooseRevision(), m_nChooseShown, false);
    ShowList(m_pProcessList, m_form.GetProcessItems(), m_form.GetProcessRevision(), m_nProcessShown, true);
    // The speed box's text is the user's until a gesture of the form changes it.
    if (bSpeedText && GetSpeedText() != m_form.m_strSpeedText)
        m_pSpeedBox->SetTextBytes(m_form.m_strSpeedText);
}

void CFileDlg::ShowList(wxListBox* pList, const std::vector<std::string>& lstItems, unsigned nRevision,
                        unsigned& nShownRevision, bool bProcessList)
{
    if (nRevision != nShownRevision) {
        wxArrayString lstShown;
        lstShown.Alloc(lstItems.size());
        for (const std::string& strItem : lstItems)
            lstShown.Add(ToDisplayText(strItem));
        CDlgBuilder::SetListRows(pList, lstShown);
        nShownRevision = nRevision;
    }
    for (size_t n = 0; n < lstItems.size(); ++n) {
        const int nIndex = static_cast<int>(n);
        const bool bSelected = bProcessList ? m_form.IsProcessSelected(nIndex) : m_form.IsChooseSelected(nIndex);
        if (pList->IsSelected(nIndex) != bSelected) {
            if (bSelected)
                pList->SetSelection(nIndex);
            else
                pList->Deselect(nIndex);
        }
    }
}

std::string CFileDlg::GetSpeedText() const
{
    const wxString strShown = m_pSpeedBox->GetValue();
    // An item picked from the drop-down list keeps its bytes.
    for (const std::string& strItem : m_form.GetSpeedItems()) {
        if (ToDisplayText(strItem) == strShown)
            return strItem;
    }
    const wxScopedCharBuffer utf8 = strShown.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

void CFileDlg::TakeTexts()
{
    m_form.m_strSourceText = m_sourceBox.Get();
    m_form.m_strDestText = m_destBox.Get();
    m_form.m_strSpeedText = GetSpeedText();
}

void CFileDlg::OnCheck(wxCommandEvent& event)
{
    m_form.Click(event.GetId());
    ShowForm();
}

void CFileDlg::OnListSelect(wxCommandEvent& event)
{
    const bool bProcess = event.GetId() == F::IDC_PROCESS_LIST;
    wxListBox* pList = bProcess ? m_pProcessList : m_pChooseList;
    for (unsigned n = 0; n < pList->GetCount(); ++n) {
        if (bProcess)
            m_form.SetProcessSelected(static_cast<int>(n), pList->IsSelected(static_cast<int>(n)));
        else
            m_form.SetChooseSelected(static_cast<int>(n), pList->IsSelected(static_cast<int>(n)));
    }
}

void CFileDlg::OnAddEntry(wxCommandEvent&)
{
    TakeTexts();
    CDlgMessage message;
    if (m_form.AddEntry(message))
        ShowDlgMessage(this, message);
    ShowForm(true);
}

void CFileDlg::OnAdd(wxCommandEvent&)
{
    m_form.AddSelected();
    ShowForm();
}

void CFileDlg::OnRemove(wxCommandEvent&)
{
    m_form.RemoveSelected();
    ShowForm();
}

void CFileDlg::OnBrowse(wxCommandEvent& event)
{
    if (!m_host.m_fnChooseFolder)
        return;
    const bool bSource = event.GetId() == F::IDC_SOURCE_BROWSE;
    CBytesBox& box = bSource ? m_sourceBox : m_destBox;
    std::string strFolder = box.Get();
    if (!m_host.m_fnChooseFolder(this, strFolder))
        return;
    if (bSource)
        m_form.SetSourceFolder(strFolder);
    else
        m_form.SetDestinationFolder(strFolder);
    box.Set(strFolder);
}

void CFileDlg::OnFolderTypes(wxCommandEvent&)
{
    if (m_host.m_fnEditFolderTypes)
        m_host.m_fnEditFolderTypes(this, m_form.m_listFolderTypes, m_form.m_dwFlags);
}

void CFileDlg::OnAdvanced(wxCommandEvent&)
{
    CSetAttributes dlg(this, &m_form.m_dwFlags);
    dlg.DoModal();
}

void CFileDlg::OnOk(wxCommandEvent&)
{
    TakeTexts();
    std::vector<CDlgMessage> lstMessages;
    const bool bClose = m_form.Ok(lstMessages);
    for (const CDlgMessage& message : lstMessages)
        ShowDlgMessage(this, message);
    if (bClose)
        EndDialogWith(this, wxID_OK);
}
