/*
 * Points SIGINT and SIGTERM at a handler that only sets a flag, which the main loop can poll
 * through Requested(). Flag and saved handlers are file-wide, so a second live instance would
 * overwrite them.
 */
#include "engine/app/quit_signals.hpp"

#include <csignal>

namespace brindle {
namespace {

volatile std::sig_atomic_t quitRequested = 0;
struct sigaction previousInt {};
struct sigaction previousTerm {};

extern "C" void onQuitSignal(int) { quitRequested = 1; }

}  // namespace

QuitSignals::QuitSignals() {
    quitRequested = 0;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool QuitSignals::Requested() const { return quitRequested != 0; }

}  // namespace brindle
