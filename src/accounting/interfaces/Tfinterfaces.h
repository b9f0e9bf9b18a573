#pragma once
// "Interfaces compras": the accounting interfaces of the purchase documents.
// New, modify, delete, and copy to another prefix of the same document type
// (the interface and its extra accounts, in one transaction).

#include "core/windows/Ventana.h"

class QComboBox;
class QWidget;
namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tfinterfaces : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfinterfaces(Contexto& contexto);

    static QString pregunta_borrar(const QString& nombre)
    {
        return QStringLiteral("Esta seguro de borrar la interface ") + nombre + QStringLiteral("?");
    }

    dataset::RecordSet* CInterfaces = nullptr;
    grid::DataGrid* Grilla = nullptr;
    QWidget* PanelCopia = nullptr;
    QComboBox* NuevoPrefijo = nullptr;

    // The copy of the current interface to `prefijo`; its identifier.
    int copie(const QString& prefijo);

protected:
    void onActivated() override;

private:
    void refresque();
    void modifique();
    void borre();
    void muestre_copia();
    void escape();
    int actual() const;
};
