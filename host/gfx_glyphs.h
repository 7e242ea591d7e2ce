// The characters of code page 437 that the vector devices' own fonts lack: the Greek letters
// and the mathematical signs (E0h to FEh: α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩ ≡ ± ≥ ≤ ÷ ≈ ° ∙ · √
// ⁿ ² ■). The plotter's stick font and the metafile's text draw them as strokes in their
// character cell; PostScript sets them from the standard Symbol font.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gfx_workstation.h"

namespace host {

// Whether the character has strokes of its own.
bool has_drawn_glyph(uint8_t code);

// The strokes of character `index` (from 0) of a text placed at `place`, in device units,
// turned as the text is; none for a character without strokes.
std::vector<std::vector<CgiPoint>> glyph_strokes(uint8_t code, const TextPlacement& place,
                                                 const TextMetrics& metrics, int quarter_turns,
                                                 int index);

// The character's code in the Symbol font, or 0 when that font has none.
uint8_t symbol_font_code(uint8_t code);

}  // namespace host
