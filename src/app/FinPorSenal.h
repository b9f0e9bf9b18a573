#pragma once
// The end the system asks for: SIGTERM (a session that logs out, a service
// manager) and SIGINT (Ctrl+C in a terminal) end the module as closing its
// main window would, without questions.
//
// bloquee() runs first thing in main, before any thread exists, so that
// every thread (the database engine's too) inherits the two signals
// blocked: a signal landing in an engine thread interrupts its waits and
// leaves the attachments unable to detach. One thread of ours waits for
// them and writes a byte into a socket; the event loop reads it and runs
// `al_recibir` there. No code runs inside a signal handler.

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

class QSocketNotifier;

class FinPorSenal : public QObject {
    Q_OBJECT
public:
    static void bloquee();

    explicit FinPorSenal(std::function<void()> al_recibir, QObject* parent = nullptr);
    ~FinPorSenal() override;

private:
    void lea();

    std::function<void()> alRecibir_;
    int tubo_[2] = {-1, -1}; // [0] written by the waiting thread, [1] read by the loop
    QSocketNotifier* aviso_ = nullptr;
    std::atomic<bool> terminando_ = false;
    std::thread espera_;
};
