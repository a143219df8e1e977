/*
 * Keeps one palette of kPaletteSize colours, created on first use and filled from the constant
 * table, behind entry-checked getter and setter functions. Entry ViewBackground carries a set
 * flag: until SetColor writes it, GetColor returns the DialogBackground entry instead, so it
 * follows whatever a scheme puts there. ApplyColorScheme writes its fixed group of entries through
 * SetColor, and ResetPalette restores both the colours and the flag.
 */
#include "controls/palette.h"

#include <array>

namespace {

struct Rgb { int r, g, b; };

constexpr std::array<Rgb, kPaletteSize> kInitial = {{
    {211, 217, 230}, {0, 0, 0},       {128, 128, 128}, {190, 197, 209}, {230, 230, 230},  // 0-4
    {0, 0, 0},       {128, 128, 128}, {190, 197, 209}, {0, 0, 0},       {128, 128, 128},  // 5-9
    {190, 197, 209}, {230, 230, 230}, {250, 250, 250}, {210, 210, 210}, {0, 0, 0},        // 10-14
    {0, 0, 255},     {245, 245, 245}, {0, 0, 0},       {200, 215, 225}, {0, 0, 0},        // 15-19
    {250, 250, 250}, {0, 0, 0},       {200, 200, 200}, {240, 240, 240}, {160, 160, 160},  // 20-24
    {20, 40, 80},    {255, 170, 140}, {20, 40, 220},   {240, 240, 240}, {200, 200, 200},  // 25-29
    {0, 0, 0},       {200, 200, 200}, {8, 36, 107},    {181, 190, 214}, {128, 128, 128},  // 30-34
    {240, 240, 240}, {240, 240, 240}, {0, 0, 0},       {0, 0, 0},       {40, 77, 130},    // 35-39
    {255, 255, 255}, {128, 128, 128}, {40, 77, 130},   {255, 255, 255}, {20, 60, 255},    // 40-44
    {255, 0, 0},     {0, 0, 0},       {255, 255, 255}, {255, 170, 140}, {0, 0, 0},        // 45-49
    {153, 180, 209}, {183, 231, 250}, {190, 197, 209}, {0, 0, 0},       {0, 40, 120},     // 50-54
    {128, 128, 128}, {230, 230, 230}, {0, 0, 0},                                          // 55-57
}};

struct Palette {
    std::array<QColor, kPaletteSize> colours;
    // Whether ViewBackground has been written; while this is false, GetColor falls back to
    // DialogBackground.
    bool entry53Set = false;
    Palette() { Reset(); }
    void Reset() {
        for (int i = 0; i < kPaletteSize; ++i) colours[i] = QColor(kInitial[i].r, kInitial[i].g, kInitial[i].b);
        entry53Set = false;
    }
};

// A function-local static is built on first use, so the order of static initialisation across
// files does not matter.
Palette& ThePalette() {
    static Palette p;
    return p;
}

}  // namespace

QColor GetColor(int entry) {
    if (entry < 0 || entry >= kPaletteSize) return QColor(255, 255, 255);
    Palette& p = ThePalette();
    // Example: before any SetColor(53, …), GetColor(53) returns entry 3's current colour,
    // including a colour that ApplyColorScheme wrote there.
    if (entry == pal::ViewBackground && !p.entry53Set) return p.colours[pal::DialogBackground];
    return p.colours[entry];
}

void SetColor(int entry, QColor colour) {
    if (entry < 0 || entry >= kPaletteSize) return;
    Palette& p = ThePalette();
    p.colours[entry] = colour;
    // Any write to ViewBackground ends the fallback, even one with entry 3's colour. Only
    // ResetPalette brings the fallback back.
    if (entry == pal::ViewBackground) p.entry53Set = true;
}

void ResetPalette() { ThePalette().Reset(); }

void ApplyColorScheme(int scheme) {
    // Scheme numbers other than 1 and 2 become 0, so the three-element tables below are always
    // indexed in range.
    if (scheme != 1 && scheme != 2) scheme = 0;
    static const QColor background[3] = {{191, 214, 248}, {255, 255, 255}, {245, 245, 245}};
    static const QColor buttonFace[3] = {{255, 255, 255}, {245, 245, 245}, {255, 255, 255}};
    const QColor white(255, 255, 255);
    SetColor(pal::ViewPanel, white);
    SetColor(pal::DialogPanel, white);
    SetColor(pal::DialogBackground, background[scheme]);
    SetColor(pal::SheetBackground, background[scheme]);
    SetColor(pal::ButtonFace, buttonFace[scheme]);
    SetColor(pal::ButtonText, QColor(0, 0, 0));
    SetColor(pal::ListColour, QColor(170, 190, 220));
    SetColor(pal::ListText, QColor(0, 0, 0));
    SetColor(pal::NavigationFill, QColor(151, 174, 208));
}
