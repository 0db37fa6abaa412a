/*
 * Reads window definitions: finding a control by name, a control's place and font in or out of
 * full screen, and the Tab order of controls that take the focus.
 */
#include "ui/definition.h"

namespace vantrel::ui {

const Control* findcontrol(const Window& window, std::string_view name) {
    for (const Control& control : window.controls) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

Place placeof(const Window& window, const Control& control, bool fullscreen) {
    if (fullscreen) {
        for (const Placement& placement : window.fullscreen) {
            // The first placement with the control's name wins; its font keeps the control's face
            // and boldness, and a placement's pixels of 0 keep the control's own height.
            if (placement.name == control.name) {
                return {placement.x,
                        placement.y,
                        placement.width,
                        placement.height,
                        {control.font.face,
                         placement.pixels ? placement.pixels : control.font.pixels,
                         control.font.bold}};
            }
        }
    }
    return {control.x, control.y, control.width, control.height, control.font};
}

std::vector<const Control*> taborder(const Window& window) {
    std::vector<const Control*> order;
    // Walks back from the last listed control, so in the game window "tiaoguobtn" comes before
    // "zhengquebtn".
    for (auto control = window.controls.rbegin(); control != window.controls.rend(); ++control) {
        if (control->tabstop) {
            order.push_back(&*control);
        }
    }
    return order;
}

} // namespace vantrel::ui
