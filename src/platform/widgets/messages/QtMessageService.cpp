#include "platform/widgets/messages/QtMessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace widgets {

namespace {

QWidget* boxParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void showBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, boxParent());
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
    return box.exec() == QMessageBox::Yes;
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
    box.exec();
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
    if (auto* combo = dialog.findChild<QComboBox*>())
        combo->setCurrentIndex(current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The index, not the text: two items may read the same.
    if (const auto* combo = dialog.findChild<QComboBox*>())
        return combo->currentIndex();
    const int index = static_cast<int>(items.indexOf(dialog.textValue()));
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

} // namespace widgets
