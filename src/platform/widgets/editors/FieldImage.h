#pragma once
// A picture held in a blob field. A click, Space or Insert asks for a file
// (through a chooser the window or a test can replace) and loads it into the
// blob as it stands on disk; Delete clears the blob. Only files this
// platform decodes (BMP, JPEG, PNG...) are taken: a picture that cannot be
// shown is refused rather than stored blind. A blob that does not decode
// (a Windows metafile written elsewhere) is kept untouched and shown empty.

#include "platform/widgets/editors/FieldLink.h"

#include <QFrame>
#include <QImage>

#include <functional>

namespace editors {

// "Caption|*.bmp|Other|*.jpg;*.jpeg" as the windows write their filters, in
// the form QFileDialog takes: "Caption (*.bmp);;Other (*.jpg *.jpeg)".
QString qtFileFilter(QStringView filter);

class FieldImage : public QFrame, public FieldEditor {
    Q_OBJECT

public:
    // Returns the chosen file, or "" when the clerk cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& filter)>;

    explicit FieldImage(QWidget* parent = nullptr);

    void setField(dataset::RecordSet* set, const QString& fieldName);
    FieldLink& fieldLink() override { return link_; }

    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    // In QFileDialog form; see qtFileFilter() for the windows' form.
    void setFileFilter(const QString& filter) { filter_ = filter; }
    void setReadOnlyMode(bool on) { readOnlyMode_ = on; }

    const QImage& image() const { return image_; }
    // Asks for a file and loads it; false when cancelled or refused.
    bool chooseAndLoad();
    bool loadFile(const QString& path);

signals:
    void imageLoaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    bool canLoad() const;

    FieldLink link_;
    FileChooser chooser_;
    QString filter_;
    QImage image_;
    bool readOnlyMode_ = false;
};

} // namespace editors
