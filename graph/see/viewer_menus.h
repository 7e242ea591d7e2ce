// The viewer's menus in graphics mode: the menu bar with its Print, File, Labels and Marks
// menus, the cursor hint bar, the "Delete mark no." box and the exit question, their
// colours and key hooks, and the results of the bar.
#pragma once

#include "graph/see/graph_menu.h"

namespace graph_see {

// Results of the menu bar (its own fields, then those of its menus numbered on).
enum BarResult : int {
    kBarPrint = 0, kBarFile = 1, kBarGeneral = 2, kBarData = 3, kBarLabels = 4, kBarMarks = 5,
    kBarHelp = 6, kBarEsc = 7,
    kPrintPrinter = 8, kPrintPlotter = 9, kPrintMetafile = 10, kPrintOptions = 11,
    kFileOperation = 12, kFileName = 13, kFileReview = 14,
    kLabelsLabel = 15, kLabelsText = 16, kLabelsEdit = 17,
    kMarksEnter = 18, kMarksCancel = 19,
};

struct ViewerMenus {
    GraphMenu bar, hint, print, file, labels, marks, delete_box;
    int16_t operation = 0;   // File: 0 Save, 1 Load, 2 Merge
    int16_t hint_x = 0, hint_y = 0;
    char delete_number[4] = {};
};
ViewerMenus& viewer_menus();

// Opens the menus on the display (once, until they are closed) in the colours of the
// context: the two-colour scheme without a colour display, else the colour table's.
void open_viewer_menus();
void close_viewer_menus();
// The menu bar shown, run and hidden: its result.
int run_graph_menu();
// " Exit QRX:LOOMSCRIBE? (y/n)  <esc>-exit ": -1 to leave, 0 to stay.
int exit_question();

// After a hard copy on the device (graph_draw's number): where its output landed when that
// is a file, on a line at the top of the picture until the next key.
void show_output_note(int device);
void hide_output_note();

// The hint bar's X= and Y= at the device point (in page units), drawn when it is shown.
void update_hint(int x, int y);
// The hint bar at the bottom or at the top of the screen.
void hint_to_bottom();
void hint_to_top();

}  // namespace graph_see
