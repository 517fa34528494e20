#include "browser/ui/CIconPresentation.h"

#include "browser/ui/IListPresentationHost.h"

namespace {

constexpr int LARGE_ICON = 32;
constexpr int LARGE_CELL_WIDTH = 84; // the platform's icon spacing at 96 dpi, and a little
constexpr int SMALL_CELL_WIDTH = 160;

} // namespace

wxSize CIconPresentation::GetCellSize() const
{
    if (m_bLarge)
        return wxSize(LARGE_CELL_WIDTH, 4 + LARGE_ICON + 4 + 2 * m_host.GetCharHeight() + 6); // labels of up to two lines
    return wxSize(SMALL_CELL_WIDTH, m_host.GetRowHeight());
}
