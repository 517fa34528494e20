/*
 * Binds a CScheduleForm to radio buttons, spin controls and check boxes. The form's m_schedule is
 * the shared state: ToControls copies it to the controls, FromControls copies it back, and
 * UpdateStates asks the form what to enable and what the status lines say. Prepare must run before
 * the dialog is shown, as RunModal sees to, because the constructor leaves a sizing text and fixed
 * start values in the controls. Picking a kind or pressing Save reads the controls first; Remove
 * writes them afresh from the form.
 */
#include "app/ui/CScheduleDlg.h"

#include "app/CSystemScheduleSystem.h"
#include "platform/Paths.h"
#include "resources/DisplayText.h"
#include "resources/HelpPages.h"
#include "resources/HelpTopics.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <memory>

CScheduleDlg::CScheduleDlg(wxWindow* pParent, CScheduler& scheduler, const std::string& strBatchPath)
    : wxDialog(pParent, wxID_ANY, "Schedule")
    , m_form(scheduler, strBatchPath)
{
    BindHelpKey(this, help::IDD_SCHEDULE);
    auto* pTop = new wxBoxSizer(wxVERTICAL);
    pTop->Add(new wxStaticText(this, wxID_ANY, "Run unattended: " + ToDisplayText(strBatchPath)), 0, wxALL, 8);

    auto* pWhen = new wxStaticBoxSizer(wxVERTICAL, this, "When");
    wxWindow* pBox = pWhen->GetStaticBox();
    auto* pGrid = new wxFlexGridSizer(2, wxSize(8, 6));
    const char* const KIND_TEXTS[] = {"&Daily", "&Weekly", "Every N &hours", "At &log-in"};
    // The index is cast to and from EScheduleKind in ToControls and FromControls, so the texts
    // must keep the enum's order. wxRB_GROUP on the first button alone makes the four exclude one
    // another.
    for (size_t i = 0; i < m_kinds.size(); ++i)
        m_kinds[i] = new wxRadioButton(pBox, wxID_ANY, KIND_TEXTS[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);

    auto* pTime = new wxBoxSizer(wxHORIZONTAL);
    pTime->Add(new wxStaticText(pBox, wxID_ANY, "at"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_pHour = new wxSpinCtrl(pBox, wxID_ANY, "2", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS | wxSP_WRAP, 0, 23, 2);
    m_pMinute = new wxSpinCtrl(pBox, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS | wxSP_WRAP, 0, 59, 0);
    pTime->Add(m_pHour, 0, wxALIGN_CENTER_VERTICAL);
    pTime->Add(new wxStaticText(pBox, wxID_ANY, ":"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    pTime->Add(m_pMinute, 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(m_kinds[0], 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(pTime);

    auto* pDays = new wxBoxSizer(wxHORIZONTAL);
    for (size_t i = 0; i < m_days.size(); ++i) {
        m_days[i] = new wxCheckBox(pBox, wxID_ANY, GetScheduleDayName(static_cast<int>(i)));
        pDays->Add(m_days[i], 0, wxRIGHT, 4);
    }
    pGrid->Add(m_kinds[1], 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(pDays, 0, wxALIGN_CENTER_VERTICAL);

    m_pEveryHours = new wxSpinCtrl(pBox, wxID_ANY, "6", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 23, 6);
    pGrid->Add(m_kinds[2], 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(m_pEveryHours);
    pGrid->Add(m_kinds[3], 0, wxALIGN_CENTER_VERTICAL);
    pGrid->AddSpacer(0);
    pWhen->Add(pGrid, 0, wxALL, 6);
    m_pPersistent = new wxCheckBox(pBox, wxID_ANY, "&Run missed runs after start-up");
    pWhen->Add(m_pPersistent, 0, wxALL, 6);
    pTop->Add(pWhen, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    m_pStatus = new wxStaticText(this, wxID_ANY, "");
    m_pNextRun = new wxStaticText(this, wxID_ANY, "");
    m_pError = new wxStaticText(this, wxID_ANY, "");
    m_pError->SetForegroundColour(*wxRED);
    pTop->Add(m_pStatus, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    pTop->Add(m_pNextRun, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    pTop->Add(m_pError, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    m_pSave = new wxButton(this, wxID_SAVE, "&Save");
    m_pRemove = new wxButton(this, ID_REMOVE_SCHEDULE, "Re&move");
    pButtons->Add(m_pSave, 0, wxRIGHT, 6);
    pButtons->Add(m_pRemove, 0, wxRIGHT, 6);
    pButtons->Add(new wxButton(this, wxID_CANCEL, "&Close"));
    pTop->Add(pButtons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(pTop);
    // Room for the longest status line.
    m_pStatus->SetLabel(wxString('x', 90));
    // Fits the dialog and sets its least size while the 90 letters are still in the status line;
    // UpdateStates replaces them later.
    pTop->SetSizeHints(this);
    SetEscapeId(wxID_CANCEL);
    m_pSave->SetDefault();

    // The form must take the new kind before UpdateStates asks it which controls apply. Changes to
    // the spin controls and check boxes have no handler here and reach the form at the next
    // FromControls.
    for (wxRadioButton* pKind : m_kinds)
        pKind->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
            FromControls();
            UpdateStates();
        });
    Bind(wxEVT_BUTTON, &CScheduleDlg::OnSave, this, wxID_SAVE);
    Bind(wxEVT_BUTTON, &CScheduleDlg::OnRemove, this, ID_REMOVE_SCHEDULE);
}

void CScheduleDlg::Prepare()
{
    std::string strError;
    const bool bRead = m_form.Open(strError);
    // Runs after a failed Open too, so the controls show whatever the form then holds while the
    // error line says why.
    ToControls();
    ShowError(bRead ? std::string() : strError);
    CentreOnParent();
}

int CScheduleDlg::RunModal()
{
    Prepare();
    return ShowModal();
}

wxString CScheduleDlg::GetStatusText() const { return m_pStatus->GetLabel(); }

wxString CScheduleDlg::GetErrorText() const { return m_pError->GetLabel(); }

void CScheduleDlg::ToControls()
{
    const CSchedule& schedule = m_form.m_schedule;
    // SetValue on a radio button sends no event, so the constructor's handler does not run and
    // UpdateStates has to be called below.
    m_kinds[static_cast<size_t>(schedule.m_nKind)]->SetValue(true);
    m_pHour->SetValue(schedule.m_nHour);
    m_pMinute->SetValue(schedule.m_nMinute);
    for (size_t i = 0; i < m_days.size(); ++i)
        m_days[i]->SetValue((schedule.m_nDays & (1u << i)) != 0);
    m_pEveryHours->SetValue(schedule.m_nEveryHours);
    m_pPersistent->SetValue(schedule.m_bPersistent);
    UpdateStates();
}

// Copies the values of disabled controls too, so the settings of a kind not chosen stay in the
// form.
void CScheduleDlg::FromControls()
{
    CSchedule& schedule = m_form.m_schedule;
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i]->GetValue())
            schedule.m_nKind = static_cast<EScheduleKind>(i);
    schedule.m_nHour = m_pHour->GetValue();
    schedule.m_nMinute = m_pMinute->GetValue();
    // Cleared first because the loop only sets bits: boxes 0 and 2 ticked give 1 | 4 = 5, which
    // ToControls turns back into the same two boxes.
    schedule.m_nDays = 0;
    for (size_t i = 0; i < m_days.size(); ++i)
        if (m_days[i]->GetValue())
            schedule.m_nDays |= static_cast<uint8_t>(1u << i);
    schedule.m_nEveryHours = m_pEveryHours->GetValue();
    schedule.m_bPersistent = m_pPersistent->GetValue();
}

void CScheduleDlg::UpdateStates()
{
    m_pHour->Enable(m_form.IsTimeEnabled());
    m_pMinute->Enable(m_form.IsTimeEnabled());
    for (wxCheckBox* pDay : m_days)
        pDay->Enable(m_form.AreDaysEnabled());
    m_pEveryHours->Enable(m_form.IsEveryHoursEnabled());
    // A schedule already at log-in keeps its button enabled even when the form does not offer
    // log-in, so the current choice is not greyed out. Once another kind is picked, the form's
    // answer alone decides.
    m_kinds[static_cast<size_t>(EScheduleKind::LOGIN)]->Enable(m_form.IsLoginEnabled()
                                                               || m_form.m_schedule.m_nKind == EScheduleKind::LOGIN);
    m_pPersistent->Enable(m_form.IsPersistentEnabled());
    m_pSave->Enable(m_form.IsSaveEnabled());
    m_pRemove->Enable(m_form.IsRemoveEnabled());
    m_pStatus->SetLabel(ToDisplayText(m_form.GetStatusText()));
    m_pNextRun->SetLabel(ToDisplayText(m_form.GetNextRunText()));
}

void CScheduleDlg::ShowError(const std::string& strError) { m_pError->SetLabel(ToDisplayText(strError)); }

void CScheduleDlg::OnSave(wxCommandEvent&)
{
    FromControls();
    std::string strError;
    const bool bSaved = m_form.Save(strError);
    // An empty text clears the error of an earlier try; the dialog stays open either way.
    ShowError(bSaved ? std::string() : strError);
    UpdateStates();
}

void CScheduleDlg::OnRemove(wxCommandEvent&)
{
    std::string strError;
    const bool bRemoved = m_form.Remove(strError);
    ShowError(bRemoved ? std::string() : strError);
    // Refills the controls, where OnSave only updates their states, so edits not yet read into the
    // form are overwritten.
    ToControls();
}

std::function<void(wxWindow* pParent, const std::string& strBatchPath)> MakeScheduleHandler()
{
    // Each call builds its own system, scheduler and dialog; the dialog is declared last and so
    // destroyed before the two it works through.
    return [](wxWindow* pParent, const std::string& strBatchPath) {
        CSystemScheduleSystem system;
        CScheduler scheduler(system, GetUserUnitFolder(), platform::GetExecutablePath());
        CScheduleDlg dialog(pParent, scheduler, strBatchPath);
        dialog.RunModal();
    };
}
