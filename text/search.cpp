/*
 * Walks a GBK text one character at a time with charlength, so matches are tried only at character
 * starts. findtext compares the needle at each start, and findlastbyte keeps the last start that
 * holds the byte.
 */
#include "text/search.h"

namespace vantrel {

std::size_t charlength(std::string_view text, std::size_t position) {
    // A lead byte that is the text's last byte counts as one byte.
    const bool pair =
        leadbyte(static_cast<unsigned char>(text[position])) && position + 1 < text.size();
    return pair ? 2 : 1;
}

std::size_t findtext(std::string_view haystack, std::string_view needle) {
    for (std::size_t at = 0; at + needle.size() <= haystack.size();
         at += at < haystack.size() ? charlength(haystack, at) : 1) {
        if (haystack.compare(at, needle.size(), needle) == 0) {
            return at;
        }
    }
    return notfound;
}

std::size_t findlastbyte(std::string_view haystack, char byte) {
    std::size_t found = notfound;
    for (std::size_t at = 0; at < haystack.size(); at += charlength(haystack, at)) {
        if (haystack[at] == byte) {
            found = at;
        }
    }
    return found;
}

} // namespace vantrel
