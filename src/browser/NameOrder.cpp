/*
 * Orders names without regard to ASCII case, yet gives 0 only for identical bytes, and joins a
 * folder path with a name.
 */
#include "browser/NameOrder.h"

#include "platform/AsciiText.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned char Upper(unsigned char ch) { return static_cast<unsigned char>(UpperAscii(static_cast<char>(ch))); }

} // namespace

int CompareNames(std::string_view a, std::string_view b)
{
    const size_t nCommon = std::min(a.size(), b.size());
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
    const auto* pb = reinterpret_cast<const unsigned char*>(b.data());
    for (size_t i = 0; i < nCommon; ++i) {
        const unsigned char ua = Upper(pa[i]), ub = Upper(pb[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    // Length decides before case does: "ab" comes before "ABC".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Only names that differ at most in case get here: "abc" against "ABC" gives 1 (0x61 over
    // 0x41). Empty names skip memcmp, as their pointers may be null.
    const int nRaw = nCommon == 0 ? 0 : std::memcmp(pa, pb, nCommon);
    return nRaw < 0 ? -1 : (nRaw > 0 ? 1 : 0);
}

std::string JoinPath(std::string_view strFolder, std::string_view strName)
{
    std::string strPath(strFolder);
    if (strPath.empty() || strPath.back() != '/')
        strPath.push_back('/');
    strPath.append(strName);
    return strPath;
}
