#include "browser/FileRowData.h"

#include "browser/CShellPidl.h"

uint64_t FileRowData::GetSizeKB() const
{
    // A whole kilobyte more than the size: 0 bytes shows 1KB, 1024 bytes 2KB, as the list has
    // always counted. 64-bit, so files of 4 GiB and more count right.
    if (m_nKind != EFileRowKind::FOUND_FILE)
        return 0;
    return m_qwSize / 1024 + 1; // (size + 1024) / 1024 without an overflow
}

const std::string& FileRowData::GetTypeName() const
{
    static const std::string s_strNone;
    return m_pTypeName != nullptr ? *m_pTypeName : s_strNone;
}

std::string_view FileRowData::GetName() const
{
    if (!m_strName.empty() || relativeId.IsNull())
        return m_strName;
    return CShellPidl::ItemPayload(relativeId.Get());
}
