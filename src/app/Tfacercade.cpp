#include "app/Tfacercade.h"

#include "NorvaleRevision.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

Tfacercade::Tfacercade(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Acerca de"));
    setFixedSize(365, 202);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.center() - rect().center());
    }
}

void Tfacercade::muestre()
{
    show();
    repaint();
}

void Tfacercade::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (mostrado_)
        return;
    mostrado_ = true;
    QTimer::singleShot(0, this, [this] { QTimer::singleShot(1000, this, &QWidget::close); });
}

void Tfacercade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient fondo(0, 0, 0, height());
    fondo.setColorAt(0, QColor(24, 62, 112));
    fondo.setColorAt(1, QColor(10, 28, 56));
    p.fillRect(rect(), fondo);
    p.setPen(QColor(230, 236, 245));
    QFont titulo = font();
    titulo.setPointSize(26);
    titulo.setBold(true);
    p.setFont(titulo);
    p.drawText(QRect(0, 30, width(), 50), Qt::AlignCenter, QStringLiteral("Norvale"));
    QFont sub = font();
    sub.setPointSize(14);
    p.setFont(sub);
    p.drawText(QRect(0, 82, width(), 30), Qt::AlignCenter, QStringLiteral("Compras"));
    QFont pie = font();
    pie.setPointSize(8);
    p.setFont(pie);
    p.setPen(QColor(170, 186, 210));
    p.drawText(QRect(12, height() - 44, width() - 24, 16), Qt::AlignLeft,
               QStringLiteral("Cotizaciones, órdenes, remisiones, facturas y devoluciones"));
    p.drawText(QRect(12, height() - 24, width() - 24, 16), Qt::AlignLeft,
               QStringLiteral("Revisión ") + QStringLiteral(NORVALE_REVISION));
    p.setPen(QColor(90, 120, 170));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

QIcon Tfacercade::icono()
{
    QIcon icono;
    for (int lado : {16, 24, 32, 48}) {
        QPixmap marca(lado, lado);
        marca.fill(Qt::transparent);
        QPainter p(&marca);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fondo(0, 0, 0, lado);
        fondo.setColorAt(0, QColor(24, 62, 112));
        fondo.setColorAt(1, QColor(10, 28, 56));
        p.setPen(Qt::NoPen);
        p.setBrush(fondo);
        p.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        QFont letra;
        letra.setBold(true);
        letra.setPixelSize(lado * 3 / 4);
        p.setFont(letra);
        p.setPen(QColor(230, 236, 245));
        p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("N"));
        p.end();
        icono.addPixmap(marca);
    }
    return icono;
}
