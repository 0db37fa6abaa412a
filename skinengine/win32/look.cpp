/*
 * Turns a skin into a Look: each colour is read from the skin by its key and packed into a
 * COLORREF, two more shades are made from light and shadow, and one solid brush of the face colour
 * is created. The destructor deletes that brush, and copying is deleted, so each brush has exactly
 * one owner.
 */
#include "skinengine/win32/look.h"

namespace vantrel::skinengine {

namespace {

COLORREF colourref(const Skin& skin, std::string_view key) {
    const ui::Rgb rgb = skin.colour(key);
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// The colour with each channel cut to 100/`factor` of itself: the same colour, darker.
COLORREF darker(COLORREF colour, int factor) {
    // Integer division truncates: a channel of 200 with factor 106 gives 20000/106 = 188, with
    // factor 160 gives 125.
    auto cut = [factor](int channel) { return channel * 100 / factor; };
    return RGB(cut(GetRValue(colour)), cut(GetGValue(colour)), cut(GetBValue(colour)));
}

} // namespace

// Members are set in the struct's declaration order. That order puts light and shadow before
// midlight and darkshadow, and face before facebrush, so each derived member reads a value that is
// already set.
Look::Look(const Skin& skin)
    : radius(skin.radius), face(colourref(skin, "face")), text(colourref(skin, "text")),
      light(colourref(skin, "light")), shadow(colourref(skin, "shadow")),
      midlight(darker(light, 106)), darkshadow(darker(shadow, 160)),
      button(colourref(skin, "button")), buttonend(colourref(skin, "buttonend")),
      buttontext(colourref(skin, "buttontext")), buttonborder(colourref(skin, "buttonborder")),
      hover(colourref(skin, "hover")), hoverend(colourref(skin, "hoverend")),
      pressed(colourref(skin, "pressed")), pressedend(colourref(skin, "pressedend")),
      editborder(colourref(skin, "editborder")), focus(colourref(skin, "focus")),
      highlight(colourref(skin, "highlight")), highlighttext(colourref(skin, "highlighttext")),
      header(colourref(skin, "header")), headerend(colourref(skin, "headerend")),
      headertext(colourref(skin, "headertext")), grid(colourref(skin, "grid")),
      groupborder(colourref(skin, "groupborder")), grouptext(colourref(skin, "grouptext")),
      scroll(colourref(skin, "scroll")), scrollhandle(colourref(skin, "scrollhandle")),
      facebrush(CreateSolidBrush(face)) {}

Look::~Look() {
    DeleteObject(facebrush);
}

} // namespace vantrel::skinengine
