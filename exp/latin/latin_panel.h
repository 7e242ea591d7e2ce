// "Design & Analysis of Latin Square Designs": the specification panel of the Latin-square
// family (generate a design from the stored squares, or name the variables of an
// experiment in the open data file, which the data check then reads).
#pragma once

#include <cstdint>

namespace design {

// 0 to go on to the design summary, 1 back to the design start panel (Esc).
int latin_spec_panel();

// The pop-up with the number of valid designs of the current order and design.
void count_valid_latin_designs();

// The square-selection window at the row: k squares chosen among the stored squares of the
// order (marks: one byte per square, positive = selected). 0 with them in chosen_squares in
// ascending order, 1 Esc.
int select_latin_squares(int row, const char* title, int title_length, int k, int8_t* marks);

// Stored square s of the current order, its cells three characters wide from (row, column).
void draw_stored_square(int row, int column, int square);

}  // namespace design
