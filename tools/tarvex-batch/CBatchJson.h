#pragma once
// A batch as JSON and back, for tarvex-batch. Every byte survives: a string that is not valid UTF-8
// is written as {"hex": "..."}, and JSON printed by ToText builds the same file byte for byte.
#include "model/CBatch.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CBatchJson {
public:
    // {"header": [w1, w2], "entries": [{"source", "destination", "flags", "flagNames", "kind", "id",
    // "process", "folderTypes"}, ...]}; flagNames is for people and is ignored when building.
    static nlohmann::ordered_json ToJson(const CBatch& batch);
    // ToJson as text, indented by two spaces, ending in a newline.
    static std::string ToText(const CBatch& batch);

    // Replaces the batch's contents and header words with a JSON document. Every field is required
    // except flagNames; unknown fields, wrong types, values out of range and bad hex are refused.
    // On failure `strError` is one line starting with the field's path ("entries[3].flags: ...")
    // and the batch is left as after New. The batch is marked modified on success.
    static bool FromJson(const nlohmann::ordered_json& doc, CBatch& batch, std::string& strError);
    // Parses JSON text (a field named twice in one object is refused), then FromJson.
    static bool FromText(std::string_view strText, CBatch& batch, std::string& strError);

    // Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
    static bool IsValidUtf8(std::string_view str);
    // The names of the set bits, lowest first; a bit without a name shows as "0x00080000".
    static std::vector<std::string> FlagNames(uint32_t dwFlags);
};
