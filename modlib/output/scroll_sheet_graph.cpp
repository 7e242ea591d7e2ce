// The G command of the sheet.
#include "modlib/output/scroll_sheet_parts.h"

namespace modlib {

int sheet_graph_command(SheetView&) { return 0; }

}  // namespace modlib
