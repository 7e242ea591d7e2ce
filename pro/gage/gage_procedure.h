// The two screens of the gage study, as the module's procedure loop runs them, and the
// printed header of its report.
#pragma once

namespace process {

// The study's specification: 0 when the analysis is ready, 1 back to the start screen.
int rr_specs();

// The results menu of the analysed study: 1 when the user leaves it with Esc.
int rr_results();

// Nothing unless the output device is DISK or PRINTER and the report style is not BRIEF.
void print_gage_header();

}  // namespace process
