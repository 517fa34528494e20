/*
 * Gives the sideways-scrolling list cells of fixed width, one row high.
 */
#include "browser/ui/CListPresentation.h"

#include "browser/ui/IListPresentationHost.h"

namespace {

constexpr int LIST_CELL_WIDTH = 200;

} // namespace

wxSize CListPresentation::GetCellSize() const
{
    return wxSize(LIST_CELL_WIDTH, m_host.GetRowHeight());
}
