#pragma once
// Where the copies of the folder in hand go, as the processing walk keeps it: what the work ahead
// asks before it hands anything out or adopts a folder worked ahead. Runs on the committer.
#include <cstdint>
#include <string>

// How the destination folder in hand came to be.
enum class EDestMade : uint8_t {
    TOP,     // the planned folder's own destination, or no structure kept
    FOUND,   // a sub folder's destination that was there
    MADE,    // made by the walk: it held nothing, and only the files of the one source folder go there
};

class IAheadDestination {
public:
    virtual ~IAheadDestination() = default;
    // The open destination folder of the folder in hand, or -1.
    virtual int GetFolder() const = 0;
    // Its path, ending with "/".
    virtual const std::string& GetPath() const = 0;
    // Below a destination link that is not followed: nothing goes there.
    virtual bool IsRefused() const = 0;
    virtual EDestMade GetMade() const = 0;
};
