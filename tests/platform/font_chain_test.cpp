// Faces are opened as text needs them: nothing before the first character, one face for
// Latin text, a script's face when one of its characters comes.
#include <gtest/gtest.h>

#include "platform/text/font_library.hpp"

TEST(FontChain, OpensAFaceOnlyWhenACharacterNeedsIt) {
    text::FontLibrary fonts;
    EXPECT_EQ(fonts.open_faces(), 0u);
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    text::Face* latin = fonts.face_for(U'A', false);
    ASSERT_NE(latin, nullptr);
    EXPECT_EQ(fonts.open_faces(), 1u);
    EXPECT_EQ(fonts.face_for(U'\u0142', false), latin) << "Polish is in the first face";
    EXPECT_EQ(fonts.open_faces(), 1u);

    text::Face* cjk = fonts.face_for(U'\u6f22', false);
    ASSERT_NE(cjk, nullptr);
    EXPECT_NE(cjk, latin);
    EXPECT_EQ(fonts.open_faces(), 2u) << "the next face of the chain has it";
    EXPECT_EQ(fonts.face_for(U'B', false), latin) << "the first face still comes first";

    text::Face* bold = fonts.face_for(U'A', true);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, latin);
    EXPECT_EQ(fonts.open_faces(), 3u);
}
