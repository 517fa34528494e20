/*
 * No override opens a dialog: each one packs its arguments into a CCall and passes it to Answer,
 * which stores the record and replies with the prepared flag and result. A test sets m_bOk and
 * m_result first, runs the commands, then reads m_lstCalls in call order.
 */
#pragma once
// Setup runs for tests: each run is recorded with its arguments and answers as set up.
#include "model/IBrowserState.h"
#include "model/ISetupRuns.h"
#include "model/CDirCopy.h"

#include <optional>
#include <string>
#include <vector>

class CStubSetupRuns : public ISetupRuns {
public:
    enum class ERun { FILE_TYPE, COPY, SCRIPT };
    struct CCall {
        ERun nRun;
        IBrowserState* pBrowser;
        bool bFiles;
        bool bDelete;
        std::optional<CDirCopy> entry;   // a copy of the edited entry, if any
    };

    bool RunFileTypeSetup(IBrowserState* pBrowser, const CDirCopy* pEntry, bool bDelete, CSetupResult& result) override
    {
        return Answer({ERun::FILE_TYPE, pBrowser, false, bDelete, Copy(pEntry)}, result);
    }
    bool RunCopySetup(IBrowserState* pBrowser, bool bFiles, const CDirCopy* pEntry, bool bDelete,
                      CSetupResult& result) override
    {
        return Answer({ERun::COPY, pBrowser, bFiles, bDelete, Copy(pEntry)}, result);
    }
    bool RunScriptSetup(IBrowserState* pBrowser, const CDirCopy* pEntry, CSetupResult& result) override
    {
        return Answer({ERun::SCRIPT, pBrowser, false, false, Copy(pEntry)}, result);
    }

    bool m_bOk = true;
    CSetupResult m_result;
    std::vector<CCall> m_lstCalls;

private:
    static std::optional<CDirCopy> Copy(const CDirCopy* pEntry)
    {
        // Copies the entry itself, so a record stays readable after the command has replaced the
        // entry in the batch; null becomes an empty optional.
        return pEntry == nullptr ? std::nullopt : std::optional<CDirCopy>(*pEntry);
    }
    bool Answer(CCall call, CSetupResult& result)
    {
        m_lstCalls.push_back(std::move(call));
        // A refused run is still recorded, but result keeps what the caller had in it.
        if (m_bOk)
            result = m_result;
        return m_bOk;
    }
};
