/*
 * Every call writes outputs 0 to 7 to the port's data register, while the eight inputs come in
 * four at a time over four successive calls, BoucleLecture in the Automate choosing the phase.
 */
#include "runtime/Automate.h"

namespace korvel {

void EchangerPort(Automate& a, PortES& port) {
    Memoire& m = a.mem;
    std::uint8_t sorties = 0;
    for (int k = 0; k < 8; ++k)
        if (m.Sorties[k]) sorties |= static_cast<std::uint8_t>(1u << (7 - k));
    port.Out32(PortDonnees, sorties);
    if (a.BoucleLecture >= 4) a.BoucleLecture = 0;
    const int phase = a.BoucleLecture++;
    // Status bits 6, 5, 4, 3 carry the four inputs of the selected group.
    const auto lire = [&](int premiere, std::uint8_t controle) {
        // The status is read before the control write, so inputs 0 to 3 arrive under control 0 and
        // inputs 4 to 7 under control 1.
        const std::uint8_t s = port.Inp32(PortEtat);
        port.Out32(PortControle, controle);
        for (int i = 0; i < 4; ++i) m.Entrees[premiere + i].Etat = (s >> (6 - i)) & 1u;
    };
    switch (phase) {
        case 0: port.Out32(PortControle, 0); break;
        case 1: lire(0, 1); break;
        case 2: port.Out32(PortControle, 1); break;
        default: lire(4, 0); break;
    }
}

}  // namespace korvel
