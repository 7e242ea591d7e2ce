// qrg_lay: the layout editor, started by its parent with the address of its graph context.
#include "graph/lay/layout_program.h"
#include "graph/lay/layout_work.h"
#include "graph/program/program_context.h"

int main(int argc, char** argv) {
    modlib::GraphContext* parent = graph_program::parent_context(argc, argv);
    if (!parent) return 0;
    graph_lay::copy_in(*parent);
    graph_lay::run_layout_editor();
}
