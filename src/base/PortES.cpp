/*
 * Drives a real parallel port through Linux ppdev. Ouvrir opens the device and claims it, and the
 * destructor releases and closes it. Out32 and Inp32 map the data, control and status registers to
 * ioctls. Until Ouvrir succeeds, writes do nothing and reads give 0.
 */
#include "base/PortES.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>


namespace korvel {

PortParallele::~PortParallele() {
    // The claim is released before the descriptor closes.
    if (fd_ >= 0) {
        ::ioctl(fd_, PPRELEASE);
        ::close(fd_);
    }
}

std::string PortParallele::Ouvrir() {
    // An empty string means success, even when the port is already open.
    if (fd_ >= 0) return {};
    const int fd = ::open(peripherique_.c_str(), O_RDWR);
    if (fd < 0) {
        const int e = errno;
        return "boîte Miraxo absente : " + peripherique_ +
               (e == ENOENT ? " n'existe pas" : e == EACCES ? " est refusé (droits)" : " ne s'ouvre pas");
    }
    // If the claim fails, the opened descriptor is closed and fd_ stays negative.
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
    // Any port other than status, a closed port or a failed ioctl reads as 0.
    if (fd_ < 0 || port != PortEtat || ::ioctl(fd_, PPRSTATUS, &v) != 0) return 0;
    return v;
}

}  // namespace korvel
