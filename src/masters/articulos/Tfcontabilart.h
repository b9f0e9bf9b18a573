#pragma once
// "Contabilización artículo": the accounts an article posts to, each an
// account box of the chart, with its withholding rate and base. F5 offers
// the accounts of the article's group or of its VAT rate, as the
// configuration says. F2 stores and closes; a refused or failed save keeps
// the window open.

#include "core/windows/Ventana.h"

#include <QString>

namespace dataset { class RecordSet; }

class Tfcontabilart : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfcontabilart(Contexto& contexto);

    dataset::RecordSet* CContabil = nullptr;
    const QString& articulo() const { return articulo_; }

    static QString pregunta_sugerir()
    {
        return QStringLiteral("Se reemplazaran las cuentas actuales por las del grupo o Tarifa de iva. Continuar?");
    }

private:
    void sugiera();
    bool grabe();
    void cancele();

    QString articulo_;
    QString grupo_;
    QString tarifa_;
};
