#pragma once
// The large-icon and small-icon presentations of CListViewEx: the grid's cells row by row,
// scrolled downwards by rows of cells; large icons with their labels below, small icons with their
// labels beside. User-interface thread only.
#include "browser/ui/CGridPresentation.h"

class CIconPresentation : public CGridPresentation {
public:
    CIconPresentation(IListPresentationHost& host, bool bLarge) : CGridPresentation(host), m_bLarge(bLarge) {}

    bool ScrollsSideways() const override { return false; }

protected:
    wxSize GetCellSize() const override;
    bool IsLarge() const override { return m_bLarge; }

private:
    bool m_bLarge;
};
