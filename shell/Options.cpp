/*
 * Turns the command line into an Options value, driven by a table of rules. For each argument
 * ParseOptions splits off a value after "=", finds the rule by name, and stores through whichever
 * member pointer the rule has set. ReadWholeNumber checks the numbers against the rule's range.
 * Parsing stops at the first error, and options read before it stay stored, so the caller should
 * use the result only when true is returned.
 */
#include "shell/Options.h"

#include <cerrno>
#include <cstdlib>

#include "core/Language.h"

namespace {

// One option: its name, and where its value goes (a flag sets `flag`, a
// number goes to `number` within low..high, a folder to `text`).
struct OptionRule {
    // Each rule sets exactly one of the three member pointers, and that choice decides whether a
    // value is needed and how it is read. The bounds are used only with number.
    const char* name;
    bool Options::*flag;
    int Options::*number;
    std::string Options::*text;
    int low, high;
};

// A new option needs a row here and a field in Options. A text option that is not a folder also
// needs its own check in ParseOptions, since the general check there speaks of a folder.
const OptionRule kRules[] = {
    {"--help", &Options::help, nullptr, nullptr, 0, 0},
    {"-h", &Options::help, nullptr, nullptr, 0, 0},
    {"--version", &Options::version, nullptr, nullptr, 0, 0},
    {"--fullscreen", &Options::fullscreen, nullptr, nullptr, 0, 0},
    {"--mute", &Options::mute, nullptr, nullptr, 0, 0},
    {"--scale", nullptr, &Options::scale, nullptr, 1, 8},
    {"--music-volume", nullptr, &Options::musicVolume, nullptr, 0, 100},
    {"--sound-volume", nullptr, &Options::soundVolume, nullptr, 0, 100},
    {"--data", nullptr, nullptr, &Options::dataFolder, 0, 0},
    {"--saves", nullptr, nullptr, &Options::saveFolder, 0, 0},
    {"--lang", nullptr, nullptr, &Options::language, 0, 0},
    {"--guide", nullptr, nullptr, &Options::guide, 0, 0},
};

bool ReadWholeNumber(const std::string& text, int low, int high, int& value) {
    // strtol would accept leading spaces, a sign and trailing text, so anything but digits is
    // refused first: "+5", " 5" and "5x" all fail, while "007" reads as 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtol sets errno when the number does not fit a long but does not clear it on success, so
    // an old error has to be wiped before the call.
    errno = 0;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || number < low || number > high) return false;
    // Written only once the range is checked, so a refused text leaves the earlier value in place.
    // The cast is exact because the bounds are ints.
    value = static_cast<int>(number);
    return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // "--" ends the options; the game takes no other arguments, so
        // whatever follows it is refused like any stray argument.
        if (argument == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        // Not an option: an argument, which the game never takes.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            // A lone "-" ends up here too, as it is shorter than two characters. "-5" does not: it
            // passes as an option and is then refused as unknown.
            error = "unexpected argument '" + argument + "': the game takes no arguments";
            return false;
        }
        std::string value;
        bool hasValue = false;
        const size_t equals = argument.find('=');
        // Only names with two dashes are split, at the first "=", so "--data=a=b" gives the value
        // "a=b", while "-h=1" stays whole and matches no rule. hasValue is kept apart from value
        // so that "--data=" counts as given but empty and does not swallow the next argument.
        if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
            hasValue = true;
        }

        const OptionRule* rule = nullptr;
        for (const OptionRule& candidate : kRules) {
            if (argument == candidate.name) rule = &candidate;
        }
        if (rule == nullptr) {
            error = "unknown option '" + argument + "'";
            return false;
        }
        if (rule->flag != nullptr) {
            if (hasValue) {
                error = argument + " takes no value";
                return false;
            }
            // --help and --version are flags like the others and do not end the parsing, so an
            // error later on the line still wins over them.
            options.*rule->flag = true;
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= argc) {
                error = argument + " needs a value";
                return false;
            }
            // The next argument is taken as the value whatever it looks like, even with a leading
            // dash, and the loop skips it.
            value = argv[++i];
        }
        if (rule->text != nullptr) {
            // Filled only to test the name. The text itself is stored, and the launcher converts
            // it again when it chooses the language.
            Language language;
            if (rule->text == &Options::language && !LanguageFromName(value, language)) {
                error = argument + " takes ja or en, not '" + value + "'";
                return false;
            }
            if (rule->text == &Options::guide && value != "on" && value != "off") {
                error = argument + " takes on or off, not '" + value + "'";
                return false;
            }
            // Placed after the on/off test, so an empty --guide gets the message that names its
            // two words and not the one about a folder.
            if (value.empty()) {
                error = argument + " needs a folder";
                return false;
            }
            options.*rule->text = value;
        } else if (rule->number == &Options::scale && value == "fill") {
            // Tested before the number is read, since "fill" would fail there. Clearing scale
            // undoes an earlier number: "--scale 3 --scale fill" ends with fill true and scale 0,
            // and the reverse order ends with fill false and scale 3.
            options.fill = true;
            options.scale = 0;
        } else if (!ReadWholeNumber(value, rule->low, rule->high, options.*rule->number)) {
            // Reached when ReadWholeNumber refuses the value; on success it has already stored the
            // number as part of the condition above.
            error = argument + " takes a whole number from " + std::to_string(rule->low) +
                    " to " + std::to_string(rule->high) +
                    (rule->number == &Options::scale ? " or fill" : "") + ", not '" + value + "'";
            return false;
        } else if (rule->number == &Options::scale) {
            options.fill = false;  // the last --scale wins
        }
    }
    return true;
}

// Written by hand and not built from kRules, so a change to an option's name or range has to be
// made here as well.
std::string UsageText() {
    return "usage: karsolde [OPTION]...\n"
           "Plays Karsolde, a tower-defence campaign.\n"
           "\n"
           "  --fullscreen          start in fullscreen (F11 or Alt+Enter switch)\n"
           "  --scale N             a window of N x 640 by N x 480 pixels (1 to 8), or\n"
           "                        the largest such window the screen has room for;\n"
           "                        whole factors in fullscreen too\n"
           "  --scale fill          the picture as large as the screen allows, keeping\n"
           "                        its shape (in a window: the largest window that fits)\n"
           "  --music-volume V      music volume, 0 to 100\n"
           "  --sound-volume V      sound effect volume, 0 to 100\n"
           "  --mute                no music and no sound effects this time\n"
           "  --data DIR            read the game's data from DIR (which holds bmp/)\n"
           "  --saves DIR           keep the save files in DIR\n"
           "  --lang ja|en          the game's language: Japanese or English (default:\n"
           "                        the system's, from LC_ALL, LC_MESSAGES or LANG)\n"
           "  --guide on|off        the Guide for newcomers: what the waves bring, why a\n"
           "                        battle was lost, acting while paused (default: on)\n"
           "  -h, --help            show this help and exit\n"
           "  --version             show the version and exit\n"
           "\n"
           "Without --data the game reads ./data when there is one, else the data\n"
           "installed with it. Saves go to ./sav beside ./data, else to\n"
           "$XDG_DATA_HOME/karsolde/sav (~/.local/share/karsolde/sav). The window's\n"
           "place and size, fullscreen, maximised, the scale, the volumes and the\n"
           "Guide are remembered in $XDG_CONFIG_HOME/karsolde/karsolde.ini\n"
           "(~/.config/karsolde/karsolde.ini), where language=ja or language=en\n"
           "chooses the language; options given here win over it.\n";
}
