// The Hotelling procedure's records.
#include "qua/hotelling/hotelling_data.h"

#include <cstring>

namespace qua {

// Gives the procedure's two records as single shared objects, built on first call; the
// definition's text fields start filled with blanks, without a terminating zero.
HotellingDefinition::HotellingDefinition() {
    std::memset(matrix_name, ' ', sizeof matrix_name);
    std::memcpy(matrix_name, "noname", 6);
    std::memset(matrix_header, ' ', sizeof matrix_header);
}

HotellingDefinition& hotelling_definition() {
    static HotellingDefinition d;
    return d;
}

HotellingWorkArea& hotelling_work() {
    static HotellingWorkArea w{};
    return w;
}

}  // namespace qua
