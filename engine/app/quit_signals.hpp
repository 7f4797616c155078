#pragma once

namespace brindle {

/// Turns SIGINT and SIGTERM into a quit request for the main loop while it lives, so that an interrupted game
/// still disposes its services and saves its preferences. The previous handlers come back when it goes. One at a
/// time.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// True once either signal has arrived.
    bool Requested() const;
};

}  // namespace brindle
