// Writes the seed corpus of the application-file fuzz target into a folder:
//   generer_graines fuzz/corpus/application
// a dense application without Grafcet (60048 bytes), a Grafcet application
// (180144 bytes), an application in the earlier 59880-byte layout and a
// Grafcet file cut short.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "ProgrammeDense.h"
#include "app/Application.h"
#include "files/FichierApplication.h"
#include "base/Horloge.h"

namespace {

using namespace korvel;

// Writes a cell straight into a page, without the editor's placement, and returns it so callers
// can overwrite Info, Preset or Numero.
TCaseLadder& Poser(TPageLadder& page, int x, int y, std::uint8_t type, std::string_view operande) {
    TCaseLadder& c = page.Case(x, y);
    c.Type = type;
    c.Operande.affecter(operande);
    // Block cells carry the number after their letter, contacts and coils their operand's.
    const bool bloc = type >= TempoTete && type <= CompteurCD;
    // Example: "C2" gives substr "2", so Numero 2; a contact on "I0,0" takes NumeroOperande's
    // value instead.
    c.Numero = bloc ? static_cast<std::uint8_t>(ValeurDecimale(operande.substr(1))) : NumeroOperande(operande);
    // Block types below CompteurR get 't', the rest up to CompteurCD get 'c'; any other type gets
    // SansLabel.
    c.Info = bloc ? (type < CompteurR ? 't' : 'c') : SansLabel;
    return c;
}

// Fills columns x1 to x2 inclusive of row y with horizontal links, each marked 'l'.
void Liaisons(TPageLadder& page, int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x) Poser(page, x, y, LiaisonH, "").Info = 'l';
}

// Step x on rows 2, 4, ...: initial step 1, transition 1, step 2, transition 2, jump to 1.
void Chart(Grafcet& g) {
    // Every chart cell goes on chart page 1, at column c and row r.
    const auto pose = [&](int c, int r, std::uint8_t nature, std::uint8_t numero, std::uint8_t page) {
        TCaseGrafcet& k = g.Case(1, c, r);
        k.Nature = nature;
        k.Numero = numero;
        k.PageReseau = page;
    };
    // Steps and transitions point at action and receptivity pages 1 and 2; the two jump cells
    // carry SansPageReseau.
    pose(1, 2, 1, 1, 1);
    pose(1, 3, 3, 1, 1);
    pose(1, 4, 2, 2, 2);
    pose(1, 5, 3, 2, 2);
    pose(1, 6, 5, 1, SansPageReseau);
    pose(1, 1, 4, 2, SansPageReseau);
}

// Sets the Grafcet flag and header, lays the chart, fills two step pages and two receptivity
// pages, then main page 1, and returns the encoded bytes.
std::vector<std::uint8_t> AvecGrafcet(Application& app) {
    Automate& a = app.automate;
    a.mem.AvecGrafcet = true;
    app.entete.TailleMemoire = "8 KB  ";
    app.entete.SignatureAppli = 4711;
    Chart(a.graf);
    for (int n = 1; n <= 2; ++n) {
        TPageLadder& etape = a.progs.ProgEtapes.Page(n);
        etape.Label.affecter(n == 1 ? "X1" : "X2");
        Liaisons(etape, 1, 9, 1);
        Poser(etape, 10, 1, Bobine, n == 1 ? "O0,1" : "O0,2");
        TPageLadder& recept = a.progs.ProgRecept.Page(n);
        recept.Label.affecter(n == 1 ? "R1" : "R2");
        Poser(recept, 1, 1, ContactOuvert, n == 1 ? "I0,0" : "T0,D");
        Liaisons(recept, 2, 9, 1);
        // "R" holds no number, so the transition coil's Numero is set to n afterwards, and its
        // Info to 'r'.
        Poser(recept, 10, 1, BobineTransition, "R").Numero = static_cast<std::uint8_t>(n);
        recept.Case(10, 1).Info = 'r';
    }
    TPageLadder& maitre = a.progs.ProgMaitre.Page(1);
    maitre.Label.affecter("1");
    Poser(maitre, 1, 1, ContactOuvert, "X2");
    // The timer head's Info is overwritten from 't' to 'C', with preset 20.
    Poser(maitre, 2, 1, TempoTete, "T0").Info = 'C';
    maitre.Case(2, 1).Preset = 20;
    Poser(maitre, 2, 2, TempoMilieu, "T0").Info = 't';
    Poser(maitre, 2, 3, TempoBas, "T0").Info = 't';
    // The link between rows 1 and 2 of column 1 is set on both cells, bottom of one and top of the
    // other.
    maitre.Case(1, 1).LiaisonBas = maitre.Case(1, 2).LiaisonHaut = 1;
    Poser(maitre, 1, 2, LiaisonH, "").Info = 'l';
    Liaisons(maitre, 3, 9, 1);
    Poser(maitre, 10, 1, Bobine, "B1");
    return CoderApplication(app.automate, app.entete);
}

