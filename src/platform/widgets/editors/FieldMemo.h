#pragma once
// A multi-line text bound to a memo field, written when the editor loses the
// focus. With a plain-line limit it takes at most that many characters and
// no line breaks (Enter does not break the line; pasted breaks become
// blanks), as the short reason texts need.

#include "platform/widgets/editors/FieldLink.h"

#include <QPlainTextEdit>

namespace editors {

class FieldMemo : public QPlainTextEdit, public FieldEditor {
    Q_OBJECT

public:
    explicit FieldMemo(QWidget* parent = nullptr);

    void setField(dataset::RecordSet* set, const QString& fieldName);
    FieldLink& fieldLink() override { return link_; }

    // 0: no limit, line breaks allowed.
    void setPlainLineLimit(int characters);
    int plainLineLimit() const { return lineLimit_; }
    void setReadOnlyMode(bool on);
    bool commit() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void onTextChanged();
    void setTextQuietly(const QString& text);

    FieldLink link_;
    int lineLimit_ = 0;
    bool readOnlyMode_ = false;
    bool pending_ = false;
    bool showing_ = false;
};

} // namespace editors
