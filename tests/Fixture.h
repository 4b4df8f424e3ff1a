#pragma once
// A fresh application on a virtual clock, and helpers to lay out cells.
#include <memory>
#include <string_view>

#include "app/Session.h"
#include "base/Messages.h"
#include "base/Horloge.h"
#include "runtime/Scan.h"

namespace korvel::test {

struct Banc {
    HorlogeVirtuelle horloge;
    MessagesEnregistres messages;
    std::unique_ptr<Application> app = std::make_unique<Application>(horloge);

    Automate& a() { return app->automate; }
    Memoire& mem() { return app->automate.mem; }
    ProgrammesLadder& progs() { return app->automate.progs; }
    TPageLadder& page(int p = 1, Magasin m = Magasin::Maitre) { return progs().Store(m).Page(p); }

    // Writes a cell directly, with the object number the editor would store.
    TCaseLadder& poser(int x, int y, std::uint8_t type, std::string_view operande, int p = 1,
                       Magasin m = Magasin::Maitre) {
        TPageLadder& pg = page(p, m);
        if (!pg.EnService()) pg.Label.affecter(m == Magasin::Maitre ? std::to_string(p) : "X1");
        TCaseLadder& c = pg.Case(x, y);
        c.Type = type;
        c.Operande.affecter(operande);
        // Block cells carry their number after the letter; contacts and coils
        // take it from the operand as the editor does.
        const bool bloc = (type >= TempoTete && type <= CompteurCD);
        c.Numero = bloc ? static_cast<std::uint8_t>(ValeurDecimale(operande.substr(1))) : NumeroOperande(operande);
        c.Info = SansLabel;
        return c;
    }
    // Horizontal links from column x1 to x2 on row y.
    void liaisons(int x1, int x2, int y, int p = 1) {
        for (int x = x1; x <= x2; ++x) poser(x, y, LiaisonH, "", p).Info = 'l';
    }
    void run() { EntrerRun(*app, nullptr); }
    void cycles(int n = 1) {
        for (int i = 0; i < n; ++i) Cycle(a());
    }
};

}  // namespace korvel::test
