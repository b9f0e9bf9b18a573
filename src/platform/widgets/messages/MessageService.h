#pragma once
// Every message box of the program goes through this interface, so that a
// test can answer the questions and read what was shown. Each call takes the
// caption of the window that asks as its title and shows the text exactly as
// given.

#include <QString>
#include <QStringList>

#include <optional>

namespace widgets {

enum class MessageKind { Information, Warning, Error, YesNo, AbortRetry, Choice };

enum class YesNoDefault { Yes, No };

enum class AbortRetryAnswer { Abort, Retry, Ignore };

// The three buttons of an abort/retry question carry the meanings the
// question gives them ("Desea Eliminarla o Recuperarla?": abort deletes,
// retry recovers), so each shows a caption that says what it does. Without
// an ignore caption the box has two buttons. The box cannot be dismissed
// without choosing: none of the answers is a safe default.
struct AbortRetryButtons {
    QString abortCaption = QStringLiteral("Abortar");
    QString retryCaption = QStringLiteral("Reintentar");
    std::optional<QString> ignoreCaption;
    AbortRetryAnswer defaultButton = AbortRetryAnswer::Retry;
};

class MessageService {
public:
    virtual ~MessageService() = default;

    virtual void information(const QString& title, const QString& text) = 0;
    virtual void warning(const QString& title, const QString& text) = 0;
    // Beeps, then shows the text with a single OK button.
    virtual void error(const QString& title, const QString& text) = 0;
    // True for Yes. Closing the box answers No.
    virtual bool askYesNo(const QString& title, const QString& text,
                          YesNoDefault defaultButton = YesNoDefault::Yes) = 0;
    virtual AbortRetryAnswer askAbortRetry(const QString& title, const QString& text,
                                           const AbortRetryButtons& buttons) = 0;
    // The index of the chosen item, or nullopt when the user cancels.
    virtual std::optional<int> choose(const QString& title, const QString& prompt,
                                      const QStringList& items, int current = 0) = 0;
};

} // namespace widgets
