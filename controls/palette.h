#pragma once
// The process-wide palette of 58 colours that every owner-drawn control reads.
// Entry numbers are fixed; the colour scheme writes a few of them at start-up.
#include <QColor>

constexpr int kPaletteSize = 58;

// Colour of an entry; white for an entry outside 0..57. Entry 53 (background of
// the views) reads as entry 3 until it has been set once.
QColor GetColor(int entry);
// Stores a colour; entries outside 0..57 are ignored.
void SetColor(int entry, QColor colour);
// Puts every entry back to its initial value and entry 53 back to unset (tests, restarts).
void ResetPalette();

// Colour schemes of the setting "Farbe": 0 "Blau/Hellblau (Standard)", 1 "Blau/Weiss",
// 2 "Blau/Grau"; any other value acts as 0. Writes entries 0, 3, 4, 7, 18, 20, 21, 42, 43.
void ApplyColorScheme(int scheme);

// Frequently used entries, named for readability.
namespace pal {
enum : int {
    ViewPanel = 0, ViewText = 1, ViewBorder = 2, DialogBackground = 3, DialogPanel = 4,
    DialogText = 5, DialogBorder = 6, NavigationFill = 7, SheetBackground = 18, SheetTabText = 19,
    ButtonFace = 20, ButtonText = 21, ButtonBorderDisabled = 22, ButtonFaceDisabled = 23,
    ButtonTextDisabled = 24, ButtonBorder = 25, ButtonHover = 26, ButtonHoverText = 27,
    HeadingBackground = 39, HeadingText = 40, Headline = 41, ListColour = 42, ListText = 43,
    Link = 44, LinkHover = 45, HeadWnd = 50, ButtonFocus = 51, ListView = 52, ViewBackground = 53,
    TabOutline = 54, TabSeparator = 55, TabFill = 56, TabText = 57,
};
}
