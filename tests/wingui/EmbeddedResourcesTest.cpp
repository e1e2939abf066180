// What glutwacht.exe carries: the two faces, the logo, the placeholder and the manual.
#include <gtest/gtest.h>

#include "wingui/EmbeddedResources.h"
#include "wingui/Picture.h"
#include "wingui/Windows.h"

namespace glutwacht {
namespace {

TEST(embedded_resources, pictures_decode_at_their_design_size) {
  const win::Picture logo = win::decodePicture(win::logoBytes());
  EXPECT_EQ(logo.width, 278);
  EXPECT_EQ(logo.height, 75);
  const win::Picture placeholder = win::decodePicture(win::placeholderBytes());
  EXPECT_EQ(placeholder.width, 130);
  EXPECT_EQ(placeholder.height, 130);
}

TEST(embedded_resources, the_manual_is_the_pdf_the_native_build_set) {
  const std::string manual = win::embeddedManual();
  ASSERT_FALSE(manual.empty()) << "built without GLUTWACHT_MANUAL_PDF";
  EXPECT_TRUE(manual.starts_with("%PDF-1.4")) << manual.substr(0, 8);
  EXPECT_NE(manual.find("%%EOF"), std::string::npos);
}

TEST(embedded_resources, both_faces_are_truetype_fonts) {
  for (const wchar_t* name : {L"DISPLAYFONT", L"FOOTERFONT"}) {
    const std::string_view font = win::resourceBytes(name, MAKEINTRESOURCEW(10));
    ASSERT_GT(font.size(), 4u);
    // The sfnt version of a TrueType font with glyph outlines.
    EXPECT_EQ(font.substr(0, 4), std::string_view("\0\1\0\0", 4));
  }
}

TEST(embedded_resources, a_picture_that_does_not_decode_is_empty) {
  EXPECT_TRUE(win::decodePicture("not a picture").empty());
  EXPECT_TRUE(win::decodePicture(win::logoBytes().substr(0, 100)).empty());
}

TEST(embedded_resources, a_font_handle_reads_as_a_signed_32_bit_number) {
  EXPECT_EQ(win::handleAsSigned32(nullptr), 0);
  EXPECT_EQ(win::handleAsSigned32(reinterpret_cast<void*>(std::intptr_t{7})), 7);
  EXPECT_EQ(win::handleAsSigned32(reinterpret_cast<void*>(std::intptr_t{-2})), -2);
  if constexpr (sizeof(void*) == 8) {
    // A handle beyond 32 bits, as Wine gives a 64-bit program, is a handle all the same.
    EXPECT_EQ(win::handleAsSigned32(
                  reinterpret_cast<void*>(static_cast<std::intptr_t>(0x7F0012345678LL))),
              1);
  }
}

}  // namespace
}  // namespace glutwacht
