#pragma once
// The readers of whole numbers, each named by its rule.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvel {

// Operands and stored texts: the digits at the start of the text, up to the
// first other character; 0 when there is none. Saturates far beyond 32 bits.
inline std::int64_t ValeurDecimale(std::string_view s) {
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        if (v < 1'000'000'000'000) v = v * 10 + (c - '0');
    }
    return v;
}

// A dialog field or a script word that must hold a whole number and nothing
// else: blanks around it, an optional sign; nullopt for anything else. A
// number beyond 64 bits reads as the largest (or smallest) value.
inline std::optional<std::int64_t> EntierSaisi(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
    std::int64_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ptr != t.data() + t.size()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) return t.front() == '-' ? INT64_MIN : INT64_MAX;
    if (r.ec != std::errc()) return std::nullopt;
    return v;
}

// Whole numbers typed in the synoptic's fields and read from sequence files:
// leading blanks skipped, an optional sign, "$" or "0x" before hexadecimal
// digits; the digits before the first character that does not belong give
// the value (clamped to 32 bits); no digit gives 0.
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
