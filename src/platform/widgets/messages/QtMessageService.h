#pragma once
// The message service of the running program: Qt's standard boxes, each one
// modal over whichever window is active when it is asked for.

#include "platform/widgets/messages/MessageService.h"

namespace widgets {

class QtMessageService final : public MessageService {
public:
    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool askYesNo(const QString& title, const QString& text,
                  YesNoDefault defaultButton = YesNoDefault::Yes) override;
    AbortRetryAnswer askAbortRetry(const QString& title, const QString& text,
                                   const AbortRetryButtons& buttons) override;
    std::optional<int> choose(const QString& title, const QString& prompt,
                              const QStringList& items, int current = 0) override;
};

} // namespace widgets
