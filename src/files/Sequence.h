#pragma once
// The sequence file (".seq"): the synoptic's objects and background name,
// the desk's bindings and the label table, one value per line, lines ended
// by CR LF, texts in Windows-1252.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Resultat.h"
#include "ladder/Labels.h"
#include "panels/Pupitre.h"
#include "synoptic/Objets.h"

namespace korvel {

struct Memoire;
struct Reglages;

// The parts of the application a sequence file fills and is written from.
struct ContenuSequence {
    Synoptique& synoptique;
    Pupitre& pupitre;
    TableLabels& labels;
    Memoire& memoire;
    const Reglages& reglages;
};

// What a file holds, read into a scratch copy before anything is replaced.
struct Sequence {
    std::string NomAnimation, NomFond;
    // Records beyond the file's count keep what they held.
    std::array<TObjet, NbObjets> Objets{};
    std::int32_t DernierObjet = -1;
    bool AvecPupitre = false;
    std::array<std::int32_t, NbControles> Pupitre{};
    TableLabels labels;
};

// Parses a file's bytes. Comment lines ("*" first) are skipped wherever a
// value is expected; A (VitesseAnimation) sets each object's Decompte. A
// truncated file, a NUL byte, a negative object count or a label row outside
// the table is refused.
Resultat AnalyserSequence(std::string_view octets, std::int32_t A, Sequence& lu);

// Where a background entry points: "/" means none; a leading "#" turns off
// the per-step redraw; an entry without a three-letter extension is taken in
// the sequence folder with ".jpg" added, else as written.
struct Fond {
    bool aucun = true;
    bool parCycle = false;
    std::filesystem::path fichier;
};
Fond ResoudreFond(std::string_view nomFond, const std::filesystem::path& dossierSequences);

// Replaces the synoptic's objects and background, the desk's bindings
// (preparing the desk first when the file has a "[Pupitre]" section) and the
// label table by what was read.
void InstallerSequence(const ContenuSequence& app, Sequence& lu, const Fond& fond, Image image);
// Reads a file and decodes its background, then installs them. On any
// failure nothing changes.
Resultat LireSequence(const ContenuSequence& app, const std::filesystem::path& nom);

std::string CoderSequence(const ContenuSequence& app);
// Writes through a temporary file renamed over the target.
Resultat EcrireSequence(const ContenuSequence& app, const std::filesystem::path& nom);

}  // namespace korvel
