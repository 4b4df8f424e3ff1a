#pragma once
// The application file: fixed 60048-byte records (59880 in the earlier
// layout), one without Grafcet, three with it. Used for ".plw", ".pl7" and
// the two program images.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/Resultat.h"

namespace korvel {

struct Automate;

// What the file carries beside the controller: the application's signature
// and memory size, and the name of the file it was read from.
struct EnTeteApplication {
    std::int32_t SignatureAppli = 0;
    std::string TailleMemoire = "24 KB ";
    std::string NomApplication;
};

inline constexpr std::size_t TailleCase = 20, TaillePage = 1028, TailleStore = 51400, TailleEquation = 40,
                             TailleEnregistrement = 60048, TailleEnregistrementAncien = 59880;
inline constexpr std::size_t OffsetEquations = 4, OffsetConstantes = 4044, OffsetGrafcet = 4556,
                             OffsetChart = 4557, OffsetStore = 8480, OffsetSignature = 59880;
static_assert(TaillePage == 28 + 50 * TailleCase);
static_assert(TailleStore == 50 * TaillePage);
static_assert(OffsetConstantes == OffsetEquations + 101 * TailleEquation);
static_assert(OffsetChart == OffsetConstantes + 128 * 4 + 1);
static_assert(OffsetStore == OffsetChart + 5 * 8 * 14 * 7 + 3);
static_assert(OffsetSignature == OffsetStore + TailleStore && TailleEnregistrementAncien == OffsetSignature);
static_assert(TailleEnregistrement == OffsetSignature + 4 + 164);

std::vector<std::uint8_t> CoderApplication(const Automate& a, const EnTeteApplication& t);
// Replaces the application by the bytes' content. The size chooses the
// layout; a size of neither layout, or a record holding what the editors
// cannot write (unknown kinds, texts longer than their fields, numbers out of
// their ranges), fails with a message that says what is wrong, and nothing
// changes.
Resultat DecoderApplication(Automate& a, EnTeteApplication& t, std::span<const std::uint8_t> octets);

Resultat EcrireApplication(const Automate& a, const EnTeteApplication& t, const std::filesystem::path& nom);
// A file that cannot be opened or read fails with the cause FichierIllisible.
Resultat LireApplication(Automate& a, EnTeteApplication& t, const std::filesystem::path& nom);
// Writes bytes to a file through a temporary file renamed over it, so a failed
// save leaves the previous file whole.
Resultat EcrireFichierSur(const std::filesystem::path& nom, std::span<const std::uint8_t> octets);

}  // namespace korvel
