#include "app/ui/CAboutDlg.h"

#include "settings/StringTable.h"
#include "resources/AppImages.h"
#include "resources/DisplayText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CAboutDlg::CAboutDlg(wxWindow* pParent)
    : wxDialog(pParent, wxID_ANY, "About Tarvex")
{
    const wxString strProduct = ToDisplayText(LoadString(IDS_PRODUCT));
    const wxString strCompany = ToDisplayText(LoadString(IDS_COMPANY));

    auto* pTexts = new wxBoxSizer(wxVERTICAL);
    pTexts->Add(new wxStaticText(this, wxID_ANY, strProduct + " Version 1.0"), 0, wxBOTTOM, 6);
    pTexts->Add(new wxStaticText(this, wxID_ANY, "Copyright (C) " + strCompany), 0, wxBOTTOM, 6);
    pTexts->Add(new wxStaticText(this, wxID_ANY, "Runs batch files (.qmr): copy, sync, back up and delete."));

    auto* pRow = new wxBoxSizer(wxHORIZONTAL);
    pRow->Add(new wxStaticBitmap(this, wxID_ANY, CreateAppIconBitmap(32)), 0, wxRIGHT, 16);
    pRow->Add(pTexts, 1);
    pRow->Add(new wxButton(this, wxID_OK, "OK"), 0, wxLEFT | wxALIGN_TOP, 16);

    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(pRow, 1, wxALL | wxEXPAND, 12);
    SetSizerAndFit(pSizer);
    SetEscapeId(wxID_OK);
    CentreOnParent();
}
