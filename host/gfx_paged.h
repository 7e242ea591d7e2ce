// What the devices that write a document of pages have in common (PostScript, HP-GL/2,
// CGM): a page starts at a clear or at the first primitive, a clear ends a page that has
// anything on it (so a picture begun with a clear gives no empty page before it), and the
// pages are kept until the workstation closes, when the document is written whole.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "host/dos_error.h"
#include "host/gfx_workstation.h"

namespace host {

// A number as the page descriptions write it: at most 4 significant digits.
inline std::string format_number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return buffer;
}

// The kit's result of writing a document file whole (write_whole_file's result): 0, a full
// disk, or a file that cannot be written.
inline int16_t output_file_result(int rc) {
    if (rc == 0) return 0;
    return rc == -kDosDiskFull ? kCgiDiskFull : kCgiInternalError;
}

inline bool same_box(const CgiBox& a, const CgiBox& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

class PagedOutput : public GfxOutput {
public:
    void clear(const Workstation& ws) override {
        if (marked_) close_page();
        open_page(ws);
    }

protected:
    // Every primitive first: a page is open and has something on it.
    void draw_begin(const Workstation& ws) {
        if (!open_) open_page(ws);
        marked_ = true;
    }
    // At finish: the last page, when it has anything on it, joins the others.
    void close_last_page() {
        if (marked_) close_page();
        open_ = false;
    }
    int page_count() const { return page_count_; }

    // Appends the start of a page (numbered from 1) to page_, its background in the
    // workstation's background colour; true when that painted anything.
    virtual bool page_start(const Workstation& ws, int number) = 0;
    // Appends the end of the page to page_.
    virtual void page_end() = 0;

    std::string page_;   // the page being drawn
    std::string pages_;  // the pages done

private:
    void open_page(const Workstation& ws) {
        page_.clear();
        open_ = true;
        marked_ = page_start(ws, page_count_ + 1);
    }
    void close_page() {
        page_end();
        pages_ += page_;
        page_.clear();
        ++page_count_;
        open_ = marked_ = false;
    }

    bool open_ = false, marked_ = false;
    int page_count_ = 0;
};

}  // namespace host
