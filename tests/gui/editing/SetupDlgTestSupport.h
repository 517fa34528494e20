#pragma once
// Shared pieces of the setup dialog window tests: an expectation that runs a function on the dialog,
// one that checks a message box's text, clicks, and screenshots on request.
#include "GuiTest.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>

#include <functional>
#include <string>

// Expects a modal dialog of type T and answers it with what the function returns.
template <class T>
class CExpectDlg : public wxExpectModalBase<T, CExpectDlg<T>> {
public:
    explicit CExpectDlg(std::function<int(T*)> fn) : m_fn(std::move(fn)) {}

protected:
    int OnInvoked(T* pDialog) const override { return m_fn(pDialog); }

private:
    std::function<int(T*)> m_fn;
};

// Expects a message box with this text (and caption, when given), answered OK.
class CExpectMessage : public wxExpectModalBase<wxMessageDialog, CExpectMessage> {
public:
    explicit CExpectMessage(std::string strText, const char* pszCaption = nullptr)
        : m_strText(std::move(strText)), m_pszCaption(pszCaption)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* pDialog) const override
    {
        EXPECT_EQ(pDialog->GetMessage().utf8_string(), m_strText);
        if (m_pszCaption != nullptr) {
            EXPECT_EQ(pDialog->GetTitle().utf8_string(), m_pszCaption);
        }
        return wxID_OK;
    }

private:
    std::string m_strText;
    const char* m_pszCaption;
};

// A button press as the user makes it (the handlers run, nothing else).
void ClickButton(wxWindow* pParent, int nId);
// A check box click: toggles it and sends its event.
void ClickCheck(wxWindow* pParent, int nId);
// With TARVEX_SCREENSHOT_DIR set: shows the window, lets it draw, writes DIR/name.png of the screen.
void TakeScreenshot(wxWindow* pWindow, const std::string& strName);
