// The screen as the lower layers' user port.
#include "modlib/ui/session/screen_port.h"

#include "modlib/core/session/user_port.h"
#include "modlib/ui/screen/file_refusal.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/session/output_choice.h"
#include "modlib/ui/session/session.h"

namespace modlib {
namespace {

class ScreenPort final : public UserPort {
public:
    int poll_break_key() override { return modlib::poll_break_key(); }
    void beep_times(int times) override { modlib::beep_times(times); }
    void show_notice(Notice notice) override { modlib::show_notice(notice); }
    void show_message_wait(const char* text, int length) override {
        show_message_wait_key(length, text);
    }
    int ask_yes_no_text(const char* text, int length) override {
        return modlib::ask_yes_no_text(length, text);
    }
    int handle_output_failure(int& unit) override { return modlib::handle_output_failure(unit); }
    void close_progress_bar() override { finish_progress_bar(); }
    void advance_progress_bar(int32_t count) override { modlib::advance_progress_bar(count); }
    void show_file_refusal(const FileRefusal& refusal) override {
        modlib::show_file_refusal(refusal);
    }
    void show_system_error(int number) override { modlib::show_system_error(number); }
};

}  // namespace

void install_screen_port() {
    static ScreenPort port;
    set_user_port(&port);
}

}  // namespace modlib
