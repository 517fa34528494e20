#pragma once
// Writing a whole buffer to a descriptor, the one loop every writer of the platform layer uses.
#include <cstddef>
#include <string_view>

namespace platform {

// Writes all `nLength` bytes, going on after short writes and EINTR. False with errno set at the
// failing write (the bytes before it are written).
bool WriteAll(int fd, const void* pData, size_t nLength);

inline bool WriteAll(int fd, std::string_view bytes) { return WriteAll(fd, bytes.data(), bytes.size()); }

} // namespace platform
