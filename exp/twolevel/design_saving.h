// Designs and surface data saved as new data files: the design of any family in the run
// order of its design sheet (one variable per factor, a block variable where the design has
// blocks, the blank columns asked for), the replications of a Latin square, and the grid of
// fitted responses of a response-surface model for every pair of factors.
#pragma once

#include <cstdint>

namespace design {

// Every argument by reference. letters: nonzero names the factors by letters; extra: the
// blank columns; the next two words are not read; family 1 two-level, 2 response surface,
// 3 Latin square, 4 orthogonal array. 0 saved, 1 cancelled or failed.
int save_design_file(int16_t& letters, int16_t& extra, int16_t& unused1, int16_t& unused2,
                     int16_t& family);

// The note shown before a design is saved: a filled window over columns 2 to 79 from
// window_row, `height` rows high, with its two lines from text_row.
void show_saving_note(int window_row, int height, int text_row);

// The replications of a Latin square (1 to 99): 0 stored, 1 Esc.
int ask_latin_replications(int16_t& replications);

// What the response-surface summary passes (the contour plot's arguments): analysis 2 the
// complete fit, 1 the cube portion only; intercept the fitted constant; interactions_built
// nonzero when the fit had interaction columns; interactions_wanted 2 with, 1 without the
// interaction term. The action and the scratch word are not read; the two factor words hold
// k + 1 on return.
struct SurfaceRequest {
    int16_t* action;
    int16_t* first_factor;
    int16_t* second_factor;
    int16_t* analysis;
    double* intercept;
    uint8_t* interactions_built;
    int16_t* interactions_wanted;
    int16_t* scratch;
};
void save_surface_data(const SurfaceRequest& request);

}  // namespace design
