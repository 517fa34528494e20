#pragma once
// A flat toolbar of our own: buttons at least 54 by 40 pixels with the image above its text label,
// separators, and a drop-down arrow on a button that opens a menu below it. A click sends the
// button's command as a menu event up to the frame (the command route); the buttons' enabled state
// comes from the frame's command updates at idle time; the hovered button's help goes to the
// frame's status bar. User-interface thread only.
#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>
#include <vector>

class wxMenu;

class CFlatToolBar : public wxWindow {
public:
    static constexpr int MIN_BUTTON_WIDTH = 54;
    static constexpr int MIN_BUTTON_HEIGHT = 40;

    explicit CFlatToolBar(wxWindow* pParent);

    // nId is the command number the button sends.
    void AddButton(int nId, const wxString& strLabel, const wxBitmap& bitmap, const wxString& strHelp);
    void AddSeparator();
    // Gives the button a drop-down arrow; a press on the arrow shows the menu the maker builds
    // (destroyed afterwards). A press on the button itself sends its command.
    void SetDropDown(int nId, std::function<wxMenu*()> makeMenu);
    // Lays the buttons out; call after the last AddButton.
    void Realize();

    wxRect GetButtonRect(int nId) const;   // empty for an unknown id
    bool IsButtonEnabled(int nId) const;

    // What a click on the button does: sends its command (when enabled).
    void ClickButton(int nId);
    // What a press on the arrow does: shows the menu below the button.
    void ShowDropDown(int nId);

    // Asks the frame for every button's enabled state (wx calls it at idle time).
    void UpdateWindowUI(long nFlags = wxUPDATE_UI_NONE) override;
    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;

private:
    struct CButton {
        int m_nId = 0;               // 0 for a separator
        wxString m_strLabel;
        wxBitmap m_bitmap;
        wxBitmap m_disabledBitmap;
        wxString m_strHelp;
        std::function<wxMenu*()> m_makeMenu;
        wxRect m_rect;
        bool m_bEnabled = true;
    };

    const CButton* Find(int nId) const;
    int HitTest(const wxPoint& point) const;   // index of the button under the point, or -1
    bool IsOnArrow(const CButton& button, const wxPoint& point) const;
    void SetHot(int nIndex);
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    std::vector<CButton> m_lstButtons;
    int m_nHot = -1;        // the button under the mouse
    int m_nPressed = -1;    // the button pressed and not yet released
    wxSize m_bestSize;
};
