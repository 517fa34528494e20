/*
 * Measures the text and the dots in the drawing context and leaves the choice of length to
 * FitTextLength, which gets a callable that measures the first n characters.
 */
#include "editing/ui/FitTextToWidth.h"

#include "browser/TextFit.h"

#include <wx/dc.h>

wxString FitTextToWidth(wxDC& dc, const wxString& strText, int nWidth, int nMargin, bool* pbShortened)
{
    const CTextFit fit = FitTextLength(strText.length(), nWidth, nMargin, dc.GetTextExtent("...").GetWidth(),
                                       [&](size_t n) { return dc.GetTextExtent(strText.Left(n)).GetWidth(); });
    if (pbShortened != nullptr)
        *pbShortened = fit.bShortened;
    if (!fit.bShortened)
        return strText;
    return strText.Left(fit.nKeep) + "...";
}
