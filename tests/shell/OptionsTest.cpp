// The game's command line: every option in both spellings, "-h" and "--",
// and the mistakes that must end in the usage text instead of a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Options.h"

namespace {

// Feeds argument lists to ParseOptions and checks its result, the fields it set and the reason it
// gave; the last test reads the usage text instead. Parse puts a program name in front, as main's
// argv has one, and takes the list by value, so the insertion leaves the tables of cases as they
// are. Each parse gets an Options of its own, so no case can pass on what an earlier one set.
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
    // The defaults lie outside what the command line accepts: -1 is refused as a volume and 0 as a
    // scale, so neither can be mistaken for a player's choice. A volume of 0 is a real one.
    EXPECT_EQ(options.musicVolume, -1);
    EXPECT_EQ(options.soundVolume, -1);
    EXPECT_TRUE(options.dataFolder.empty() && options.saveFolder.empty());
}

TEST(Options, EveryOptionIsRead) {
    Options options;
    std::string error;
    // Mixes the spaced and the joined spelling, and takes the volumes at both ends of their range,
    // 0 and 100. The folder with a space is one argument, as no shell splits it here.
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

// "-h" is what people type for help, and "--" ends the options the usual
// way: the game takes no other arguments, so what follows it is refused
// exactly as a stray argument is, even when it looks like an option.
TEST(Options, ShortHelpAndTheEndOfOptions) {
    struct Case {
        std::vector<const char*> arguments;
        bool help;
        int scale;
    } accepted[] = {
        {{"-h"}, true, 0},
        {{"--"}, false, 0},
        {{"--scale", "2", "--"}, false, 2},
        {{"-h", "--"}, true, 0},
        {{"--scale=4", "-h", "--"}, true, 4},
    };
    for (const Case& c : accepted) {
        Options options;
        std::string error;
        EXPECT_TRUE(Parse(c.arguments, options, error)) << c.arguments[0] << ": " << error;
        EXPECT_EQ(options.help, c.help) << c.arguments[0];
        EXPECT_EQ(options.scale, c.scale) << c.arguments[0];
    }

    // What follows "--" is refused with the message a stray argument gets.
    std::string strayError;
    {
        Options options;
        ASSERT_FALSE(Parse({"game.sav"}, options, strayError));
    }
    // Pins the wording that the loop below rebuilds around each stray argument, which ties the
    // "--" cases to the plain one.
    EXPECT_EQ(strayError, "unexpected argument 'game.sav': the game takes no arguments");
    struct Refused {
        std::vector<const char*> arguments;
        // The argument the message must quote: the first one refused. With --scale 2 --
        // --fullscreen --mute that is --fullscreen, and of two "--" only the first ends the
        // options, so the second is stray.
        std::string stray;
    } refused[] = {
        {{"--", "game.sav"}, "game.sav"},
        {{"--", "--help"}, "--help"},
        {{"--", "-h"}, "-h"},
        {{"--", "--"}, "--"},
        {{"--scale", "2", "--", "--fullscreen", "--mute"}, "--fullscreen"},
        {{"-"}, "-"},
    };
    for (const Refused& c : refused) {
        Options options;
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, options, error)) << c.stray;
        EXPECT_EQ(error, "unexpected argument '" + c.stray + "': the game takes no arguments");
        // A refused flag must not have taken effect either, though it is spelled like a real
        // option.
        EXPECT_FALSE(options.help || options.fullscreen || options.mute) << c.stray;
    }

    // "-h" takes no value and is no prefix of anything else: those are
    // unknown options.
    for (const char* mistake : {"-h=1", "-help", "-hh", "-H"}) {
        Options options;
        std::string error;
        EXPECT_FALSE(Parse({mistake}, options, error)) << mistake;
        // The argument is quoted whole, with its "=1" where it has one.
        EXPECT_EQ(error, std::string("unknown option '") + mistake + "'");
    }
}

