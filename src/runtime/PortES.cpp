/*
 * Talks to the box over a Linux parallel port through ppdev and exchanges the controller's outputs
 * and inputs with it. PortParallele opens and claims the device, turns data and control writes and
 * status reads into ioctls, and does nothing while unopened. EchangerPort writes all eight outputs
 * on every scan but reads the inputs over a four-scan cycle, four at a time.
 */
#include "runtime/PortES.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/Automate.h"

namespace korvel {

PortParallele::~PortParallele() {
    if (fd_ >= 0) {
        ::ioctl(fd_, PPRELEASE);
        ::close(fd_);
    }
}

std::string PortParallele::Ouvrir() {
    if (fd_ >= 0) return {};
    const int fd = ::open(peripherique_.c_str(), O_RDWR);
    if (fd < 0) {
        const int e = errno;
        return "boîte Miraxo absente : " + peripherique_ +
               (e == ENOENT ? " n'existe pas" : e == EACCES ? " est refusé (droits)" : " ne s'ouvre pas");
    }
    if (::ioctl(fd, PPCLAIM) != 0) {
        ::close(fd);
        return "boîte Miraxo absente : le port " + peripherique_ + " est occupé";
    }
    fd_ = fd;
    return {};
}

void PortParallele::Out32(std::uint16_t port, std::uint8_t valeur) {
    if (fd_ < 0) return;
    unsigned char v = valeur;
    if (port == PortDonnees) ::ioctl(fd_, PPWDATA, &v);
    else if (port == PortControle) ::ioctl(fd_, PPWCONTROL, &v);
}

std::uint8_t PortParallele::Inp32(std::uint16_t port) {
    unsigned char v = 0;
    if (fd_ < 0 || port != PortEtat || ::ioctl(fd_, PPRSTATUS, &v) != 0) return 0;
    return v;
}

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
        // Status is read before the control write, so phase 1 reads inputs 0 to 3 under the
        // control 0 set in phase 0, and phase 3 reads inputs 4 to 7 under the control 1 set in
        // phase 2.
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
