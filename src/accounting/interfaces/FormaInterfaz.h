#pragma once
// The boxes of one accounting interface and its extra accounts, shared by
// the new and the edit windows. A source box set to "K" opens its fixed
// account; any other source empties and closes it. The interface and its
// extra accounts are stored together, in one transaction.

#include "core/windows/Ventana.h"

#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class FormaInterfaz : public core::Ventana {
    Q_OBJECT
public:
    // `interfaz` 0: a new interface.
    FormaInterfaz(Contexto& contexto, const QString& titulo, QSize tamano, int interfaz);

    // A concept whose account may come from the article, the supplier or
    // the fixed account of the interface.
    struct Origen {
        const char* campo;        // INCO_INVEN ...
        const char* cuenta;       // INCO_CTAINVEN ...
        QComboBox* caja = nullptr;
        QLineEdit* fija = nullptr;
    };

    dataset::RecordSet* CInterfaz = nullptr;
    dataset::RecordSet* CCuentas = nullptr;
    grid::DataGrid* GCuentas = nullptr;
    QComboBox* Documento = nullptr;
    QComboBox* Prefijo = nullptr;
    QLineEdit* Nombre = nullptr;
    QComboBox* Comprobante = nullptr;
    QComboBox* PrefijoConta = nullptr;
    QCheckBox* Confirmar = nullptr;
    QComboBox* Centro = nullptr;
    QLineEdit* Extra = nullptr;
    QLineEdit* Descuento = nullptr;
    QLineEdit* Adicional = nullptr;
    std::vector<Origen> origenes;

    Origen* origen(const char* campo);
    // Stores the interface and its extra accounts; false when refused (told).
    bool grabe();

protected:
    // The edit window changes only the type when a type is chosen; the new
    // one also takes the type's first prefix.
    bool toma_primer_prefijo_ = true;

private:
    void cargue_prefijos(int tipo, const QString& elegido);
    void cargue_prefijos_conta(const QString& tipo, const QString& elegido);
    void al_cambiar_origen(Origen& o, bool por_el_usuario);
    void muestre();
    void pase_a_registro();
    void cancele();

    int siguiente_item_ = 1;
};

class Tfnvainterfaz : public FormaInterfaz {
    Q_OBJECT
public:
    explicit Tfnvainterfaz(Contexto& contexto);
};

class Tfmodinterfaz : public FormaInterfaz {
    Q_OBJECT
public:
    explicit Tfmodinterfaz(Contexto& contexto);
};
