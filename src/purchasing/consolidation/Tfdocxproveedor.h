#pragma once
// "Documentos por proveedor": one supplier's documents of a source type that
// still have lines pending for the document being entered. Enter picks one
// (answer Abort, its prefix + number handed over); F4 consolidates the
// marked ones into a request the database fills (answer Ok, the request
// handed over); F8 shows a document's pending lines; Esc cancels.

#include "core/windows/Ventana.h"

#include <QDate>

class QLabel;
namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tfdocxproveedor : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfdocxproveedor(Contexto& contexto);

    static QString ruta() { return QStringLiteral("documentos_proveedor"); }

    dataset::RecordSet* CDocumentos = nullptr;
    grid::DataGrid* grilla() const { return grilla_; }

    void consolide();
    void seleccione();
    void vea_pendientes();

private:
    void lea(const QString& orden);

    int origen_ = 0;
    int destino_ = 0;
    QString nit_;
    QDate fecha_;
    grid::DataGrid* grilla_ = nullptr;
    QLabel* proveedor_ = nullptr;
};
