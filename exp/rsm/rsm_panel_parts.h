// The parts of the response-surface specification dialog shared by its files: the dialog's
// state, its two item sets, the counts of a requested design and the drawing of the screen.
#pragma once

#include <cstdint>

#include "exp/rsm/rsm_cases.h"

namespace design {

// The items by their slot in the menus (the design menu leaves empty rows between them).
enum RsmItem : uint8_t {
    kRsmItemMode = 1,
    kRsmItemFactors = 3,
    kRsmItemOrder = 5,
    kRsmItemRuns = 7,
    kRsmItemBlocks = 10,
    kRsmItemVariables = 2,
    kRsmItemBlocking = 3,
};

// The completion state of the request, which the hint names.
enum RsmRequestState : int {
    kRsmSelectVariables = 1,
    kRsmSelectBlocking = 2,
    kRsmComplete = 3,
};

struct RsmPanelState {
    int16_t cube_choice = 1;
    int16_t block_choice = 1;
    int16_t fraction = 1;
    bool blocking_unavailable = false;
    uint8_t design_item = kRsmItemMode;
    uint8_t analysis_item = kRsmItemMode;
    bool cases_read = false;  // the cases were read without error in this visit
    RsmReading reading;
};
RsmPanelState& rsm_panel_state();

bool rsm_analysing();
bool rsm_variables_chosen();
RsmRequestState rsm_request_state();

// The counts of the requested design (design mode) into the request, the number of blocks
// from the block choice.
void update_rsm_design_counts();

// The menu of the current mode, drawn, or one step of it for a key: kMenuHandled when the
// key chose an item (the current item then names it).
int16_t rsm_menu_step(uint8_t draw_only, uint8_t extended, uint16_t key);
uint8_t& rsm_current_item();

void draw_rsm_spec_panel(bool frame);
void show_rsm_spec_hint();
void show_rsm_spec_hint_text(const char* text);
// The box of design and centre points beside item n (the caller pops it).
void show_cube_star_panel();

// The squeezed name of variable v (blanks removed), or "NONE" for none.
int rsm_squeezed_name(int variable, char* text8);

}  // namespace design
