/*
 * While running, each read resets the inner virtual clock to the source's time plus an offset.
 * While paused, the inner clock is left as it stood.
 */
#include "base/HorlogeRun.h"

namespace korvel {

void HorlogeRun::Suivre() { virtuelle_.Regler(Millisecondes(source_->Maintenant()) + decalage_); }

HeureDuJour HorlogeRun::Maintenant() {
    if (!fige_) Suivre();
    return virtuelle_.Maintenant();
}

void HorlogeRun::Demarrer() {
    fige_ = false;
    decalage_ = 0;
}

void HorlogeRun::Figer() {
    if (fige_) return;
    Suivre();
    fige_ = true;
}

void HorlogeRun::Reprendre() {
    if (!fige_) return;
    // For example, if the clock stood at 10:00:00 and the source now shows 10:00:05, the offset
    // becomes −5000 ms and time resumes from 10:00:00.
    decalage_ = virtuelle_.Millisecondes() - Millisecondes(source_->Maintenant());
    fige_ = false;
}

void HorlogeRun::Avancer(std::int64_t ms) {
    decalage_ += ms;
    virtuelle_.Avancer(ms);
}

}  // namespace korvel
