// Outside text inside one-line messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/debug.hpp"
#include "engine/message_text.hpp"
#include "engine/stored_settings.hpp"

TEST(MessageText, ControlCharactersAreEscapedAndLongTextIsCutBetweenCharacters) {
    struct Case {
        std::string text;
        // The limit counts bytes of the text, not the quotes or the ellipsis. In "aé" the é takes
        // bytes 2 and 3, so a cut at 2 would split it and moves back to after the a.
        size_t max;
        std::string quoted;
    } cases[] = {
        {"plain", 60, "'plain'"},
        {"a\nb\r\tc", 60, "'a\\nb\\r\\tc'"},
        {"\x1b[31mred\x7f", 60, "'\\x1b[31mred\\x7f'"},
        {"\xc2\x9b" "2J", 60, "'\\u009b2J'"},            // a C1 control, as UTF-8
        {"Português", 60, "'Português'"},               // other characters stay
        {std::string(70, 'x'), 60, "'" + std::string(60, 'x') + "…'"},
        {"aé", 2, "'a…'"},                              // never half a character
        {"", 60, "''"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::quoted(c.text, c.max), c.quoted) << c.text;
    // one_line escapes in the same way but adds no quotes.
    EXPECT_EQ(engine::one_line("two\nlines"), "two\\nlines");
}

// Without HOME the player's data stays in the account's home folder, and a notice says so.
TEST(DataFolder, WithoutHomeItIsTheAccountsHomeFolderAndANoticeNamesIt) {
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The values are copied because the pointers from getenv may no longer hold once the
    // environment is changed below.
    const std::optional<std::string> saved_home = home ? std::optional<std::string>(home) : std::nullopt;
    const std::optional<std::string> saved_xdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    engine::LogCapture log;
    const std::filesystem::path folder = engine::default_data_folder();
    // The environment is put back before any check, so that an ASSERT that leaves the test early
    // does not leave later tests without HOME.
    if (saved_home) ::setenv("HOME", saved_home->c_str(), 1);
    if (saved_xdg) ::setenv("XDG_DATA_HOME", saved_xdg->c_str(), 1);

    EXPECT_EQ(folder.filename(), "quorlex");
    EXPECT_TRUE(folder.is_absolute()) << folder;
    // This must be an ASSERT: the next checks read the first line, which has to exist.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::notice);
    EXPECT_EQ(log.lines()[0].message, "HOME is not set: progress and settings are kept in " + folder.string());

    log.clear();
    ::setenv("HOME", "/somewhere", 1);
    ::unsetenv("XDG_DATA_HOME");
    // With HOME set and XDG_DATA_HOME unset, the folder falls under .local/share in HOME, and no
    // notice is logged.
    EXPECT_EQ(engine::default_data_folder(), "/somewhere/.local/share/quorlex");
    EXPECT_TRUE(log.lines().empty());
    if (saved_home) ::setenv("HOME", saved_home->c_str(), 1);
    if (saved_xdg) ::setenv("XDG_DATA_HOME", saved_xdg->c_str(), 1);
}
