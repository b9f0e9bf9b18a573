#pragma once
// "Consultar/Modificar artículo": one article at a time, loaded by its code
// or one of its barcodes typed in the code box, stepped through with F4 and
// F5 in the order of the last article search (each step stores the article
// first), or found by the start of its description with Ctrl+F. The
// article stays in edit state; F2 stores it. Esc drops the pending changes,
// or closes when there are none.

#include "core/windows/Ventana.h"

#include <QString>

#include <vector>

class FichaArticulo;
class QLabel;
class QLineEdit;
namespace dataset { class RecordSet; }
namespace db { class Value; }

class TFEditararti : public core::Ventana {
    Q_OBJECT
public:
    explicit TFEditararti(Contexto& contexto);

    dataset::RecordSet* CArticulo = nullptr;
    QLineEdit* cajaCodigo() const { return codigo_; }

    static QString advertencia_iva()
    {
        return QStringLiteral("Advertencia. El artículo ya tiene movimientos. Los documentos previos no se actualizarán con este cambio.");
    }
    static QString perdera_datos() { return QStringLiteral("Si sale ahora perderá los datos no grabados, continuar?"); }

    // Opens the article of a code or barcode; false (after its message) when
    // nothing has it.
    bool cargue(const QString& tecleado);
    // Stores the pending changes; false when refused or failed.
    bool grabe();
    bool hay_cambios() const;

protected:
    void onActivated() override;
    bool queryClose() override;

private:
    void abra(const QString& codigo);
    void muevase(bool siguiente);
    void busqueda_rapida();
    void busque_descripcion();
    void escape();
    void abra_detalle(const QString& ruta, bool conGrupo, const QString& tecla);
    void abra_existencias();

    FichaArticulo* ficha_ = nullptr;
    QLineEdit* codigo_ = nullptr;
    QLabel* rotuloRapida_ = nullptr;
    QLineEdit* rapida_ = nullptr;
    QString actual_;
    std::vector<db::Value> foto_;
    bool conMovimientos_ = false;
    bool cerrandoSinPreguntar_ = false;
};
