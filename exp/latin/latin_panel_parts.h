// The parts of the Latin specification panel shared by its files: the state kept between
// keys, the menus of the two modes and the drawing of the panel.
#pragma once

#include <cstdint>

#include "exp/latin/latin_check.h"

namespace design {

enum LatinItem : uint8_t {
    kLatinMode = 1,
    kLatinDesign = 2,    // generate mode
    kLatinLevels = 3,
    kLatinSpecific = 4,
    kLatinVariables = 2, // analysis mode
};

constexpr int kLatinHintRow = 13;

struct LatinPanelState {
    bool check_done = false;
    bool report = false;
    LatinCheck check;
    uint8_t generate_item = kLatinMode;
    uint8_t analyse_item = kLatinMode;
    int32_t seed = 0;
};
LatinPanelState& latin_panel_state();

bool latin_analysing();
// 3 when the panel may proceed (generate mode, or a dependent and an independent variable),
// else 1.
int latin_prompt_state();

uint8_t& current_latin_item();
// The menu of the current mode, drawn (draw_only) or one step of it for a key.
int16_t latin_menu_step(uint8_t draw_only, uint8_t extended, uint16_t key);

// The row of item k of the current mode.
int latin_item_row(int item);

// The frame and title; then the values and the hint.
void draw_latin_frame();
void draw_latin_panel();
void show_latin_hint(const char* text);

}  // namespace design
