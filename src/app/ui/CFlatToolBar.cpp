/*
 * Draws a row of buttons itself and turns mouse input into menu commands. Buttons are collected
 * first and then laid out by Realize, whose rectangles both painting and hit testing read. The
 * mouse handlers work on two indices into the button list, one for the hovered button and one for
 * the pressed one. A completed click and an idle-time state query both leave as events that travel
 * up the parent windows, so the bar needs no knowledge of what its commands do.
 */
#include "app/ui/CFlatToolBar.h"

#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int PADDING = 4;        // around the bar
constexpr int LABEL_MARGIN = 8;   // left and right of a label inside its button
// Layout, hit testing and painting all use this width, so the arrow that is drawn is also the area
// that opens the menu.
constexpr int ARROW_WIDTH = 14;
constexpr int SEPARATOR_WIDTH = 9;
constexpr int IMAGE_GAP = 2;      // between the image and the label

} // namespace

CFlatToolBar::CFlatToolBar(wxWindow* pParent)
    : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)
{
    // wxAutoBufferedPaintDC requires this style; it also stops the separate background erase that
    // would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CFlatToolBar::OnPaint, this);
    Bind(wxEVT_MOTION, &CFlatToolBar::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CFlatToolBar::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &CFlatToolBar::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click, not as a button-down, and would
    // be lost without this.
    Bind(wxEVT_LEFT_DCLICK, &CFlatToolBar::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CFlatToolBar::OnLeftUp, this);
}

void CFlatToolBar::AddButton(int nId, const wxString& strLabel, const wxBitmap& bitmap, const wxString& strHelp)
{
    CButton button;
    button.m_nId = nId;
    button.m_strLabel = strLabel;
    button.m_bitmap = bitmap;
    if (bitmap.IsOk())
        button.m_disabledBitmap = bitmap.ConvertToDisabled();
    button.m_strHelp = strHelp;
    m_lstButtons.push_back(std::move(button));
}

void CFlatToolBar::AddSeparator()
{
    // A default button keeps id 0, which marks a separator everywhere below, so no command may use
    // that number.
    m_lstButtons.push_back(CButton());
}

// Call it after the button was added, since an unknown id changes nothing, and before Realize,
// which widens the button for its arrow.
void CFlatToolBar::SetDropDown(int nId, std::function<wxMenu*()> makeMenu)
{
    for (CButton& button : m_lstButtons) {
        if (button.m_nId == nId)
            button.m_makeMenu = std::move(makeMenu);
    }
}

// With a 24-pixel image and 16-pixel text the height is 4 + 24 + 2 + 16 + 4 = 50. A 30-pixel label
// needs 46 pixels, so its button gets the minimum of 54, or 68 with an arrow. The first button
// starts at x = 4 and, if it has the arrow, the next one at 72.
void CFlatToolBar::Realize()
{
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    int nImageHeight = 0;
    for (const CButton& button : m_lstButtons) {
        if (button.m_bitmap.IsOk())
            nImageHeight = std::max(nImageHeight, button.m_bitmap.GetHeight());
    }
    const int nTextHeight = dc.GetCharHeight();
    const int nHeight = std::max(MIN_BUTTON_HEIGHT, PADDING + nImageHeight + IMAGE_GAP + nTextHeight + PADDING);
    int x = PADDING;
    for (CButton& button : m_lstButtons) {
        if (button.m_nId == 0) {
            button.m_rect = wxRect(x, PADDING, SEPARATOR_WIDTH, nHeight);
            x += SEPARATOR_WIDTH;
            continue;
        }
        int nWidth = std::max(MIN_BUTTON_WIDTH, dc.GetTextExtent(button.m_strLabel).x + 2 * LABEL_MARGIN);
        if (button.m_makeMenu)
            nWidth += ARROW_WIDTH;
        button.m_rect = wxRect(x, PADDING, nWidth, nHeight);
        x += nWidth;
    }
    m_bestSize = wxSize(x + PADDING, nHeight + 2 * PADDING);
    // Only the height is forced; -1 lets the window become narrower than its buttons.
    SetMinSize(wxSize(-1, m_bestSize.y));
    InvalidateBestSize();
    Refresh();
}

wxSize CFlatToolBar::DoGetBestSize() const
{
    return m_bestSize;
}

// Gives the first match, and null for 0 so that a separator is never returned. The pointer goes
// into the vector, so adding a button can invalidate it.
const CFlatToolBar::CButton* CFlatToolBar::Find(int nId) const
{
    for (const CButton& button : m_lstButtons) {
        if (button.m_nId == nId && nId != 0)
            return &button;
    }
    return nullptr;
}

wxRect CFlatToolBar::GetButtonRect(int nId) const
{
    const CButton* pButton = Find(nId);
    return pButton != nullptr ? pButton->m_rect : wxRect();
}

bool CFlatToolBar::IsButtonEnabled(int nId) const
{
    const CButton* pButton = Find(nId);
    return pButton != nullptr && pButton->m_bEnabled;
}

void CFlatToolBar::ClickButton(int nId)
{
    const CButton* pButton = Find(nId);
    if (pButton == nullptr || !pButton->m_bEnabled)
        return;
    // The same event type a menu item sends, so one handler in the frame serves both. The handlers
    // run before ProcessWindowEvent returns.
    wxCommandEvent event(wxEVT_MENU, nId);
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void CFlatToolBar::ShowDropDown(int nId)
{
    const CButton* pButton = Find(nId);
    if (pButton == nullptr || !pButton->m_makeMenu || !pButton->m_bEnabled)
        return;
    const wxRect rect = pButton->m_rect;
    // The button's tooltip would stand over the menu.
    UnsetToolTip();
    m_nHot = -1;
    Refresh(false);
    // PopupMenu returns once the menu has closed, so the menu lives just long enough and is then
    // deleted here.
    std::unique_ptr<wxMenu> pMenu(pButton->m_makeMenu());
    if (pMenu != nullptr)
        PopupMenu(pMenu.get(), rect.x, rect.GetBottom() + 1);
}

void CFlatToolBar::UpdateWindowUI(long nFlags)
{
    wxWindow::UpdateWindowUI(nFlags);
    bool bChanged = false;
    for (CButton& button : m_lstButtons) {
        if (button.m_nId == 0)
            continue;
        wxUpdateUIEvent event(button.m_nId);
        event.SetEventObject(this);
        // A state is taken over only if a handler ran and actually called Enable; otherwise the
        // button keeps its last state. Repainting waits until all buttons have been asked.
        if (ProcessWindowEvent(event) && event.GetSetEnabled() && event.GetEnabled() != button.m_bEnabled) {
            button.m_bEnabled = event.GetEnabled();
            bChanged = true;
        }
    }
    if (bChanged)
        Refresh(false);
}

int CFlatToolBar::HitTest(const wxPoint& point) const
{
    for (size_t i = 0; i < m_lstButtons.size(); ++i) {
        if (m_lstButtons[i].m_nId != 0 && m_lstButtons[i].m_rect.Contains(point))
            return static_cast<int>(i);
    }
    return -1;
}

bool CFlatToolBar::IsOnArrow(const CButton& button, const wxPoint& point) const
{
    // For a button at x = 4 with width 68, GetRight is 71 and the arrow covers 58 to 71. The
    // dividing line at 57 still belongs to the button itself.
    return button.m_makeMenu && point.x > button.m_rect.GetRight() - ARROW_WIDTH;
}

void CFlatToolBar::SetHot(int nIndex)
{
    // Motion events arrive constantly; without this exit each one would repaint the bar and
    // rewrite the help text.
    if (nIndex == m_nHot)
        return;
    m_nHot = nIndex;
    Refresh(false);
    // The hovered button's help in the status bar, as menus give theirs.
    auto* pFrame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this));
    if (nIndex >= 0) {
        SetToolTip(m_lstButtons[static_cast<size_t>(nIndex)].m_strLabel);
        if (pFrame != nullptr)
            pFrame->DoGiveHelp(m_lstButtons[static_cast<size_t>(nIndex)].m_strHelp, true);
    } else {
        UnsetToolTip();
        if (pFrame != nullptr)
            pFrame->DoGiveHelp(wxString(), false);
    }
}

void CFlatToolBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    dc.SetBackground(wxBrush(face));
    dc.Clear();
    dc.SetFont(GetFont());
    for (size_t i = 0; i < m_lstButtons.size(); ++i) {
        const CButton& button = m_lstButtons[i];
        const wxRect& rect = button.m_rect;
        if (button.m_nId == 0) {
            dc.SetPen(wxPen(shadow));
            const int x = rect.x + rect.width / 2;
            dc.DrawLine(x, rect.y + 4, x, rect.GetBottom() - 4);
            continue;
        }
        // Pressed needs hot as well, so dragging off a held button raises it again and dragging
        // back sinks it.
        const bool bHot = static_cast<int>(i) == m_nHot && button.m_bEnabled;
        const bool bPressed = bHot && static_cast<int>(i) == m_nPressed;
        if (bHot) {
            // Flat: a raised edge while hovered, a sunken one while pressed.
            dc.SetBrush(wxBrush(bPressed ? face.ChangeLightness(90) : face.ChangeLightness(106)));
            dc.SetPen(wxPen(bPressed ? shadow : highlight.ChangeLightness(80)));
            dc.DrawRoundedRectangle(rect, 3);
            if (button.m_makeMenu) {
                const int x = rect.GetRight() - ARROW_WIDTH;
                dc.SetPen(wxPen(shadow));
                dc.DrawLine(x, rect.y + 3, x, rect.GetBottom() - 3);
            }
        }
        const int nShift = bPressed ? 1 : 0;
        // Image and label are centred in the part left of the arrow: 68 - 14 = 54, so a 24-pixel
        // image starts 15 pixels in.
        const int nContentWidth = rect.width - (button.m_makeMenu ? ARROW_WIDTH : 0);
        int y = rect.y + PADDING + nShift;
        if (button.m_bitmap.IsOk()) {
            const wxBitmap& image = button.m_bEnabled ? button.m_bitmap : button.m_disabledBitmap;
            dc.DrawBitmap(image, rect.x + (nContentWidth - image.GetWidth()) / 2 + nShift, y, true);
            y += image.GetHeight() + IMAGE_GAP;
        }
        dc.SetTextForeground(wxSystemSettings::GetColour(button.m_bEnabled ? wxSYS_COLOUR_BTNTEXT
                                                                           : wxSYS_COLOUR_GRAYTEXT));
        const wxSize text = dc.GetTextExtent(button.m_strLabel);
        dc.DrawText(button.m_strLabel, rect.x + (nContentWidth - text.x) / 2 + nShift, y);
        if (button.m_makeMenu) {
            // GetRight is the last pixel inside, hence the + 1: 71 + 1 - 14 = 58, the first pixel
            // IsOnArrow accepts.
            const wxRect arrow(rect.GetRight() + 1 - ARROW_WIDTH, rect.y, ARROW_WIDTH, rect.height);
            wxRendererNative::Get().DrawDropArrow(this, dc, arrow, button.m_bEnabled ? 0 : static_cast<int>(wxCONTROL_DISABLED));
        }
    }
}

