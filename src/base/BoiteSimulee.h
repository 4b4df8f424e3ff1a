#pragma once
// A fake parallel-port box: its eight inputs follow a script, one byte per
// scan (bit k is input k), and it reports the output byte it receives.
#include <functional>
#include <utility>
#include <vector>

#include "base/PortES.h"

namespace korvel {

class BoiteSimulee final : public PortES {
public:
    explicit BoiteSimulee(std::vector<std::uint8_t> entrees, std::function<void(std::uint8_t)> surSortie = {})
        : entrees_(std::move(entrees)), surSortie_(std::move(surSortie)) {}

    void Out32(std::uint16_t port, std::uint8_t valeur) override {
        if (port == PortControle) controle_ = valeur & 1u;
        if (port != PortDonnees) return;
        // One data write per scan: the next scan sees the next input byte.
        if (premiere_) premiere_ = false;
        else if (index_ + 1 < entrees_.size()) ++index_;
        if (valeur != sortie_ || !vue_) {
            sortie_ = valeur;
            vue_ = true;
            if (surSortie_) surSortie_(valeur);
        }
    }

    // The four inputs of the group the control register selects, on status bits 6..3.
    std::uint8_t Inp32(std::uint16_t port) override {
        if (port != PortEtat || entrees_.empty()) return 0;
        const std::uint8_t e = entrees_[index_];
        const int premiere = controle_ ? 4 : 0;
        std::uint8_t s = 0;
        for (int i = 0; i < 4; ++i)
            if ((e >> (premiere + i)) & 1u) s |= static_cast<std::uint8_t>(1u << (6 - i));
        return s;
    }

    std::uint8_t Sortie() const { return sortie_; }
    std::uint8_t Controle() const { return controle_; }

private:
    std::vector<std::uint8_t> entrees_;
    std::function<void(std::uint8_t)> surSortie_;
    std::size_t index_ = 0;
    bool premiere_ = true, vue_ = false;
    std::uint8_t controle_ = 0, sortie_ = 0;
};

}  // namespace korvel
