#pragma once
// Today's exchange rate of the company's default foreign currency. Opened
// only while that rate is missing; it starts the day's row (the database
// gives it its identifier), or edits it when another workstation stored it
// meanwhile. The focus starts in the rate, the value asked for. F2 checks
// the rate and the date, stores the row and closes; Esc discards and closes.

#include "core/windows/Ventana.h"

#include <QDate>

struct Contexto;
class Tfdm;
namespace dataset { class RecordSet; }
namespace editors { class FieldDateEdit; class FieldLineEdit; }

class Tftasacambiodia : public core::Ventana {
    Q_OBJECT
public:
    explicit Tftasacambiodia(Contexto& contexto);

    // No row of `hoy` for the default foreign currency ("MONEDA
    // PREDETERMINADA EN OPERACIONES CON EL EXTERIOR"). db::Error or a
    // conversion error when it cannot be told.
    static bool falta_tasa_de_hoy(Tfdm& dm, const QDate& hoy = QDate::currentDate());
    static int moneda_predeterminada(Tfdm& dm);
    static QString tasa_no_valida() { return QStringLiteral("La tasa de cambio debe ser mayor que cero."); }

    dataset::RecordSet* CTasa = nullptr;
    dataset::RecordSet* CMonedas = nullptr;

private:
    // The rate is required and above zero; the date passes the shared date
    // check. A refusal leaves the focus on the field refused.
    bool valide();
    void grabe();
    void cancele();

    Contexto& c_;
    editors::FieldDateEdit* fecha_ = nullptr;
    editors::FieldLineEdit* valor_ = nullptr;
};
