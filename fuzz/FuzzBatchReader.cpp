// libFuzzer target for the batch-file reader (CBatch::LoadFromBytes) on any bytes. A read either
// fails cleanly (an error text, the batch as after New) or gives a batch that writes, reads back and
// goes through the JSON form of tarvex-batch without losing a byte. Large allocations are caught by
// libFuzzer's memory limit, memory errors by the sanitizers.
#include "CBatchJson.h"
#include "model/CBatch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

void Check(bool bHolds, const char* pszWhat)
{
    if (!bHolds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", pszWhat);
        std::abort();
    }
}

bool SameBatch(const CBatch& a, const CBatch& b)
{
    if (a.m_dwReserved1 != b.m_dwReserved1 || a.m_dwReserved2 != b.m_dwReserved2 ||
        a.GetEntryCount() != b.GetEntryCount())
        return false;
    for (int i = 0; i < a.GetEntryCount(); ++i) {
        if (!(a.GetEntry(i) == b.GetEntry(i)))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string_view bytes(reinterpret_cast<const char*>(pData), nSize);

    // Start from a batch with contents, so that a failed read must really clear it.
    CBatch batch;
    batch.m_dwReserved1 = 7;
    batch.AppendEntry(std::make_unique<CDirCopy>("/old", "/old", 0, 0, 0));
    std::string strError;
    if (!batch.LoadFromBytes(bytes, strError)) {
        Check(!strError.empty(), "a failed read gives a reason");
        Check(batch.GetEntryCount() == 0 && batch.m_dwReserved1 == 0 && batch.m_dwReserved2 == 0,
              "a failed read leaves the batch empty");
        Check(!batch.IsModified(), "a failed read leaves the batch unmodified");
        return 0;
    }
    Check(strError.empty(), "a good read gives no error");
    Check(!batch.IsModified(), "a good read leaves the batch unmodified");

    // What we write is the shortest form of what we read, and reads back the same.
    const std::string strSaved = batch.SaveToBytes();
    Check(nSize == 0 || strSaved.size() <= nSize, "the written file is no longer than the one read");
    CBatch reread;
    Check(reread.LoadFromBytes(strSaved, strError), "a written file reads back");
    Check(SameBatch(batch, reread), "a written file reads back unchanged");
    Check(reread.SaveToBytes() == strSaved, "writing is stable");

    // dump then build gives the same file.
    CBatch built;
    Check(CBatchJson::FromText(CBatchJson::ToText(batch), built, strError), "the dump builds");
    Check(built.SaveToBytes() == strSaved, "the dump builds the same bytes");
    return 0;
}
