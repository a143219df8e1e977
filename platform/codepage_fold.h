#pragma once
// Letters that Windows-1252 lacks, folded to the nearest letter it has: the
// base letter of an accented one (ř -> r, č -> c, ł -> l), or the letter with
// the mark the code page does have (ő -> ö, ế -> ê). Names from online sources
// and import files keep their reading instead of turning into "?".

// The Windows-1252 byte for a letter outside the code page, or -1 when there is none.
int FoldToCp1252(char32_t codePoint);

// True for a combining mark (U+0300-U+036F), which follows the letter it marks.
bool IsCombiningMark(char32_t codePoint);

// The Windows-1252 byte of `base` carrying the combining mark, or -1 when the
// code page has no such letter.
int ComposeCp1252(unsigned char base, char32_t mark);
