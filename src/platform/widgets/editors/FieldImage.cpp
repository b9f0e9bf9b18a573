#include "platform/widgets/editors/FieldImage.h"

#include "platform/dataset/RecordSet.h"

#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace editors {

QString qtFileFilter(QStringView filter)
{
    const auto parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1).toString();
        patterns.replace(u';', u' ');
        const QString caption = parts.at(i).toString();
        // Captions often carry their patterns already: "Imágenes (*.bmp)".
        out << (caption.contains(u'(') ? caption : caption + QStringLiteral(" (") + patterns + u')');
    }
    return out.join(QStringLiteral(";;"));
}

FieldImage::FieldImage(QWidget* parent)
    : QFrame(parent)
    , filter_(QStringLiteral("Imágenes (*.bmp *.jpg *.jpeg *.png)"))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(32, 32);
    chooser_ = [](QWidget* parentWidget, const QString& filter) {
        return QFileDialog::getOpenFileName(parentWidget, QString(), QString(), filter);
    };
    link_.setEditor(this);
    connect(&link_, &FieldLink::valueChanged, this, &FieldImage::showValue);
}

void FieldImage::setField(dataset::RecordSet* set, const QString& fieldName) { link_.bind(set, fieldName); }

void FieldImage::showValue()
{
    const dataset::Field* f = link_.field();
    image_ = QImage();
    if (f && link_.hasRow() && !f->isNull())
        image_.loadFromData(f->value().toBytes());
    update();
}

bool FieldImage::canLoad() const
{
    return !readOnlyMode_ && link_.canModify();
}

bool FieldImage::chooseAndLoad()
{
    if (!canLoad() || !chooser_)
        return false;
    const QString path = chooser_(this, filter_);
    return !path.isEmpty() && loadFile(path);
}

bool FieldImage::loadFile(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
        link_.report(dataset::DataError(dataset::DataError::Kind::ConversionFailed,
                                        QStringLiteral("'%1' no es una imagen válida").arg(path),
                                        {link_.fieldName()}));
        return false;
    }
    if (!link_.write([&](dataset::Field& f) { f.setValue(db::Value(bytes)); }))
        return false;
    showValue();
    emit imageLoaded();
    return true;
}

void FieldImage::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (image_.isNull())
        return;
    const QRect area = contentsRect();
    QSize size = image_.size();
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(area.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

void FieldImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    chooseAndLoad();
}

void FieldImage::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (plain && enter && link_.enterMovesFocus()) {
        focusNext(this);
        return;
    }
    if (plain && (enter || event->key() == Qt::Key_Space || event->key() == Qt::Key_Insert)) {
        chooseAndLoad();
        return;
    }
    if (plain && event->key() == Qt::Key_Delete && canLoad()) {
        if (link_.write([](dataset::Field& f) { f.clear(); }))
            showValue();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace editors
