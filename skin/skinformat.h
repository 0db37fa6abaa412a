// The skin block format shared by the program and both engines (Qt and Win32): the four bytes
// ".SHE", a format version, the skin's number, then UTF-8 lines "key value": the skin's name,
// the corner radius of its buttons and group frames, and the colours of every face the engines
// draw. Both engines paint the same part with the same key, so a skin looks alike everywhere.
#pragma once

#include "ui/definition.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

inline constexpr unsigned char skinversion = 1;

struct Skin {
    int number = 0;
    std::string name;
    int radius = 0;
    std::map<std::string, ui::Rgb, std::less<>> colours;

    // A colour every valid skin has (see skincolours).
    ui::Rgb colour(std::string_view key) const { return colours.find(key)->second; }
};

// The colours a skin must give, each for one face the engines draw:
//   face, text            window faces, labels and the text on them
//   light, shadow         raised and sunken edges; light is also a disabled button's text
//   button, buttonend     a push button's gradient, top to bottom, with buttontext on it and
//                         buttonborder around it; hover/hoverend when the pointer is over it,
//                         pressed/pressedend while it is held; a focused button's border is
//                         grouptext, two pixels wide
//   editborder, focus     the frame of edit boxes, combo boxes and lists; focus when focused
//   highlight(text)       selected rows and items
//   header(end), headertext, grid   list headers and the lines between columns
//   groupborder, grouptext          group box frames and captions
//   scroll, scrollhandle  scroll bar tracks and thumbs
// Edit boxes, combo boxes and lists keep a white field with black text.
const std::vector<std::string_view>& skincolours();

// The number a skin block carries, or 0 when the block is not a skin.
int skinnumber(std::span<const unsigned char> block);

// The skin a block describes; nothing for a block that is damaged, of another version or
// missing a colour.
std::optional<Skin> parseskin(std::span<const unsigned char> block);

// What an engine's SkinH_AttachRes reads from its caller's block: nothing for a null block, a
// size that is not positive or is beyond any skin, or a block that is no skin.
std::optional<Skin> readskin(const void* block, int size);

std::vector<unsigned char> describeskin(const Skin& skin);

} // namespace vantrel
