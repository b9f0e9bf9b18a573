#pragma once
// Messages for runs without anybody at the screen (scripts, tests of the
// whole program): each message goes to standard error as "title: text", and
// questions take their safe answer (No, Abort, nothing chosen).

#include "platform/widgets/messages/MessageService.h"

class ConsoleMessageService : public widgets::MessageService {
public:
    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool askYesNo(const QString& title, const QString& text, widgets::YesNoDefault defaultButton) override;
    widgets::AbortRetryAnswer askAbortRetry(const QString& title, const QString& text,
                                            const widgets::AbortRetryButtons& buttons) override;
    std::optional<int> choose(const QString& title, const QString& prompt, const QStringList& items,
                              int current) override;
};
