#pragma once
// Time of day with hundredths of a second, behind a seam so that timers are
// tested and benched on a virtual clock.
#include <cstdint>

namespace korvel {

struct HeureDuJour {
    std::uint16_t heure = 0, minute = 0, seconde = 0, centieme = 0;
};

// A time of day in milliseconds since midnight (to the hundredth).
inline std::int64_t Millisecondes(const HeureDuJour& h) {
    return ((h.heure * 60LL + h.minute) * 60 + h.seconde) * 1000 + h.centieme * 10;
}

class Horloge {
public:
    virtual ~Horloge() = default;
    virtual HeureDuJour Maintenant() = 0;
};

// The machine's local time of day.
class HorlogeSysteme final : public Horloge {
public:
    HeureDuJour Maintenant() override;
};

// A clock that only moves when told; milliseconds since midnight, wrapping at 24 h.
class HorlogeVirtuelle final : public Horloge {
public:
    static constexpr std::int64_t MsParJour = 24LL * 3600 * 1000;
    explicit HorlogeVirtuelle(std::int64_t ms = 10LL * 3600 * 1000) { Regler(ms); }
    HeureDuJour Maintenant() override;
    void Regler(std::int64_t ms) { ms_ = ((ms % MsParJour) + MsParJour) % MsParJour; }
    void Avancer(std::int64_t ms) { Regler(ms_ + ms); }
    std::int64_t Millisecondes() const { return ms_; }

private:
    std::int64_t ms_ = 0;
};

}  // namespace korvel
