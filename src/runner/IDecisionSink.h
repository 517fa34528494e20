#pragma once
// Where the decisions of a run go, one by one in the walk's order (CRunOptions::m_pDecisionSink).
// Every call runs on the worker; an implementation read by another thread locks on its own.
#include "runner/CDecision.h"
#include "runner/IProgressDisplay.h"

class IDecisionSink {
public:
    virtual ~IDecisionSink() = default;
    virtual void AddDecision(CDecision&& decision) = 0;
    // A counter of the run's log went up by one while entry `nEntry` was in hand (-1: before the
    // first entry), so that the entries' counts add up to the log's.
    virtual void AddCount(int nEntry, ERunCounter nCounter) = 0;
    // The run wrote its summary: nothing follows.
    virtual void Finish() = 0;
};
