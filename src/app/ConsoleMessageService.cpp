#include "app/ConsoleMessageService.h"

#include <cstdio>

namespace {

void say(const char* kind, const QString& title, const QString& text)
{
    std::fprintf(stderr, "%s: %s: %s\n", kind, title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

void ConsoleMessageService::information(const QString& title, const QString& text) { say("INFO", title, text); }
void ConsoleMessageService::warning(const QString& title, const QString& text) { say("ADVERTENCIA", title, text); }
void ConsoleMessageService::error(const QString& title, const QString& text) { say("ERROR", title, text); }

bool ConsoleMessageService::askYesNo(const QString& title, const QString& text, widgets::YesNoDefault)
{
    say("PREGUNTA", title, text + QStringLiteral(" -> No"));
    return false;
}

widgets::AbortRetryAnswer ConsoleMessageService::askAbortRetry(const QString& title, const QString& text,
                                                               const widgets::AbortRetryButtons&)
{
    say("PREGUNTA", title, text + QStringLiteral(" -> Abort"));
    return widgets::AbortRetryAnswer::Abort;
}

std::optional<int> ConsoleMessageService::choose(const QString& title, const QString& prompt, const QStringList&, int)
{
    say("ELECCION", title, prompt + QStringLiteral(" -> ninguna"));
    return std::nullopt;
}
