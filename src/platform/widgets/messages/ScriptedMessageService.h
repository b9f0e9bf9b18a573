#pragma once
// The message service of tests: answers are queued before the code asks,
// and every box is recorded (kind, title, text, buttons or items) in the
// order shown. A question that finds no queued answer of its kind is a test
// failure: by default it throws UnexpectedQuestion at once; code reached
// through Qt's event delivery (a key pressed with QTest) should use
// OnUnexpected::Record instead, which keeps the failure in failures() and
// answers No, Abort or nullopt, so that no exception crosses Qt's frames.

#include "platform/widgets/messages/MessageService.h"

#include <QList>

#include <deque>
#include <stdexcept>
#include <variant>

namespace widgets {

class UnexpectedQuestion : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct ShownMessage {
    MessageKind kind;
    QString title;
    QString text;
    QStringList options; // the captions of the buttons, or the items to choose from
};

class ScriptedMessageService final : public MessageService {
public:
    enum class OnUnexpected { Throw, Record };

    explicit ScriptedMessageService(OnUnexpected onUnexpected = OnUnexpected::Throw);

    void answerYesNo(bool yes);
    void answerAbortRetry(AbortRetryAnswer answer);
    void answerChoice(std::optional<int> index);

    const QList<ShownMessage>& shown() const { return shown_; }
    QStringList texts() const;
    const QStringList& failures() const { return failures_; }
    // Answers queued and never asked for.
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }

    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool askYesNo(const QString& title, const QString& text,
                  YesNoDefault defaultButton = YesNoDefault::Yes) override;
    AbortRetryAnswer askAbortRetry(const QString& title, const QString& text,
                                   const AbortRetryButtons& buttons) override;
    std::optional<int> choose(const QString& title, const QString& prompt,
                              const QStringList& items, int current = 0) override;

private:
    struct ChoiceAnswer {
        std::optional<int> index;
    };
    using Answer = std::variant<bool, AbortRetryAnswer, ChoiceAnswer>;

    template <typename A>
    std::optional<A> next(const ShownMessage& question);

    OnUnexpected onUnexpected_;
    std::deque<Answer> answers_;
    QList<ShownMessage> shown_;
    QStringList failures_;
};

} // namespace widgets
