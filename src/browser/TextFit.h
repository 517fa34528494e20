#pragma once
// Shortening a text to a column width with a trailing "...": the rule of the list rows, without any
// drawing layer. The caller measures; this decides how many characters stay.
#include <cstddef>
#include <functional>
#include <string_view>

struct CTextFit {
    size_t nKeep = 0;        // characters of the text that are shown
    bool bShortened = false; // true: "..." follows the kept characters
};

// `nLength` characters, `prefixWidth(n)` the width of the first n of them (n from 1 to nLength),
// `nEllipsisWidth` the width of "...". An empty text, or one whose width plus `nMargin` is not
// more than `nAvailable`, stays whole. Otherwise the most characters n (1 <= n < nLength) whose
// width plus the margin plus the width of "..." is not more than `nAvailable` are kept; when no n
// fits, the first character is kept. The widths must not shrink as n grows (text widths don't),
// which lets the search measure about log2(nLength) prefixes instead of every one.
CTextFit FitTextLength(size_t nLength, int nAvailable, int nMargin, int nEllipsisWidth,
                       const std::function<int(size_t)>& prefixWidth);

// Where a label that does not fit one line breaks, at or before `nFirst` (the characters that fit):
// at the last blank among them (the blank starts no line), else after the last hyphen,
// underscore, full stop or comma among them; `nFirst` itself when there is no such boundary (a
// word longer than the line breaks in the middle). The result is never 0.
size_t LastWordBreak(std::wstring_view strText, size_t nFirst);
