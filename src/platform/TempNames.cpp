/*
 * Builds and recognises temporary names from a fixed prefix, a token fixed for the life of the
 * process and a random tail. AppendTempName and IsTempNameOf rely on the same lengths and
 * characters, so they must change together.
 */
#include "platform/TempNames.h"

#include <cstdint>
#include <sys/random.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char CHARS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr char PREFIX[] = ".tvx";
constexpr size_t PREFIX_LENGTH = 4;
constexpr size_t RANDOM_LENGTH = 6;

uint64_t NextRandom()
{
    thread_local uint64_t t_qwState = 0;
    // Zero marks a state not yet seeded. The generator would also stay at zero forever, so the
    // seed gets its lowest bit set. Being per thread, the state needs no lock.
    if (t_qwState == 0) {
        // If the kernel has no random bytes ready, the process id and the address of this thread's
        // state make up the seed.
        if (getrandom(&t_qwState, sizeof t_qwState, GRND_NONBLOCK) != sizeof t_qwState)
            t_qwState = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                        reinterpret_cast<uintptr_t>(&t_qwState);
        t_qwState |= 1;
    }
    // xorshift64*
    t_qwState ^= t_qwState >> 12;
    t_qwState ^= t_qwState << 25;
    t_qwState ^= t_qwState >> 27;
    return t_qwState * 0x2545F4914F6CDD1Dull;
}

void AppendRandom(std::string& strName, size_t nLength)
{
    // One draw is enough for 6 characters: 36^6 is about 2^31, far below 2^64.
    uint64_t qwBits = NextRandom();
    for (size_t i = 0; i < nLength; ++i) {
        strName.push_back(CHARS[qwBits % 36]);
        qwBits /= 36;
    }
}

bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

} // namespace

const std::string& GetTempToken()
{
    // Drawn from the kernel's random source: a token is never made up from a name found on disk.
    static const std::string s_strToken = [] {
        std::string strToken;
        uint64_t qwBits = 0;
        if (getrandom(&qwBits, sizeof qwBits, 0) != sizeof qwBits)
            qwBits = NextRandom();
        for (size_t i = 0; i < TEMP_TOKEN_LENGTH; ++i) {
            strToken.push_back(CHARS[qwBits % 36]);
            qwBits /= 36;
        }
        return strToken;
    }();
    return s_strToken;
}

void AppendTempName(std::string& strName)
{
    strName.append(PREFIX, PREFIX_LENGTH);
    strName.append(GetTempToken());
    AppendRandom(strName, RANDOM_LENGTH);
}

bool IsTempNameOf(std::string_view strName, std::string_view strToken, bool bFolder)
{
    // 4 + 6 + 6 = 16 characters, or 18 with the ".d" of a folder. Testing the size first keeps the
    // later positions within the name.
    const size_t nLength = PREFIX_LENGTH + TEMP_TOKEN_LENGTH + RANDOM_LENGTH;
    if (strToken.size() != TEMP_TOKEN_LENGTH || strName.size() != nLength + (bFolder ? 2 : 0) ||
        strName.compare(0, PREFIX_LENGTH, PREFIX) != 0 || strName.compare(PREFIX_LENGTH, TEMP_TOKEN_LENGTH, strToken) != 0)
        return false;
    if (bFolder && strName.compare(nLength, 2, ".d") != 0)
        return false;
    for (size_t i = PREFIX_LENGTH + TEMP_TOKEN_LENGTH; i < nLength; ++i) {
        if (!IsNameChar(strName[i]))
            return false;
    }
    return true;
}

} // namespace platform
