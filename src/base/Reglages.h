#pragma once
// What the settings file holds: folders, the animation speed, the thermal
// delay, the link choices, the editor colours and the cycle period.
#include <cstdint>
#include <filesystem>

namespace korvel {

// Editor colours, as red + 256 * green + 65536 * blue.
struct CouleursEditeur {
    std::uint32_t Fond = 0xFFFFFF;
    std::uint32_t Objets = 0xFF0000;
    std::uint32_t Selection = 0x0080FF;
    std::uint32_t Actifs = 0x00FFFF;
};

struct Reglages {
    // Flags of lines 2 and 3; line 3 draws the listing's rails with box characters.
    bool Drapeau2 = false, Drapeau3 = false;
    int VitesseAnimation = 2;
    std::filesystem::path DossierFichiers, DossierSequences, DossierApplication, DossierMemoire;
    bool LiaisonUSB = false;
    int DelaiThermique = 1;
    CouleursEditeur Couleurs;
    // Milliseconds between two scans in RUN; 0 ("libre"): as fast as the program goes.
    int PeriodeCycle = 0;
};

}  // namespace korvel
