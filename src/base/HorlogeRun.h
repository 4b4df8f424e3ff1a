#pragma once
// The controller's clock in the program: a virtual clock that follows the
// machine's clock while the controller runs, stands still while it is
// paused, and moves by the step of a single cycle.
#include <cstdint>

#include "base/Horloge.h"

namespace korvel {

class HorlogeRun final : public Horloge {
public:
    explicit HorlogeRun(Horloge& source) : source_(&source) {}
    // Running: the source's time plus the time spent standing still; read
    // only when asked, so a scan that does not look at the time pays nothing.
    HeureDuJour Maintenant() override;
    // RUN starts: the source's time of day again, moving with it.
    void Demarrer();
    // Pause: the clock stands at the time it shows now.
    void Figer();
    // Out of pause: the clock goes on from where it stood.
    void Reprendre();
    // A single cycle's step: the clock moves forward by that much.
    void Avancer(std::int64_t ms);
    bool Fige() const { return fige_; }
    Horloge& Source() const { return *source_; }

private:
    void Suivre();

    Horloge* source_;
    HorlogeVirtuelle virtuelle_;
    std::int64_t decalage_ = 0;
    bool fige_ = false;
};

}  // namespace korvel
