// Fuzz target of the hive text reader: any input either fails with a reason and an empty tree, or
// reads into a tree whose text reads back to the same tree (the same text when written again).
#include "platform/CRegTree.h"
#include "platform/RegText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
const std::string ROOT = "HKEY_CURRENT_USER";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
    CRegTree tree;
    std::string strError;
    if (!ParseRegText(text, ROOT, tree, strError)) {
        if (strError.empty())
            std::abort();
        return 0;
    }
    const std::string strWritten = FormatRegText(tree, ROOT);
    CRegTree again;
    if (!ParseRegText(strWritten, ROOT, again, strError))
        std::abort();
    if (FormatRegText(again, ROOT) != strWritten)
        std::abort();
    return 0;
}
