// The metafile a hard copy goes to: never one that exists already. A name that exists
// gives way to the next free "metaNNNN.cgm", as the modules' route numbers them, and the
// parent's METAOUTPUT= string is told the name used.
#pragma once

namespace graph_see {

// False when every such name is taken (nothing is to be written then).
bool choose_metafile_name();
// Before a hard copy on `device`: the metafile's name chosen; when none is free the program
// ends with the kit's error for a file that cannot be written.
void name_the_metafile(int device);

}  // namespace graph_see
