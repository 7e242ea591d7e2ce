// The two screens of the capability analysis, as the module's procedure loop runs them.
#pragma once

namespace process {

// The variable and its data pass: 0 with a sample read, 1 back to the start screen.
int capability_variable_dialog();

// The results screen: 1 when the user leaves it with Esc.
int capability_results();

}  // namespace process
