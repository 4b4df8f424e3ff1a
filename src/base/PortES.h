#pragma once
// The parallel-port box: eight outputs on the data register, eight inputs
// read in two groups of four through the status register.
#include <cstdint>
#include <string>

namespace korvel {

inline constexpr std::uint16_t PortDonnees = 888, PortEtat = 889, PortControle = 890;

class PortES {
public:
    virtual ~PortES() = default;
    virtual void Out32(std::uint16_t port, std::uint8_t valeur) = 0;
    virtual std::uint8_t Inp32(std::uint16_t port) = 0;
    // Makes the port ready when RUN starts; the text tells why it is not.
    virtual std::string Ouvrir() { return {}; }
};

// The first parallel port through the kernel's ppdev driver (/dev/parport0).
// Without it, writes are ignored and reads give 0.
class PortParallele final : public PortES {
public:
    explicit PortParallele(std::string peripherique = "/dev/parport0") : peripherique_(std::move(peripherique)) {}
    ~PortParallele() override;
    PortParallele(const PortParallele&) = delete;
    PortParallele& operator=(const PortParallele&) = delete;
    std::string Ouvrir() override;
    void Out32(std::uint16_t port, std::uint8_t valeur) override;
    std::uint8_t Inp32(std::uint16_t port) override;

private:
    std::string peripherique_;
    int fd_ = -1;
};

}  // namespace korvel
