#pragma once
// The list presentation of CListViewEx: small icons with their labels beside, in the grid's cells
// column by column, scrolled sideways by columns of cells. User-interface thread only.
#include "browser/ui/CGridPresentation.h"

class CListPresentation : public CGridPresentation {
public:
    explicit CListPresentation(IListPresentationHost& host) : CGridPresentation(host) {}

    bool ScrollsSideways() const override { return true; }

protected:
    wxSize GetCellSize() const override;
    bool IsLarge() const override { return false; }
};
