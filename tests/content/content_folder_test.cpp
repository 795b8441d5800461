// Where the program finds its content: beside an installed program, else the build's own.
#include <gtest/gtest.h>

#include <fstream>

#include "content/formats/content_folder.hpp"
#include "support/level_folder.hpp"

using qx::content::ContentFolderOf;

// Builds an installed tree step by step and checks that the build's folder is returned until the
// installed one is complete. From opt/bin/quorlex the search goes up two levels to
// opt/share/quorlex/content.
TEST(ContentFolder, AnInstalledProgramReadsTheContentBesideItsBinFolder) {
    qx::testing::LevelFolder root;
    const std::filesystem::path program = std::filesystem::path(root.write("probe", "")).parent_path() / "opt" / "bin" / "quorlex";
    const std::filesystem::path content = program.parent_path().parent_path() / "share" / "quorlex" / "content";
    EXPECT_EQ(ContentFolderOf(program, "/build/content"), "/build/content") << "nothing installed: the build's";
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::create_directories(content);
    EXPECT_EQ(ContentFolderOf(program, "/build/content"), "/build/content") << "a folder without the game file";
    // An empty file is enough: its presence is what marks the folder as content.
    std::ofstream(content / "game.toml") << "";
    // The answer comes back in canonical form, so the expected path is resolved likewise.
    EXPECT_EQ(ContentFolderOf(program, "/build/content"), std::filesystem::weakly_canonical(content));
    EXPECT_EQ(ContentFolderOf({}, "/build/content"), "/build/content") << "a program that cannot say where it is";
}
