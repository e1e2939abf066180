// What glutwacht.exe carries: the two faces, the logo and the manual in each language, the
// placeholder.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/LanguageResources.h"
#include "wingui/EmbeddedResources.h"
#include "wingui/Picture.h"
#include "wingui/Windows.h"

namespace glutwacht {
namespace {

TEST(embedded_resources, pictures_decode_at_their_design_size) {
  for (const Language language : {Language::German, Language::English}) {
    const std::string_view name = languageResources(language).logo;
    const win::Picture logo = win::decodePicture(win::languageResourceBytes(name));
    EXPECT_EQ(logo.width, 278) << name;
    EXPECT_EQ(logo.height, 75) << name;
  }
  const win::Picture placeholder = win::decodePicture(win::placeholderBytes());
  EXPECT_EQ(placeholder.width, 130);
  EXPECT_EQ(placeholder.height, 130);
}

// Both manuals, German and English, as the native build set them; each its own.
TEST(embedded_resources, the_manuals_are_the_pdfs_the_native_build_set) {
  const std::string german(win::languageResourceBytes(languageResources(Language::German).manual));
  const std::string english(
      win::languageResourceBytes(languageResources(Language::English).manual));
  for (const std::string& manual : {german, english}) {
    ASSERT_FALSE(manual.empty()) << "built without GLUTWACHT_MANUAL_PDF and the PDF beside it";
    EXPECT_TRUE(manual.starts_with("%PDF-1.4")) << manual.substr(0, 8);
    EXPECT_NE(manual.find("%%EOF"), std::string::npos);
  }
  EXPECT_NE(german, english);
}

TEST(embedded_resources, both_faces_are_truetype_fonts) {
  for (const wchar_t* name : {L"DISPLAYFONT", L"FOOTERFONT"}) {
    const std::string_view font = win::resourceBytes(name, MAKEINTRESOURCEW(10));
    ASSERT_GT(font.size(), 4u);
    // The sfnt version of a TrueType font with glyph outlines.
    EXPECT_EQ(font.substr(0, 4), std::string_view("\0\1\0\0", 4));
  }
}

// The system's own answer, whatever form its handle takes in this width: the
// font step must see both faces installed, or the window falls back.
TEST(embedded_resources, both_faces_install_for_the_font_step) {
  EXPECT_GT(win::installEmbeddedFont(EmbeddedFont::Display), 0);
  EXPECT_GT(win::installEmbeddedFont(EmbeddedFont::Footer), 0);
}

TEST(embedded_resources, a_picture_that_does_not_decode_is_empty) {
  EXPECT_TRUE(win::decodePicture("not a picture").empty());
  EXPECT_TRUE(win::decodePicture(win::logoBytes().substr(0, 100)).empty());
}

// Handles in the forms the systems hand out; only the null handle is a failure.
struct HandleCase {
  const char* form;
  std::uintptr_t handle;
  bool installed;
};

TEST(embedded_resources, every_handle_but_null_is_an_installed_font) {
  constexpr std::array kCases = {
      HandleCase{.form = "null", .handle = 0, .installed = false},
      HandleCase{.form = "a small number", .handle = 7, .installed = true},
      // Wine's: the address of its copy of the font XOR 0x87654321; below
      // 2 GiB, as every address of a 32-bit program, the top bit is set.
      HandleCase{.form = "Wine's, in a 32-bit program", .handle = 0xF8CFC331u, .installed = true},
      HandleCase{.form = "all bits set", .handle = ~std::uintptr_t{0}, .installed = true},
  };
  for (const HandleCase& c : kCases) {
    const std::int32_t number = win::fontStepNumber(reinterpret_cast<void*>(c.handle));
    if (c.installed) {
      EXPECT_GT(number, 0) << c.form;
    } else {
      EXPECT_EQ(number, 0) << c.form;
    }
  }
  if constexpr (sizeof(void*) == 8) {
    // Wine's in a 64-bit program: beyond 32 bits.
    EXPECT_GT(win::fontStepNumber(
                  reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x7F0012345678ULL))),
              0);
  }
}

}  // namespace
}  // namespace glutwacht
