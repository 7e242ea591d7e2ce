// The frame that every chart report shares (the data-file line, the variable list with its
// missing-data codes, the case selection) and the writers of its lines: texts, numbers and
// squeezed variable names at their columns of the output line, and the list of sample codes
// with their value labels, wrapped at the line width.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace qua::report {

// False, with nothing printed, while the output device is OFF or the style is BRIEF.
bool report_wanted();

// The new page with the data file, "VARIABLE LIST and missing data values:", the listed
// variables (1-based numbers), the case selection and a blank line.
void begin_report(const std::vector<int16_t>& variables);

void text(int column, const char* t);
// A real in `width` characters with as many decimals as fit (a missing value: blanks).
void real(int column, double value, int width);
void whole(int column, int32_t value, int width);
// The variable's 8-character name with its blanks removed.
void name(int column, int variable);
void emit();
void blank_line();

// The MEDIUM and LONG styles only: "Codes: " at `label_column`, then every code of the
// sample-code table in 14 columns (the code in 4, "=" and its value label of the labelling
// variable when it has one); an entry that would pass the line width goes to `wrap_column`
// of the next line.
void code_list(int label_column, int first_column, int wrap_column, int labelling_variable);

// The average sample size's lines: unequal sizes "Average number of cases per sample: "
// with the average, equal sizes "Number of cases per sample: " with the size.
void cases_per_sample();

// NINT: halves away from zero.
int32_t nearest(double x);

}  // namespace qua::report
