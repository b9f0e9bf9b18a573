#pragma once
// "Pendientes por documento": the lines one source document still has
// pending for the document being entered, filtered by a warehouse range.

#include "core/windows/Ventana.h"

class QComboBox;
class QLabel;
namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tffaltadoc : public core::Ventana {
    Q_OBJECT
public:
    explicit Tffaltadoc(Contexto& contexto);

    static QString ruta() { return QStringLiteral("pendientes_documento"); }

    dataset::RecordSet* CFaltantes = nullptr;
    QComboBox* desde() const { return desde_; }
    QComboBox* hasta() const { return hasta_; }
    // The filter of the warehouse range, as the record set applies it.
    QString filtro_bodegas() const;

private:
    void lea();

    int origen_ = 0;
    int destino_ = 0;
    int id_ = 0;
    grid::DataGrid* grilla_ = nullptr;
    QComboBox* desde_ = nullptr;
    QComboBox* hasta_ = nullptr;
};
