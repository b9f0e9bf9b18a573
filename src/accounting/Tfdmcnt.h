#pragma once
// The accounting data module: the account check every account box runs,
// the voucher and the pickers' choices.

#include "platform/handover/Slot.h"

#include <QObject>
#include <QString>

struct Contexto;
class Tfdm;
class QWidget;

class Tfdmcnt : public QObject {
    Q_OBJECT
public:
    explicit Tfdmcnt(QObject* parent = nullptr) : QObject(parent) {}

    // The database's answer about a code, as valide_cuenta_c gives it.
    enum class EstadoCuenta {
        Valida = 0,        // exists and can receive postings
        NoExiste = 1,
        Incompleta = 2,    // incomplete or too long
        NivelInferior = 3, // below the minimum level that takes postings
        ConAuxiliares = 4, // has accounts of its own below it
    };
    // Read only; db::Error reaches the caller.
    static EstadoCuenta estado_cuenta(Tfdm& dm, const QString& cuenta);

    // The account check of an account box: true when the account can
    // receive postings. Every other answer is told to the clerk; an absent
    // account may be created on the spot in the new-account window, and
    // counts as valid only when it exists, valid, once that window closes.
    bool valide_cuenta_c(Contexto& contexto, const QString& cuenta, const QWidget* desde = nullptr);

    // The new-account window, opened by the check with the code in
    // cuenta_seleccionada.
    static QString ruta_nueva_cuenta() { return QStringLiteral("nueva_cuenta"); }

    handover::Slot<int> comprobante_actual;
    handover::Slot<QString> cuenta_buscada;
    handover::Slot<QString> cuenta_seleccionada;
    handover::Slot<QString> centro_seleccionado;
    handover::Slot<QString> subcentro_seleccionado;
    handover::Slot<QString> activo_seleccionado;
    handover::Slot<QString> concepto_seleccionado;
    // The interface choice at posting time: the document's type and prefix
    // in, the interface chosen out; and the interface the edit window opens.
    handover::Slot<int> interfaz_tipo;
    handover::Slot<QString> interfaz_prefijo;
    handover::Slot<int> interfaz_seleccionada;
    handover::Slot<int> interfaz_a_modificar;
};
