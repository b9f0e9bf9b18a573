#pragma once
// "Formatos de impresión": the print formats of the purchasing documents,
// to create, change, delete or copy to another prefix of the same type.
// The list is read again each time the window becomes active.

#include "core/windows/Ventana.h"

class QFrame;
class QListWidget;
namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tfformatos : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfformatos(Contexto& contexto);

    dataset::RecordSet* CFormatos = nullptr;
    grid::DataGrid* Grilla = nullptr;
    QFrame* PanelCopia = nullptr;
    QListWidget* NuevoPrefijo = nullptr;

    static QString pregunta_borrar(const QString& tipo, const QString& prefijo)
    {
        return QStringLiteral("Esta seguro de borrar el formato de ") + tipo + QStringLiteral(" ") + prefijo
            + QStringLiteral("?");
    }

    void lea();
    void nuevo();
    void modifique();
    void borre();
    void muestre_copia();
    void copie();
    void cancele_copia();

protected:
    void onActivated() override;

private:
    int tipo_actual() const;

    Contexto& c_;
};
