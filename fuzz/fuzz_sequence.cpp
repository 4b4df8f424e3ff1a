// Fuzz target of the sequence reader: any bytes are read or refused; a file
// read is installed, stepped with its outputs on and off, and written; that
// text reads again and writes the same bytes (unless a name begins with a
// section heading, which the format cannot hold).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/Application.h"
#include "base/Messages.h"
#include "base/Horloge.h"
#include "synoptic/Comportement.h"
#include "files/Sequence.h"

namespace {

using namespace korvel;

// A heading at the start of a text line would be found before the real one.
bool CacheUneSection(std::string_view t) { return t.starts_with("[Pupitre]") || t.starts_with("[Labels]"); }

std::string Installer(Application& app, Sequence& lu) {
    InstallerSequence(app.ContenuSeq(), lu, ResoudreFond(lu.NomFond, "/seq"), Image{});
    return CoderSequence(app.ContenuSeq());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static HorlogeVirtuelle horloge;
    Sequence lu;
    if (!AnalyserSequence(std::string_view(reinterpret_cast<const char*>(donnees), taille), 3, lu).ok) return 0;
    bool section = CacheUneSection(lu.NomAnimation) || CacheUneSection(lu.NomFond);
    for (int i = 0; i <= lu.DernierObjet; ++i) section = section || CacheUneSection(lu.Objets[i].Nom.vue());
    if (lu.DernierObjet < -1 || lu.DernierObjet >= NbObjets) std::abort();

    // Applications are large: on the heap, not the stack.
    auto a = std::make_unique<Application>(horloge);
    Application& app = *a;
    const std::string texte = Installer(app, lu);
    MessagesEnregistres messages;
    InitialiserObjets(app.Objets(messages));
    app.automate.mem.EnRun = true;
    for (int pas = 0; pas < 40; ++pas) {
        app.automate.mem.Sorties.fill(pas % 20 < 10);
        app.automate.mem.MotsSortie.fill(pas * 1000);
        horloge.Avancer(700);
        PasObjets(app.Objets(messages));
    }
    InitCapteurs(app.synoptique, app.automate.mem);

    // A name that begins with a section heading hides the real section.
    if (section) return 0;
    Sequence relu;
    if (!AnalyserSequence(texte, 3, relu).ok) std::abort();
    auto copie = std::make_unique<Application>(horloge);
    if (Installer(*copie, relu) != texte) std::abort();
    return 0;
}
