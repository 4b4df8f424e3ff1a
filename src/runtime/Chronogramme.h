#pragma once
// The chronogram's recorder: chosen bits and words read after every scan,
// with the time the scan read and its number since RUN, into a ring of the
// last scans. The ring is allocated when recording starts, so recording
// allocates nothing per scan.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Resultat.h"
#include "runtime/Operandes.h"

namespace korvel {

struct Automate;

// The operands of a record read from their texts; on the first bad one, a
// French message and the traces as they were.
Resultat AnalyserTraces(const std::vector<std::string>& textes, std::vector<Operande>& traces);

// The operands the program names, to choose from: contacts and coils, the
// outputs of its timers and counters with their values, the words of its
// equations, the steps of its chart. Sorted by family and number.
std::vector<std::string> OperandesDuProgramme(const Automate& a);

class Chronogramme {
public:
    static constexpr std::size_t Capacite = 100'000;
    static constexpr std::size_t NbTracesMax = 32;

    // Records these operands from now on, the previous record dropped.
    void Demarrer(std::vector<Operande> traces);
    // Records nothing more and frees the ring.
    void Arreter();
    bool Actif() const { return !traces_.empty(); }
    // After each scan: the scan's time and number, every operand's value.
    void Enregistrer(const Automate& a);

    const std::vector<Operande>& Traces() const { return traces_; }
    // Samples kept, the oldest first; at most Capacite.
    std::size_t Taille() const { return total_ < Capacite ? static_cast<std::size_t>(total_) : Capacite; }
    // The controller's time of sample k in ms since the midnight before the
    // record began (midnights passed are added, so time keeps growing).
    std::int64_t Temps(std::size_t k) const { return temps_[Position(k)]; }
    // Its scan number since RUN, 1 for a RUN's first scan.
    std::uint64_t Cycle(std::size_t k) const { return cycles_[Position(k)]; }
    std::int32_t Valeur(std::size_t k, std::size_t trace) const {
        return valeurs_[Position(k) * traces_.size() + trace];
    }
    // The time of the first sample since Demarrer, kept when the ring wraps.
    std::int64_t Origine() const { return origine_; }
    // The last sample at or before time t, -1 when none.
    std::ptrdiff_t Chercher(std::int64_t t) const;
    // The first sample of the last RUN still kept, 0 when its start was overwritten.
    std::size_t DebutDernierRun() const;

private:
    std::size_t Position(std::size_t k) const {
        return static_cast<std::size_t>((total_ - Taille() + k) % Capacite);
    }
    std::vector<Operande> traces_;
    std::vector<std::int64_t> temps_;
    std::vector<std::uint64_t> cycles_;
    std::vector<std::int32_t> valeurs_;  // Capacite rows of one value per trace
    std::uint64_t total_ = 0;            // samples recorded since Demarrer
    std::uint64_t debutRun_ = 0;         // the last RUN's first sample, counted as total_
    std::int64_t origine_ = 0, jours_ = 0;
};

}  // namespace korvel
