/*
 * Copies a name byte by byte into a string fit for one line, replacing only the control bytes with
 * escapes.
 */
#include "browser/ShownName.h"

std::string ShownName(std::string_view strName)
{
    std::string strShown;
    strShown.reserve(strName.size());
    for (const char ch : strName) {
        // Unsigned, so that bytes from 0x80 up, such as those of UTF-8 letters, pass the test
        // below unchanged.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte != 0x7F) {
            strShown.push_back(ch);
            continue;
        }
        switch (ch) {
        case '\n':
            strShown += "\\n";
            break;
        case '\r':
            strShown += "\\r";
            break;
        case '\t':
            strShown += "\\t";
            break;
        default: {
            static const char HEX[] = "0123456789abcdef";
            strShown += "\\x";
            // High half first: 0x1B gives 1 and 11, shown as "\x1b".
            strShown.push_back(HEX[byte >> 4]);
            strShown.push_back(HEX[byte & 0x0F]);
            break;
        }
        }
    }
    return strShown;
}