void CFlatToolBar::OnMotion(wxMouseEvent& event)
{
    SetHot(HitTest(event.GetPosition()));
    event.Skip();
}

void CFlatToolBar::OnLeave(wxMouseEvent& event)
{
    // While a button is held, the captured mouse still sends motion events, and these keep the
    // hover state right.
    if (m_nPressed < 0)
        SetHot(-1);
    event.Skip();
}

void CFlatToolBar::OnLeftDown(wxMouseEvent& event)
{
    const int nIndex = HitTest(event.GetPosition());
    if (nIndex < 0 || !m_lstButtons[static_cast<size_t>(nIndex)].m_bEnabled)
        return;
    const CButton& button = m_lstButtons[static_cast<size_t>(nIndex)];
    if (IsOnArrow(button, event.GetPosition())) {
        // The menu opens on the press, without capture, and the release that follows must not
        // count as a click.
        m_nPressed = -1;
        ShowDropDown(button.m_nId);
        return;
    }
    m_nPressed = nIndex;
    m_nHot = nIndex;
    // Capture brings the release here even when it happens outside the bar; otherwise the button
    // would stay pressed.
    CaptureMouse();
    Refresh(false);
}

void CFlatToolBar::OnLeftUp(wxMouseEvent& event)
{
    if (m_nPressed < 0)
        return;
    if (HasCapture())
        ReleaseMouse();
    // The press is cleared and the capture released before the command is sent, because its
    // handler runs inside ClickButton and may open a dialog.
    const int nPressed = m_nPressed;
    m_nPressed = -1;
    Refresh(false);
    // Releasing anywhere but on the pressed button cancels the click.
    if (HitTest(event.GetPosition()) == nPressed)
        ClickButton(m_lstButtons[static_cast<size_t>(nPressed)].m_nId);
}
