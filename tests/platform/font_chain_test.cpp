// Faces are opened as text needs them: nothing before the first text, the chain's first
// face for text it draws, and the faces after it only when a character or a size needs
// them.
#include <gtest/gtest.h>

#include "platform/text/font_library.hpp"

TEST(FontChain, OpensAFaceOnlyWhenTextNeedsIt) {
    text::FontLibrary fonts;
    EXPECT_EQ(fonts.open_faces(), 0u);
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    EXPECT_EQ(fonts.open_faces(), 1u) << "the chain's first face";
    text::Face* first = fonts.face_for(U'A', false, 32);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fonts.face_for(U'\u0142', false, 32), first) << "Polish is in the first face";
    EXPECT_EQ(fonts.open_faces(), 1u);

    // Devanagari is drawn by its own outline face, the fifth of the chain.
    text::Face* devanagari = fonts.face_for(U'\u0915', false, 32);
    ASSERT_NE(devanagari, nullptr);
    EXPECT_NE(devanagari, first);
    EXPECT_EQ(fonts.open_faces(), 5u) << "the faces up to it, and none after";
    EXPECT_EQ(fonts.face_for(U'B', false, 32), first) << "the first face still comes first";

    // Too small for the pixel face, bold: the bold chain's first outline face.
    text::Face* bold = fonts.face_for(U'A', true, 10);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, first);
    EXPECT_EQ(fonts.open_faces(), 6u);
}
