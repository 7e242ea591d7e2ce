// qrg_see: the graph viewer and printer. One argument, the parent's graph context "%x:%x".
#include "graph/see/viewer.h"

int main(int argc, char** argv) { return graph_see::viewer_main(argc, argv); }
