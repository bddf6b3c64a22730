// While one lives, every write to a file fails as on a full disk (the file size limit is 0
// bytes; it binds root too, unlike file modes). Reads and already written files are untouched.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

class FullDisk {
public:
    FullDisk() {
        if (::getrlimit(RLIMIT_FSIZE, &before) != 0) throw std::runtime_error("cannot read the file size limit");
        previousSignal = std::signal(SIGXFSZ, SIG_IGN);  // a failing write, not a killed process
        rlimit full = before;
        full.rlim_cur = 0;
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0) throw std::runtime_error("cannot set the file size limit");
    }
    ~FullDisk() { Free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Space again, as when the player deletes something mid-run.
    void Free() {
        if (freed) return;
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousSignal);
        freed = true;
    }

private:
    rlimit before{};
    void (*previousSignal)(int) = SIG_DFL;
    bool freed = false;
};
