#pragma once
// The two 16 by 16 row images of the entry list, drawn in code: image 0 two sheets of paper
// (copying entries), image 1 a black cross (delete entries).
class wxImageList;

// A new list holding the two images in that order; the caller owns it.
wxImageList* CreateEntryImageList();
