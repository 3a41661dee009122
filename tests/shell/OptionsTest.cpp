// The game's command line: every option in both spellings, and the mistakes
// that must end in the usage text instead of a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Options.h"

namespace {

bool Parse(std::vector<const char*> arguments, Options& options, std::string& error) {
    arguments.insert(arguments.begin(), "karsolde");
    return ParseOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(Options, NoArgumentsChangeNothing) {
    Options options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error));
    EXPECT_FALSE(options.help || options.version || options.fullscreen || options.mute);
    EXPECT_EQ(options.scale, 0);
    EXPECT_EQ(options.musicVolume, -1);
    EXPECT_EQ(options.soundVolume, -1);
    EXPECT_TRUE(options.dataFolder.empty() && options.saveFolder.empty());
}

TEST(Options, EveryOptionIsRead) {
    Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--fullscreen", "--scale", "3", "--music-volume=0", "--sound-volume", "100",
                       "--mute", "--data", "/opt/k data", "--saves=slots", "--help", "--version"},
                      options, error))
        << error;
    EXPECT_TRUE(options.fullscreen && options.mute && options.help && options.version);
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(options.musicVolume, 0);
    EXPECT_EQ(options.soundVolume, 100);
    EXPECT_EQ(options.dataFolder, "/opt/k data");
    EXPECT_EQ(options.saveFolder, "slots");
}

TEST(Options, MistakesAreRefusedWithAReason) {
    const std::vector<std::vector<const char*>> mistakes = {
        {"--windowed"},          {"-f"},
        {"game.sav"},            {"--scale"},
        {"--scale", "0"},        {"--scale", "9"},
        {"--scale=2x"},          {"--music-volume", "101"},
        {"--sound-volume", "-1"}, {"--music-volume", " 5"},
        {"--sound-volume", "99999999999999999999"},
        {"--data"},              {"--saves="},
        {"--mute=1"},            {"--fullscreen=yes"},
    };
    for (const auto& arguments : mistakes) {
        Options options;
        std::string error;
        EXPECT_FALSE(Parse(arguments, options, error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* name : {"--help", "--version", "--fullscreen", "--scale", "--music-volume",
                             "--sound-volume", "--mute", "--data", "--saves", "karsolde.ini"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
