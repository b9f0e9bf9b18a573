#include "accounting/CajaCuenta.h"

#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/windows/AbridorVentanas.h"

#include <QEvent>
#include <QPointer>
#include <QLineEdit>
#include <QTimer>

CajaCuenta::CajaCuenta(Contexto& contexto, QLineEdit& caja) : QObject(&caja), contexto_(contexto), caja_(caja)
{
    caja_.installEventFilter(this);
    // editingFinished comes on Enter and when the box is left.
    connect(&caja_, &QLineEdit::editingFinished, this, &CajaCuenta::al_terminar);
}

bool CajaCuenta::elija(const QString& filtro)
{
    const QPointer<QLineEdit> caja(&caja_);
    contexto_.dmcnt.cuenta_buscada.put(filtro.trimmed());
    ocupada_ = true;
    const auto elegida = contexto_.ventanas().elija(ruta_picker(), contexto_.dmcnt.cuenta_seleccionada, caja_.window());
    contexto_.dmcnt.cuenta_buscada.clear();
    if (!caja)
        return false;
    ocupada_ = false;
    if (!elegida || elegida->isEmpty()) {
        // Nothing chosen: the "?" text is not an account.
        if (caja_.text().startsWith(QLatin1Char('?')))
            caja_.setText(ultima_valida_);
        return false;
    }
    caja_.setText(*elegida);
    ultima_valida_ = *elegida;
    emit cuentaAceptada(*elegida);
    return true;
}

bool CajaCuenta::valide()
{
    const QString cuenta = caja_.text().trimmed();
    if (cuenta.isEmpty())
        return vacia_valida_;
    if (cuenta.startsWith(QLatin1Char('?')))
        return false;
    if (cuenta == ultima_valida_)
        return true;
    ocupada_ = true;
    const bool valida = contexto_.dmcnt.valide_cuenta_c(contexto_, cuenta, caja_.window());
    ocupada_ = false;
    if (valida)
        ultima_valida_ = cuenta;
    return valida;
}

void CajaCuenta::al_terminar()
{
    if (ocupada_ || caja_.isReadOnly())
        return;
    const QString texto = caja_.text().trimmed();
    if (texto.startsWith(QLatin1Char('?'))) {
        elija(texto.mid(1));
        return;
    }
    if (texto.isEmpty() || texto == ultima_valida_)
        return;
    if (valide()) {
        emit cuentaAceptada(texto);
        return;
    }
    // Back into the box once the focus change that ended the edit is over.
    QTimer::singleShot(0, &caja_, [this] {
        caja_.setFocus(Qt::OtherFocusReason);
        caja_.selectAll();
    });
}

bool CajaCuenta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == &caja_ && evento->type() == QEvent::MouseButtonDblClick && !caja_.isReadOnly() && !ocupada_) {
        QString filtro = caja_.text().trimmed();
        if (filtro.startsWith(QLatin1Char('?')))
            filtro = filtro.mid(1);
        elija(filtro);
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

CajaCuenta* conecte_caja_cuenta(Contexto& contexto, QLineEdit& caja) { return new CajaCuenta(contexto, caja); }
