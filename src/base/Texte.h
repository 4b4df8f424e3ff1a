#pragma once
// A stored text: one length byte followed by a fixed number of characters.
// The bytes beyond the length are kept as they were read, so a file read and
// written back is identical. Characters are 8-bit Windows-1252.
#include <array>
#include <cstdint>
#include <string_view>

namespace korvel {

template <std::size_t N>
struct TexteCourt {
    static constexpr std::size_t Max = N;
    std::array<std::uint8_t, N + 1> octets{};

    // A length byte larger than the room reads as the room, so that no view
    // reaches beyond the characters (the file reader refuses such a text).
    std::size_t longueur() const { return octets[0] < N ? octets[0] : N; }
    bool vide() const { return octets[0] == 0; }
    std::string_view vue() const {
        return {reinterpret_cast<const char*>(octets.data() + 1), longueur()};
    }
    char operator[](std::size_t i) const { return i < longueur() ? static_cast<char>(octets[i + 1]) : '\0'; }
    // Stores at most N characters; the bytes beyond the new length stay.
    void affecter(std::string_view s) {
        std::size_t n = s.size() < N ? s.size() : N;
        for (std::size_t i = 0; i < n; ++i) octets[i + 1] = static_cast<std::uint8_t>(s[i]);
        octets[0] = static_cast<std::uint8_t>(n);
    }
    void vider() { octets[0] = 0; }
    bool operator==(const TexteCourt& autre) const { return vue() == autre.vue(); }
};

}  // namespace korvel
