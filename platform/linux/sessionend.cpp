#include "platform/sessionend.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Watched{SIGTERM, SIGHUP, SIGINT};

// The end of the pipe that the handler writes to. A handler may touch nothing but such a plain
// value and the few calls that are safe in it: all the work waits for the event loop.
volatile sig_atomic_t wakeUp = -1;

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp, &byte, 1);
    errno = saved;
}

} // namespace

// A pipe that the handler writes a byte into and the event loop watches.
struct SessionEnd::Signals {
    std::array<int, 2> pipe{-1, -1};
    std::array<struct sigaction, Watched.size()> previous{};
    std::unique_ptr<QSocketNotifier> notifier;

    bool open() {
        if (::pipe2(pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        wakeUp = pipe[1];
        notifier = std::make_unique<QSocketNotifier>(pipe[0], QSocketNotifier::Read);
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        for (std::size_t i = 0; i < Watched.size(); ++i)
            ::sigaction(Watched[i], &action, &previous[i]);
        return true;
    }
    void drain() const {
        char bytes[16];
        while (::read(pipe[0], bytes, sizeof bytes) > 0) {
        }
    }
    ~Signals() {
        if (!notifier)
            return;
        for (std::size_t i = 0; i < Watched.size(); ++i)
            ::sigaction(Watched[i], &previous[i], nullptr);
        notifier.reset();
        wakeUp = -1;
        ::close(pipe[0]);
        ::close(pipe[1]);
    }
};

SessionEnd::SessionEnd(std::function<void()> whenEnding)
    : ending(std::move(whenEnding)), watch(std::make_unique<Signals>()) {
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &context,
                     [this](QSessionManager &) { ending(); });
    // Without the pipe the signals end the process at once, as they would anyway.
    if (!watch->open())
        return;
    QObject::connect(watch->notifier.get(), &QSocketNotifier::activated, &context, [this] {
        watch->drain();
        ending();
    });
}

SessionEnd::~SessionEnd() = default;
