#include "platform/widgets/messages/QtMessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace widgets {

namespace {

QWidget* boxParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The buttons' captions are set here, not left to Qt's translations: a
// machine without them would show English.
void captionButtons(QMessageBox& box)
{
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Yes, QStringLiteral("&Sí")},
        {QMessageBox::No, QStringLiteral("&No")},
        {QMessageBox::Ok, QStringLiteral("Aceptar")},
        {QMessageBox::Cancel, QStringLiteral("Cancelar")},
    };
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* b = box.button(which))
            b->setText(caption);
}

// Closing a box hands the focus to whatever Qt picks in the window below
// (nothing at all in some window managers); the clerk goes on where they
// were when the box opened.
class FocusKeeper {
public:
    FocusKeeper() : focus_(QApplication::focusWidget()), window_(QApplication::activeWindow()) {}
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;
    ~FocusKeeper()
    {
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window_)
            return; // another box is still up over it
        if (window_ && window_->isVisible() && !window_->isActiveWindow())
            window_->activateWindow();
        if (focus_ && focus_->isVisible() && focus_->isEnabled())
            focus_->setFocus(Qt::OtherFocusReason);
    }

private:
    QPointer<QWidget> focus_;
    QPointer<QWidget> window_;
};

int execBox(QDialog& box)
{
    FocusKeeper keeper;
    return box.exec();
}

void showBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, boxParent());
    box.setTextFormat(Qt::PlainText);
    captionButtons(box);
    execBox(box);
}

} // namespace

void QtMessageService::information(const QString& title, const QString& text)
{
    showBox(QMessageBox::Information, title, text);
}

void QtMessageService::warning(const QString& title, const QString& text)
{
    showBox(QMessageBox::Warning, title, text);
}

void QtMessageService::error(const QString& title, const QString& text)
{
    QApplication::beep();
    showBox(QMessageBox::Critical, title, text);
}

bool QtMessageService::askYesNo(const QString& title, const QString& text, YesNoDefault defaultButton)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, boxParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton == YesNoDefault::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    captionButtons(box);
    return execBox(box) == QMessageBox::Yes;
}

AbortRetryAnswer QtMessageService::askAbortRetry(const QString& title, const QString& text,
                                                 const AbortRetryButtons& buttons)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, boxParent());
    box.setTextFormat(Qt::PlainText);
    // Action roles only: with no reject-like button QMessageBox finds no
    // escape button, so Esc and the close button cannot pick an answer.
    QPushButton* abort = box.addButton(buttons.abortCaption, QMessageBox::ActionRole);
    QPushButton* retry = box.addButton(buttons.retryCaption, QMessageBox::ActionRole);
    QPushButton* ignore = buttons.ignoreCaption
        ? box.addButton(*buttons.ignoreCaption, QMessageBox::ActionRole)
        : nullptr;
    switch (buttons.defaultButton) {
    case AbortRetryAnswer::Abort: box.setDefaultButton(abort); break;
    case AbortRetryAnswer::Retry: box.setDefaultButton(retry); break;
    case AbortRetryAnswer::Ignore: box.setDefaultButton(ignore ? ignore : retry); break;
    }
    execBox(box);
    if (box.clickedButton() == abort)
        return AbortRetryAnswer::Abort;
    if (ignore && box.clickedButton() == ignore)
        return AbortRetryAnswer::Ignore;
    return AbortRetryAnswer::Retry;
}

std::optional<int> QtMessageService::choose(const QString& title, const QString& prompt,
                                            const QStringList& items, int current)
{
    if (items.isEmpty())
        return std::nullopt;
    QInputDialog dialog(boxParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setOkButtonText(QStringLiteral("Aceptar"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    if (auto* combo = dialog.findChild<QComboBox*>())
        combo->setCurrentIndex(current);
    if (execBox(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The index, not the text: two items may read the same.
    if (const auto* combo = dialog.findChild<QComboBox*>())
        return combo->currentIndex();
    const int index = static_cast<int>(items.indexOf(dialog.textValue()));
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

} // namespace widgets