TEST(Options, MistakesAreRefusedWithAReason) {
    // Values missing, empty, just out of range (0 for the scale, 101 and -1 for a volume) or not
    // wholly a number: "2x" has a tail and " 5" a leading space, which strtol alone would let
    // through. The twenty nines exceed 64 bits, so an overflow must be refused too. Words are
    // matched by case, and a flag takes no value.
    const std::vector<std::vector<const char*>> mistakes = {
        {"--windowed"},          {"-f"},
        {"game.sav"},            {"--scale"},
        {"--scale", "0"},        {"--scale", "9"},
        {"--scale=2x"},          {"--music-volume", "101"},
        {"--scale", "Fill"},     {"--scale=fil"},
        {"--sound-volume", "-1"}, {"--music-volume", " 5"},
        {"--sound-volume", "99999999999999999999"},
        {"--data"},              {"--saves="},
        {"--mute=1"},            {"--fullscreen=yes"},
        {"--lang"},              {"--lang", "fr"},
        {"--lang=EN"},           {"--lang="},
        {"--guide"},             {"--guide", "yes"},
        {"--guide=1"},           {"--guide="},
    };
    for (const auto& arguments : mistakes) {
        Options options;
        std::string error;
        EXPECT_FALSE(Parse(arguments, options, error)) << arguments[0];
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

// --scale takes a whole factor or "fill"; the last one given wins.
TEST(Options, ScaleIsAWholeFactorOrFill) {
    struct Case {
        std::vector<const char*> arguments;
        // Factor and fill exclude each other, so a later --scale must also clear what the earlier
        // one set: 2 and then fill gives 0 and true, fill and then 3 gives 3 and false.
        int scale;
        bool fill;
    } cases[] = {
        {{"--scale", "fill"}, 0, true},
        {{"--scale=fill"}, 0, true},
        {{"--scale", "2", "--scale", "fill"}, 0, true},
        {{"--scale", "fill", "--scale=3"}, 3, false},
        {{"--scale", "1"}, 1, false},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        ASSERT_TRUE(Parse(c.arguments, options, error)) << c.arguments.back() << ": " << error;
        EXPECT_EQ(options.scale, c.scale) << c.arguments.back();
        EXPECT_EQ(options.fill, c.fill) << c.arguments.back();
    }
    Options options;
    std::string error;
    ASSERT_FALSE(Parse({"--scale", "big"}, options, error));
    EXPECT_NE(error.find("or fill"), std::string::npos) << error;
}

TEST(Options, LanguageIsJapaneseOrEnglish) {
    for (const char* name : {"ja", "en"}) {
        Options spaced, joined;
        std::string error;
        ASSERT_TRUE(Parse({"--lang", name}, spaced, error)) << error;
        // The joined string is a temporary that lives until the end of this statement, long enough
        // for Parse. The language is compared after that, so Options must not keep a pointer into
        // the argument.
        ASSERT_TRUE(Parse({(std::string("--lang=") + name).c_str()}, joined, error)) << error;
        EXPECT_EQ(spaced.language, name);
        EXPECT_EQ(joined.language, name);
    }
    Options none;
    std::string error;
    ASSERT_TRUE(Parse({}, none, error));
    EXPECT_EQ(none.language, "");
}

TEST(Options, GuideIsOnOrOff) {
    for (const char* value : {"on", "off"}) {
        Options spaced, joined;
        std::string error;
        ASSERT_TRUE(Parse({"--guide", value}, spaced, error)) << error;
        ASSERT_TRUE(Parse({(std::string("--guide=") + value).c_str()}, joined, error)) << error;
        // The word itself is kept, not a true or false.
        EXPECT_EQ(spaced.guide, value);
        EXPECT_EQ(joined.guide, value);
    }
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    // This list is kept by hand, so a new option needs its name added here to be covered. "-h,
    // --help" is sought as one piece, so the two spellings must stand together in the text.
    for (const char* name : {"-h, --help", "--version", "--fullscreen", "--scale", "--music-volume",
                             "--sound-volume", "--mute", "--data", "--saves", "--lang", "--guide", "karsolde.ini"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
