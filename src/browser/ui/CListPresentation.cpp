#include "browser/ui/CListPresentation.h"

#include "browser/ui/CListViewEx.h"

namespace {

constexpr int LIST_CELL_WIDTH = 200;

} // namespace

wxSize CListPresentation::GetCellSize() const
{
    return wxSize(LIST_CELL_WIDTH, m_list.m_nRowHeight);
}
