/*
 * Shows the Options dialog as a thin layer over a settings form: controls are filled from the
 * form's fields before each showing and read back into them on OK. The form then checks the run's
 * values, and its own Ok follows only when they pass. The folder chooser and the defaults editor
 * are held as replaceable functions. One dialog object serves repeated openings, so everything
 * that must start fresh belongs in the filling step, not in the constructor.
 */
#include "app/ui/COptionsDlg.h"

#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"

#include "app/ui/OptionsDlgTemplate.h"
#include "editing/ui/CFileTypeDlg.h"
#include "model/CDirCopy.h"
#include "model/ISetupRuns.h"
#include "settings/CAppContext.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/choice.h>
#include <wx/weakref.h>

#include <memory>

std::function<void(wxWindow* pParent, COptionsForm& form)> DefaultConfigurationEditor();

COptionsDlg::COptionsDlg(wxWindow* pParent, CSettings& settings)
    : wxDialog(pParent, IDD_OPTIONS, "Set Options")
    , m_fnChooseFolder(DefaultFolderChooser())
    , m_fnEditDefaults(DefaultConfigurationEditor())
    , m_form(settings)
{
    BindHelpKey(this, help::IDD_OPTIONS);
    SetClientSize(wxDLG_UNIT(this, wxSize(OPTIONS_DLG_WIDTH, OPTIONS_DLG_HEIGHT)));
    m_controls.Create(this, std::span<const CDlgItem>(OPTIONS_DLG_TEMPLATE));
    Bind(wxEVT_BUTTON, &COptionsDlg::OnBrowse, this, IDC_OPT_BROWSE);
    Bind(wxEVT_BUTTON, &COptionsDlg::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &COptionsDlg::OnDefaults, this, IDC_OPT_DEFAULTS);
}

// The save happens inside this editor, so cancelling the Options dialog afterwards does not take
// it back.
std::function<void(wxWindow* pParent, COptionsForm& form)> DefaultConfigurationEditor()
{
    // The file-type dialog on the defaults; its OK saves them ("Options\Default") at once.
    return [](wxWindow* pParent, COptionsForm& form) {
        // Prepare gets this object's address, so it is declared before the dialog and outlives it.
        const CDirCopy entry = form.OpenDefaults();
        CFileTypeDlg dlg(pParent);
        dlg.Prepare(nullptr, &entry, false);
        dlg.SetTitle("Default File Configuration");
        if (dlg.ShowModal() != wxID_OK)
            return;
        CSetupResult result;
        dlg.HandOver(result);
        if (CDlgMessage message; !form.SaveDefaults(result.dwFlags, result.lstItems, message))
            ShowDlgMessage(pParent, message);
    };
}

void COptionsDlg::OnDefaults(wxCommandEvent&)
{
    if (m_fnEditDefaults)
        m_fnEditDefaults(this, m_form);
}

void COptionsDlg::Prepare()
{
    // The dialog is reused, so an OK from an earlier showing would otherwise still be its return
    // code.
    SetReturnCode(wxID_CANCEL);
    m_form.Open();
    m_controls.SetText(IDC_OPT_FOLDER, m_form.m_strFolder);
    m_controls.SetText(IDC_OPT_LOG, m_form.m_strLogFile);
    m_controls.Get<wxCheckBox>(IDC_OPT_SUPPRESS)->SetValue(m_form.m_bSuppressErrors);
    m_controls.Get<wxCheckBox>(IDC_OPT_REFRESH)->SetValue(m_form.m_bRefreshAfterRun);
    // The run's values.
    m_controls.Find(IDC_OPT_EDITOR)->SetLabel(wxString::FromUTF8("Text editor for log file:  " + m_form.m_strEditor));
    m_controls.FitToLeastSize(IDC_OPT_EDITOR);
    m_controls.SetText(IDC_OPT_THREADS, m_form.m_strThreads);
    m_controls.SetText(IDC_OPT_TOLERANCE, m_form.m_strTimeTolerance);
    // Notices: the radio button of the stored value (0, 1, 2 in template order).
    m_controls.Get<wxRadioButton>(IDC_OPT_NOTIFY_ON_FAILURE + m_form.m_nNotify)->SetValue(true);
    CentreOnParent();
}

int COptionsDlg::RunModal()
{
    Prepare();
    return ShowModal();
}

void COptionsDlg::OnBrowse(wxCommandEvent&)
{
    // The chooser starts from the box's current text; when it returns false, form and box stay as
    // they were.
    std::string strFolder = m_controls.ReadText(IDC_OPT_FOLDER, m_form.m_strFolder);
    if (m_fnChooseFolder && m_fnChooseFolder(this, strFolder)) {
        m_form.m_strFolder = strFolder;
        m_controls.SetText(IDC_OPT_FOLDER, strFolder);
    }
}

// There is no Skip() here, so wxDialog's own OK handling cannot close the dialog after a failed
// check.
void COptionsDlg::OnOk(wxCommandEvent&)
{
    m_form.m_strFolder = m_controls.ReadText(IDC_OPT_FOLDER, m_form.m_strFolder);
    m_form.m_bSuppressErrors = m_controls.Get<wxCheckBox>(IDC_OPT_SUPPRESS)->GetValue();
    m_form.m_bRefreshAfterRun = m_controls.Get<wxCheckBox>(IDC_OPT_REFRESH)->GetValue();
    // The run's values: out of range, the dialog stays.
    m_form.m_strThreads = m_controls.ReadText(IDC_OPT_THREADS, m_form.m_strThreads);
    m_form.m_strTimeTolerance = m_controls.ReadText(IDC_OPT_TOLERANCE, m_form.m_strTimeTolerance);
    if (CDlgMessage message; !m_form.CheckRunValues(message)) {
        ShowDlgMessage(this, message);
        // The std::string makes this compare text, not pointers; every kind other than "threads"
        // puts the focus on the tolerance.
        m_controls.Find(message.m_pszKind == std::string("threads") ? IDC_OPT_THREADS : IDC_OPT_TOLERANCE)->SetFocus();
        return;
    }
    // The three buttons need consecutive ids, here and in Prepare: the third one checked gives 2,
    // and a stored 2 checks it again.
    for (int nNotify = 0; nNotify < 3; ++nNotify) {   // notices
        if (m_controls.Get<wxRadioButton>(IDC_OPT_NOTIFY_ON_FAILURE + nNotify)->GetValue())
            m_form.m_nNotify = nNotify;
    }
    m_form.Ok();
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);   // a test's hook stands in for the modal loop
}

std::function<void(wxWindow* pParent)> MakeOptionsHandler(CAppContext& context)
{
    // Copies of the handler share this one slot. The weak reference turns null when the dialog is
    // destroyed, for instance with its parent, and the next call then makes a new one. While the
    // dialog lives, a different pParent has no effect. The context is captured by reference and
    // must outlive the handler.
    auto pDialog = std::make_shared<wxWeakRef<COptionsDlg>>();
    return [&context, pDialog](wxWindow* pParent) {
        if (!*pDialog)
            *pDialog = new COptionsDlg(pParent, context.GetSettings());
        (*pDialog)->RunModal();
    };
}
