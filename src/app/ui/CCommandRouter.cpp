/*
 * Offers a command number, or a query for its state, to up to five stages in a fixed order and
 * stops at the first that returns true. Both functions walk the same order, so a state is asked
 * along the path the command itself would take; a change to one order belongs in the other too.
 */
#include "app/ui/CCommandRouter.h"

#include "app/ui/ICommandTarget.h"
#include "model/ui/CQMRDoc.h"
#include "model/ui/CQMRView.h"

bool RouteCommand(const CCommandRoute& route, int nId)
{
    if (route.m_pActiveView != nullptr && route.m_pActiveView->OnCommand(nId))
        return true;
    if (route.m_pDocument != nullptr && route.m_pDocument->OnCommand(nId))
        return true;
    if (route.m_pFrame != nullptr && route.m_pFrame->OnCommand(nId))
        return true;
    // The active view goes along as an argument, having already declined in the first stage. The
    // frame was asked before this, so it wins over the document's other views.
    if (route.m_pDocument != nullptr && route.m_pDocument->RouteCmdToViews(route.m_pActiveView, nId))
        return true;
    return route.m_pApplication != nullptr && route.m_pApplication->OnCommand(nId);
}

bool RouteUpdateCommand(const CCommandRoute& route, int nId, wxUpdateUIEvent& event)
{
    if (route.m_pActiveView != nullptr && route.m_pActiveView->OnUpdateCommand(nId, event))
        return true;
    if (route.m_pDocument != nullptr && route.m_pDocument->OnUpdateCommand(nId, event))
        return true;
    if (route.m_pFrame != nullptr && route.m_pFrame->OnUpdateCommand(nId, event))
        return true;
    if (route.m_pDocument != nullptr && route.m_pDocument->RouteUpdateToViews(route.m_pActiveView, nId, event))
        return true;
    return route.m_pApplication != nullptr && route.m_pApplication->OnUpdateCommand(nId, event);
}
