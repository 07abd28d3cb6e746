/*
 * Samples the probe once at construction and again on a timer, and signals only when the answer
 * differs from the last one.
 */
#include "ui/TrayPresence.h"

#include <QSystemTrayIcon>

namespace tandrel {

TrayPresence::TrayPresence(Probe probe, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent),
      probe_(probe ? std::move(probe) : [] { return QSystemTrayIcon::isSystemTrayAvailable(); }) {
    // Sets the starting answer without a signal, since nobody can be connected yet.
    available_ = probe_();
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &TrayPresence::check);
    timer_.start();
}

void TrayPresence::check() {
    const bool now = probe_();
    if (now == available_)
        return;
    available_ = now;
    Q_EMIT availableChanged(now);
}

} // namespace tandrel
