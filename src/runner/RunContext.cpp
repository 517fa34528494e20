/*
 * Stores each changed counter before showing it, so display and record agree.
 */
#include "runner/RunContext.h"

#include <utility>

// The parameter is moved from, so later members read m_options, which must stay declared before
// them.
RunContext::RunContext(const CBatch& batch, IProgressDisplay& display, CRunFlags& flags, CRunOptions options)
    : m_batch(batch), m_display(display), m_flags(flags), m_options(std::move(options)),
      m_decisions(m_options.m_pDecisionSink), m_timeTolerance(m_options.m_nTimeTolerance)
{
}

void RunContext::AddCount(ERunCounter nCounter)
{
    int32_t& nValue = m_anCounts[static_cast<size_t>(nCounter)];
    ++nValue;
    m_display.SetCounter(nCounter, nValue);
    m_decisions.OnCount(nCounter);
}

void RunContext::SetFileCounter(int32_t nValue)
{
    m_nFileCounter = nValue;
    m_display.SetFilesLeft(nValue);
}
