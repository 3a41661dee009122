/*
 * Translates key codes to names and back. Both directions share IsLetterOrDigit and kNamedKeys, so
 * a non-empty name from KeyName leads KeyFromName to the same code.
 */
#include "platform/KeyNames.h"

#include <cctype>

namespace {

struct NamedKey {
    int key;
    const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {KEY_SPACE, "Space"},
    {KEY_ESCAPE, "Esc"},
    {KEY_RETURN, "Return"},
    {KEY_BACKSPACE, "Backspace"},
};

bool IsLetterOrDigit(int key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

}  // namespace

std::string KeyName(int key) {
    if (IsLetterOrDigit(key)) return std::string(1, static_cast<char>(key));
    // The codes are consecutive: KEY_F1 + 4 gives "F5".
    if (key >= KEY_F1 && key < KEY_F1 + 12) return "F" + std::to_string(key - KEY_F1 + 1);
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return named.name;
    }
    return "";
}

int KeyFromName(const std::string& name) {
    if (name.size() == 1) {
        // The cast keeps bytes above 0x7F non-negative, as toupper requires. "f" ends here as the
        // letter F, before the function keys are tried.
        const int key = std::toupper(static_cast<unsigned char>(name[0]));
        return IsLetterOrDigit(key) ? key : KEY_NONE;
    }
    for (int n = 1; n <= 12; ++n) {
        if (name == "F" + std::to_string(n)) return KEY_F1 + n - 1;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (name == named.name) return named.key;
    }
    return KEY_NONE;
}
