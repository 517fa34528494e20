#pragma once
// The "Preview" window: runs the preview of a batch (or of one of its entries) on a run's worker,
// with the run's counting and progress, and lists the decisions as they come, one row each in the
// walk's order: filters by group (check boxes with counts; unchanged files hidden at first), by
// entry and by a part of the path, sorting by a column, the summary of the batch or the entry
// chosen. "Start" closes it with wxID_OK (the caller then starts the batch, which decides again
// against the disk as it then stands); "Save As..." writes the rows shown as CSV or the preview's
// log; Close ends a preview still running first. User-interface thread only; the worker reaches
// the window through the display and the row store alone.
#include "runner/CPreviewRows.h"
#include "runner/ui/CDialogDisplay.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBatch;
class CPreviewList;
class CRunDriver;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxGauge;
class wxStaticText;
class wxTextCtrl;
struct CAppContext;

class CPreviewDlg : public wxDialog {
public:
    static constexpr int REFRESH_INTERVAL_MS = 40;
    // The controls, for the help and the tests.
    enum {
        ID_PREVIEW_STOP = 2100, ID_PREVIEW_ENTRY_FILTER, ID_PREVIEW_TEXT_FILTER, ID_PREVIEW_SAVE_AS,
        ID_PREVIEW_CATEGORY_FIRST = 2120,   // + EPreviewCategory
    };

    // Previews the whole batch (nOnlyEntry -1) or the entry of that index alone. The batch and the
    // context must outlive the window, and the batch must not change while it is open.
    CPreviewDlg(wxWindow* pParent, const CBatch& batch, CAppContext& context, int nOnlyEntry = -1);
    ~CPreviewDlg() override;

    // Chooses where Save As writes; true and the path on OK. Tests put their own in.
    using SavePathChooser = std::function<bool(wxWindow* pParent, std::string& strPath)>;
    void SetSavePathChooser(SavePathChooser fnChooser) { m_fnChooseSavePath = std::move(fnChooser); }

    // Starts the preview (the window does it itself once it is shown).
    void StartPreview();
    bool IsPreviewEnded() const { return m_bEnded; }
    const CPreviewRows& GetRows() const { return m_rows; }
    const std::vector<uint32_t>& GetView() const { return m_lstView; }
    CPreviewList* GetList() const { return m_pList; }
    wxCheckBox* GetCategoryBox(EPreviewCategory nCategory) const { return m_apCategories[static_cast<size_t>(nCategory)]; }
    wxStaticText* GetSummaryText() const { return m_pSummary; }
    wxStaticText* GetStatusText() const { return m_pStatus; }
    std::string GetLogPath() const { return m_strLogPath; }
    // Sorts by a column as a click on its header does (a second click turns the order round).
    void ClickColumn(EPreviewColumn nColumn);

private:
    void CreateControls(const CBatch& batch, int nOnlyEntry);
    CPreviewFilter CurrentFilter() const;
    void RebuildView();
    void TakeNewRows(bool bFinal);
    void UpdateCounts();
    void UpdateStatus();
    void StopAndJoin();
    // Ends the window with the code: its modal loop, or hides it when it has none.
    void EndWith(int nCode);

    void OnTimer(wxTimerEvent& event);
    void OnPhase(ERunPhase nPhase);
    void OnFilterChanged(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnStart(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    CAppContext& m_context;
    std::unique_ptr<CBatch> m_pEntryBatch;   // the one entry previewed alone
    const CBatch& m_batch;                   // what runs: the batch, or m_pEntryBatch
    const int m_nEntryBase;
    CPreviewRows m_rows;
    CDialogDisplay m_display;
    std::unique_ptr<CRunDriver> m_pDriver;
    std::string m_strLogPath;
    wxTimer m_timer;
    SavePathChooser m_fnChooseSavePath;

    std::vector<uint32_t> m_lstView;   // the rows shown, indexes into m_rows
    size_t m_nSeen = 0;                // rows of m_rows the view has looked at
    EPreviewColumn m_nSortColumn = EPreviewColumn::ORDER;
    bool m_bAscending = true;
    bool m_bStarted = false;
    bool m_bEnded = false;
    int64_t m_nLastSortMs = 0;
    int64_t m_nSortPauseMs = 1000;    // the time between two sorts while the walk goes on

    wxStaticText* m_pStatus = nullptr;
    wxGauge* m_pGauge = nullptr;
    wxButton* m_pStop = nullptr;
    wxStaticText* m_pSummary = nullptr;
    std::array<wxCheckBox*, PREVIEW_CATEGORY_COUNT> m_apCategories{};
    wxChoice* m_pEntryFilter = nullptr;
    wxTextCtrl* m_pTextFilter = nullptr;
    CPreviewList* m_pList = nullptr;
    wxButton* m_pStart = nullptr;
    wxButton* m_pSaveAs = nullptr;
};
