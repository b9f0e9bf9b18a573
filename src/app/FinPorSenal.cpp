#include "app/FinPorSenal.h"

#include <QSocketNotifier>

#include <stdexcept>

#ifdef Q_OS_UNIX
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
sigset_t senalesDeFin()
{
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGTERM);
    sigaddset(&senales, SIGINT);
    return senales;
}
#endif

} // namespace

void FinPorSenal::bloquee()
{
#ifdef Q_OS_UNIX
    const sigset_t senales = senalesDeFin();
    pthread_sigmask(SIG_BLOCK, &senales, nullptr);
#endif
}

FinPorSenal::FinPorSenal(std::function<void()> al_recibir, QObject* parent)
    : QObject(parent)
    , alRecibir_(std::move(al_recibir))
{
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tubo_) != 0)
        throw std::runtime_error("no socket pair for the end signals");
    aviso_ = new QSocketNotifier(tubo_[1], QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, &FinPorSenal::lea);
    espera_ = std::thread([this, escritura = tubo_[0]] {
        const sigset_t senales = senalesDeFin();
        for (;;) {
            int senal = 0;
            if (sigwait(&senales, &senal) != 0)
                continue;
            if (terminando_)
                return;
            const char byte = static_cast<char>(senal);
            if (::send(escritura, &byte, 1, MSG_NOSIGNAL) != 1)
                return;
        }
    });
#endif
}

FinPorSenal::~FinPorSenal()
{
#ifdef Q_OS_UNIX
    // The waiting thread is woken with a signal of its own.
    terminando_ = true;
    pthread_kill(espera_.native_handle(), SIGTERM);
    espera_.join();
    ::close(tubo_[0]);
    ::close(tubo_[1]);
#endif
}

void FinPorSenal::lea()
{
#ifdef Q_OS_UNIX
    char byte = 0;
    if (::read(tubo_[1], &byte, 1) != 1)
        return;
#endif
    if (alRecibir_)
        alRecibir_();
}
