#pragma once
// Scan times since RUN or since the last reset: last, shortest, average and
// longest. Adding a scan is a few integer operations and allocates nothing.
#include <algorithm>
#include <cstdint>

namespace korvel {

struct StatistiquesCycles {
    std::int64_t nombre = 0;
    // Nanoseconds.
    std::int64_t dernier = 0, plusCourt = 0, plusLong = 0, total = 0;

    void Ajouter(std::int64_t ns) {
        plusCourt = nombre == 0 ? ns : std::min(plusCourt, ns);
        plusLong = std::max(plusLong, ns);
        dernier = ns;
        total += ns;
        ++nombre;
    }
    double Moyenne() const { return nombre == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(nombre); }
    void RemettreAZero() { *this = {}; }
};

}  // namespace korvel
