#include "browser/CDragHover.h"

CDragHover::COver CDragHover::Over(bool bHitChanged, bool bHasHit)
{
    COver over;
    if (bHitChanged) {
        over.bStopTimer = true;
        m_nHoverTicks = 0;
    }
    over.bStartTimer = bHasHit && m_nHoverTicks == 0;
    return over;
}

void CDragHover::TimerStarted(bool bStarted)
{
    if (bStarted)
        m_nHoverTicks = 1;
}

bool CDragHover::Tick()
{
    if (m_nHoverTicks == 0)
        return false;
    if (++m_nHoverTicks < 3)
        return false;
    m_nHoverTicks = 0;
    return true;
}