// A small program in the earlier layout: system bits, a counter and rotates.
std::vector<std::uint8_t> Ancienne(Application& app) {
    // Encoded in the current layout, then cut to the earlier record size.
    Automate& a = app.automate;
    TPageLadder& page = a.progs.ProgMaitre.Page(1);
    page.Label.affecter("1");
    page.Commentaire.affecter("ancien");
    Poser(page, 1, 1, ContactOuvert, "SY5");
    Poser(page, 2, 1, CompteurR, "C2").Preset = 3;
    // Rows 2 to 4 take types CompteurR + 1 to CompteurR + 3, the counter's lower cells.
    for (int y = 2; y <= 4; ++y) Poser(page, 2, y, static_cast<std::uint8_t>(CompteurR + y - 1), "C2");
    Poser(page, 1, 3, ContactOuvert, "SY6");
    Liaisons(page, 3, 9, 2);
    Poser(page, 10, 2, BobineSet, "O0,4");
    // Operation block 7 refers to equation record 7, set just below.
    Poser(page, 1, 5, Operation, "P").Numero = 7;
    Poser(page, 2, 5, OperationSuite1, "p");
    Poser(page, 3, 5, OperationSuite2, "p");
    TEquation& e = a.mem.Equations[7];
    e.Operateur.affecter("SLC12");
    e.Operande2.affecter("C2,V");
    e.Destination.affecter("B3[12]");
    a.mem.MotsConstants[5] = -1;
    std::vector<std::uint8_t> octets = CoderApplication(app.automate, app.entete);
    octets.resize(TailleEnregistrementAncien);
    return octets;
}

// Prints the size even when writing fails; the result is the stream's state after the write.
bool Ecrire(const std::filesystem::path& nom, const std::vector<std::uint8_t>& octets) {
    std::ofstream f(nom, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
    std::printf("%s : %zu octets\n", nom.string().c_str(), octets.size());
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : generer_graines <dossier>\n");
        return 2;
    }
    const std::filesystem::path dossier = argv[1];
    // The folder and its parents are created if missing.
    std::filesystem::create_directories(dossier);
    HorlogeVirtuelle horloge;
    // Each call makes a new application on the one shared virtual clock.
    const auto neuve = [&] { return std::make_unique<Application>(horloge); };

    auto dense = neuve();
    bench::ConstruireProgrammeDense(*dense);
    dense->automate.mem.MotsConstants[3] = 0x5A5A;
    dense->entete.SignatureAppli = 1234;
    // The temporary application lives until the end of this statement, long enough to encode it.
    std::vector<std::uint8_t> grafcet = AvecGrafcet(*neuve());
    // Keeps only the first two records of the Grafcet file.
    std::vector<std::uint8_t> tronque(grafcet.begin(), grafcet.begin() + 2 * TailleEnregistrement);

    bool ok = Ecrire(dossier / "dense.plw", CoderApplication(dense->automate, dense->entete));
    // Ecrire comes before && ok, so every file is still written after an earlier failure; ok &&
    // Ecrire would skip the rest.
    ok = Ecrire(dossier / "grafcet.plw", grafcet) && ok;
    ok = Ecrire(dossier / "ancienne_disposition.plw", Ancienne(*neuve())) && ok;
    ok = Ecrire(dossier / "grafcet_tronque.plw", tronque) && ok;
    // Exits with 1 if any file failed to write.
    return ok ? 0 : 1;
}
