// The screen's versions of services that the lower layers and the session reach through
// hooks, in the forms those hooks take. install_screen_services puts them in place.
#pragma once

namespace modlib {

// The text on the message line and the "press any key" wait.
void show_message_wait_text(const char* text);
// The whole screen onto the window stack and back.
void save_whole_screen();
void restore_whole_screen();
// A filled window with one text in it (colour index for the text), back to normal colour.
void show_window_with_text(int row, int column, int width, int height, int colour, int frame,
                           int text_row, int text_column, const char* text);
// " Enter path to CGI.CFG: " with a 40-character field: 0 and the trimmed text with a NUL,
// -1 for Esc or an empty answer.
int ask_cgi_path_box(char* text41);
// 1 while keys come from a macro or the command file.
int keys_playing_back_now();
// The hardware cursor at a 1-based row and column.
void set_cursor_at(int row, int column);

// The system-error box: " QRX: system error no " and the number, a beep, "press any key"
// and one key, then the normal colour.
void show_system_error_screen(int number);
// The whole screen blank in attribute 07, the cursor at row 1, column 1.
void clear_whole_screen();
// " INTERRUPT the program and return to QRX main menu? (Y/N)": 1 for yes.
int ask_interrupt_question_line();

// The output device's file-name entry through the output-file dialog (job header after it).
int enter_device_output_file(char* name40, char* job_header79, const char* prompt,
                             int prompt_length);
// The job header box, titled for the job header: 0 go on, 1 back to the file name.
int ask_session_job_header();
// The viewer of a file with the screen saved around it.
int view_file_saving_screen(const char* name41);

// The results sheet's one-line editor: the entry-field editor over `capacity` characters;
// 13 Enter, 27 Esc (text then unchanged).
int edit_sheet_text(int row, int column, char* text, int capacity);
// A value label typed into a number field: 1 found (its value in `value`), 0 not known.
int lookup_label_for_field(int variable, const char label[8], float& value);

}  // namespace modlib
