// The printed header of the capability analysis: the data-file line, the title, the
// variable with its missing-data code, the case selection and the sample's summary.
#pragma once

namespace process {

// Nothing unless the output device is DISK or PRINTER and the report style is not BRIEF.
void print_capability_header();

}  // namespace process
