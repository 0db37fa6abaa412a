/*
 * Maps each picture a definition can name to the asset bytes built into the program;
 * ui::Picture::none, a control without a picture, gets an empty span.
 */
#include "kit/picturebytes.h"

#include "assets/assets.h"

namespace vantrel {

std::span<const unsigned char> picturebytes(ui::Picture picture) {
    switch (picture) {
    case ui::Picture::banner:
        return assets::banner();
    case ui::Picture::titleart:
        return assets::titleart();
    case ui::Picture::house:
        return assets::house();
    case ui::Picture::photo:
        return assets::photo();
    case ui::Picture::none:
        break;
    }
    return {};
}

} // namespace vantrel
