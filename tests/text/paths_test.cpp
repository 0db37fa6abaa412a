#include "text/paths.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// "中文\猜" in GBK, and a character whose second byte is the backslash's byte.
const Text chinese = "\xD6\xD0\xCE\xC4\\\xB2\xC2";
const Text secondbyte = "\x81\x5C";

TEST(NativePath, FoldersAndCharactersBecomeThePlatformsOwn) {
#ifdef _WIN32
    EXPECT_EQ(nativepath(chinese).native(), L"\u4E2D\u6587\\\u731C");
    EXPECT_EQ(nativepath("a\\" + secondbyte).native(), L"a\\\u4E57");
#else
    EXPECT_EQ(nativepath(chinese).native(), "中文/猜");
    // The byte of a backslash inside a character is no folder.
    EXPECT_EQ(nativepath("a\\" + secondbyte).native(), "a/\u4E57");
#endif
    // And back, for a name without folders.
    EXPECT_EQ(programpath(nativepath("\xD6\xD0\xCE\xC4")), "\xD6\xD0\xCE\xC4");
    // A message shows the folders as the platform writes them, the character kept whole.
#ifdef _WIN32
    EXPECT_EQ(shownpath(chinese), chinese);
#else
    EXPECT_EQ(shownpath("a\\" + secondbyte), "a/" + secondbyte);
#endif
}

#ifdef _WIN32
// Linux paths are bytes: any text names a file there.
TEST(NativePath, BytesThatAreNotGbkNameNoFile) {
    EXPECT_TRUE(nativepath("a\x81 .txt").empty());
    EXPECT_TRUE(nativepath("a\x81").empty());
    // A name GBK cannot write has no program path.
    EXPECT_EQ(programpath(std::filesystem::path(L"\u0E01.txt")), "");
}
#endif

TEST(NativePath, Utf8RoundTrips) {
    const std::string utf8 = "词库/caici.mdb";
    EXPECT_EQ(pathtoutf8(utf8topath(utf8)), utf8);
    EXPECT_EQ(utf8topath(utf8).filename(), utf8topath("caici.mdb"));
}

} // namespace
} // namespace vantrel
