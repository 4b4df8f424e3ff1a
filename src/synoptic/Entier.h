#pragma once
// Whole numbers typed in the synoptic's fields and read from sequence files:
// leading blanks skipped, an optional sign, "$" or "0x" before hexadecimal
// digits; the digits before the first character that does not belong give
// the value (clamped to 32 bits); no digit gives 0.
#include <cstdint>
#include <string_view>

namespace korvel {

inline std::int32_t LireEntier(std::string_view t) {
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    bool negatif = false;
    if (t[i] == '+' || t[i] == '-') negatif = t[i++] == '-';
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (t.substr(i, 2) == "0x") {
        base = 16;
        i += 2;
    }
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        int chiffre = -1;
        if (c >= '0' && c <= '9') chiffre = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') chiffre = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') chiffre = c - 'A' + 10;
        if (chiffre < 0) break;
        if (v <= (std::int64_t{1} << 32)) v = v * base + chiffre;
    }
    if (negatif) v = -v;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

}  // namespace korvel
