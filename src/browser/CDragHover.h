#pragma once
// The tree's drag-hover count: a drag held over one item for two ticks of a one-second timer
// opens that item. The tree starts and stops the timer as told and expands on the third count.
// No window code.
#include <cstdint>

class CDragHover {
public:
    struct COver {
        bool bStopTimer = false;   // the hovered item changed: stop the timer first
        bool bStartTimer = false;  // start the one-second timer, then call TimerStarted
    };

    // A drag-over: whether the hit item differs from the last hovered one, and whether there is one.
    COver Over(bool bHitChanged, bool bHasHit);
    // The timer asked for by Over was started (or failed to start).
    void TimerStarted(bool bStarted);
    // One timer tick: true when the count reaches 3 (stop the timer and expand the item; the count
    // starts over).
    bool Tick();
    // The drag left or dropped: the timer is stopped and the count starts over.
    void Reset() { m_nHoverTicks = 0; }
    int GetTicks() const { return m_nHoverTicks; }

private:
    int m_nHoverTicks = 0;
};
