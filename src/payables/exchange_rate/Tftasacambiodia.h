#pragma once
// Today's exchange rate of the company's default foreign currency. Opened
// only while that rate is missing; it starts the day's row (the database
// gives it its identifier), or edits it when another workstation stored it
// meanwhile. F2 stores the row and closes; Esc discards and closes.

#include "core/windows/Ventana.h"

#include <QDate>

struct Contexto;
class Tfdm;
namespace dataset { class RecordSet; }

class Tftasacambiodia : public core::Ventana {
    Q_OBJECT
public:
    explicit Tftasacambiodia(Contexto& contexto);

    // No row of `hoy` for the default foreign currency ("MONEDA
    // PREDETERMINADA EN OPERACIONES CON EL EXTERIOR"). db::Error or a
    // conversion error when it cannot be told.
    static bool falta_tasa_de_hoy(Tfdm& dm, const QDate& hoy = QDate::currentDate());
    static int moneda_predeterminada(Tfdm& dm);

    dataset::RecordSet* CTasa = nullptr;
    dataset::RecordSet* CMonedas = nullptr;

private:
    void grabe();
    void cancele();

    Contexto& c_;
};
