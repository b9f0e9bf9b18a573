#include "platform/widgets/messages/ScriptedMessageService.h"

namespace widgets {

namespace {

QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QStringLiteral("information");
    case MessageKind::Warning: return QStringLiteral("warning");
    case MessageKind::Error: return QStringLiteral("error");
    case MessageKind::YesNo: return QStringLiteral("yes/no question");
    case MessageKind::AbortRetry: return QStringLiteral("abort/retry question");
    case MessageKind::Choice: return QStringLiteral("choice");
    }
    return {};
}

} // namespace

ScriptedMessageService::ScriptedMessageService(OnUnexpected onUnexpected)
    : onUnexpected_(onUnexpected)
{
}

void ScriptedMessageService::answerYesNo(bool yes)
{
    answers_.emplace_back(yes);
}

void ScriptedMessageService::answerAbortRetry(AbortRetryAnswer answer)
{
    answers_.emplace_back(answer);
}

void ScriptedMessageService::answerChoice(std::optional<int> index)
{
    answers_.emplace_back(ChoiceAnswer{index});
}

QStringList ScriptedMessageService::texts() const
{
    QStringList result;
    for (const auto& message : shown_)
        result << message.text;
    return result;
}

void ScriptedMessageService::information(const QString& title, const QString& text)
{
    shown_.append({MessageKind::Information, title, text, {}});
}

void ScriptedMessageService::warning(const QString& title, const QString& text)
{
    shown_.append({MessageKind::Warning, title, text, {}});
}

void ScriptedMessageService::error(const QString& title, const QString& text)
{
    shown_.append({MessageKind::Error, title, text, {}});
}

bool ScriptedMessageService::askYesNo(const QString& title, const QString& text, YesNoDefault)
{
    shown_.append({MessageKind::YesNo, title, text, {QStringLiteral("Sí"), QStringLiteral("No")}});
    return next<bool>(shown_.last()).value_or(false);
}

AbortRetryAnswer ScriptedMessageService::askAbortRetry(const QString& title, const QString& text,
                                                       const AbortRetryButtons& buttons)
{
    QStringList captions{buttons.abortCaption, buttons.retryCaption};
    if (buttons.ignoreCaption)
        captions << *buttons.ignoreCaption;
    shown_.append({MessageKind::AbortRetry, title, text, captions});
    const auto answer = next<AbortRetryAnswer>(shown_.last());
    if (answer == AbortRetryAnswer::Ignore && !buttons.ignoreCaption) {
        failures_ << QStringLiteral("ignore answered to \"%1\", which has no ignore button").arg(text);
        if (onUnexpected_ == OnUnexpected::Throw)
            throw UnexpectedQuestion(failures_.last().toStdString());
    }
    return answer.value_or(AbortRetryAnswer::Abort);
}

std::optional<int> ScriptedMessageService::choose(const QString& title, const QString& prompt,
                                                  const QStringList& items, int)
{
    shown_.append({MessageKind::Choice, title, prompt, items});
    const auto answer = next<ChoiceAnswer>(shown_.last());
    if (!answer)
        return std::nullopt;
    if (answer->index && (*answer->index < 0 || *answer->index >= items.size())) {
        failures_ << QStringLiteral("choice %1 answered to \"%2\", which offers %3 items")
                         .arg(*answer->index).arg(prompt).arg(items.size());
        if (onUnexpected_ == OnUnexpected::Throw)
            throw UnexpectedQuestion(failures_.last().toStdString());
        return std::nullopt;
    }
    return answer->index;
}

template <typename A>
std::optional<A> ScriptedMessageService::next(const ShownMessage& question)
{
    if (!answers_.empty() && std::holds_alternative<A>(answers_.front())) {
        A answer = std::get<A>(answers_.front());
        answers_.pop_front();
        return answer;
    }
    const QString queued = answers_.empty()
        ? QStringLiteral("no answer is queued")
        : QStringLiteral("the next queued answer is for another kind of question");
    failures_ << QStringLiteral("unexpected %1 \"%2\" (title \"%3\"): %4")
                     .arg(kindName(question.kind), question.text, question.title, queued);
    if (onUnexpected_ == OnUnexpected::Throw)
        throw UnexpectedQuestion(failures_.last().toStdString());
    return std::nullopt;
}

} // namespace widgets
