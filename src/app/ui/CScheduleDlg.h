#pragma once
// The "Schedule" dialog (File, Schedule...): the schedule of the open batch file made, changed or
// removed, daily at a time, weekly on days at a time, every N hours or at log-in, with "Run missed
// runs after start-up"; it says where the schedule is kept and when it runs next. The rules are
// CScheduleForm's; this binds them to controls. A failure is said in the dialog's own line.
// User-interface thread only.
#include "app/CScheduleForm.h"

#include <wx/dialog.h>

#include <array>
#include <functional>
#include <string>

class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;

class CScheduleDlg : public wxDialog {
public:
    CScheduleDlg(wxWindow* pParent, CScheduler& scheduler, const std::string& strBatchPath);

    // Reads the schedule into the controls (what opening the dialog does).
    void Prepare();
    int RunModal();

    CScheduleForm& GetForm() { return m_form; }
    wxRadioButton* GetKindButton(EScheduleKind nKind) const { return m_kinds[static_cast<size_t>(nKind)]; }
    wxSpinCtrl* GetHourCtrl() const { return m_pHour; }
    wxSpinCtrl* GetMinuteCtrl() const { return m_pMinute; }
    wxCheckBox* GetDayBox(int nDay) const { return m_days[static_cast<size_t>(nDay)]; }
    wxSpinCtrl* GetEveryHoursCtrl() const { return m_pEveryHours; }
    wxCheckBox* GetPersistentBox() const { return m_pPersistent; }
    wxButton* GetRemoveButton() const { return m_pRemove; }
    wxButton* GetSaveButton() const { return m_pSave; }
    wxString GetStatusText() const;
    wxString GetErrorText() const;

    static constexpr int ID_REMOVE_SCHEDULE = wxID_HIGHEST + 41;

private:
    void ToControls();
    void FromControls();
    void UpdateStates();
    void ShowError(const std::string& strError);
    void OnSave(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);

    CScheduleForm m_form;
    std::array<wxRadioButton*, 4> m_kinds{};
    wxSpinCtrl* m_pHour = nullptr;
    wxSpinCtrl* m_pMinute = nullptr;
    std::array<wxCheckBox*, 7> m_days{};
    wxSpinCtrl* m_pEveryHours = nullptr;
    wxCheckBox* m_pPersistent = nullptr;
    wxStaticText* m_pStatus = nullptr;
    wxStaticText* m_pNextRun = nullptr;
    wxStaticText* m_pError = nullptr;
    wxButton* m_pSave = nullptr;
    wxButton* m_pRemove = nullptr;
};

// The frame's Schedule handler: the dialog for the batch file at the path, over the system's
// systemctl and crontab.
std::function<void(wxWindow* pParent, const std::string& strBatchPath)> MakeScheduleHandler();
