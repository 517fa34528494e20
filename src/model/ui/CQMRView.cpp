#include "model/ui/CQMRView.h"

#include "model/ui/CQMRDoc.h"
#include "model/ui/IViewFrame.h"

#include <wx/window.h>

CQMRView::~CQMRView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

void CQMRView::OnUpdate(CQMRView*, int, void*)
{
}

bool CQMRView::OnCommand(int)
{
    return false;
}

bool CQMRView::OnUpdateCommand(int, wxUpdateUIEvent&)
{
    return false;
}

bool CQMRView::IsFrameMinimized() const
{
    IViewFrame* pFrame = m_pDocument != nullptr ? m_pDocument->GetFrame() : nullptr;
    return pFrame != nullptr && pFrame->IsFrameMinimized();
}
