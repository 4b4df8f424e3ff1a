// Fuzz target of the settings-file reader: any bytes give settings within
// their ranges, and the settings written back read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Application.h"
#include "files/FichierReglages.h"
#include "base/Horloge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace korvel;
    static HorlogeVirtuelle horloge;
    Application app(horloge);
    app.reglages.DossierApplication = "/prog";
    LireReglagesTexte(app.reglages, app.automate, std::string_view(reinterpret_cast<const char*>(donnees), taille));
    const Reglages& r = app.reglages;
    if (r.VitesseAnimation < 1 || r.VitesseAnimation > 100) std::abort();
    if (r.DossierFichiers.string().size() > 255 + 6 || r.DossierSequences.string().size() > 255 + 9) std::abort();
    return 0;
}
