#pragma once
// What the new-format and the modification windows share: the header boxes
// of the format, the grid of its data items and the grid of its drawing
// items with their navigators, the "Gráfico" box of a picture item, and the
// save and cancel keys. Each window adds how it opens and its own keys.

#include "core/windows/Ventana.h"
#include "printing/formats/RegistrosFormato.h"

#include <QStringList>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QGridLayout;
class QLabel;
class QVBoxLayout;
namespace editors { class FieldCheckBox; class FieldImage; class FieldLineEdit; class FieldLookupCombo; class Navigator; }
namespace grid { class DataGrid; }

class EdicionFormato : public core::Ventana {
    Q_OBJECT
public:
    RegistrosFormato registros;

    editors::FieldLookupCombo* Documento = nullptr;
    editors::FieldLookupCombo* Prefijo = nullptr;
    editors::FieldLookupCombo* Impresora = nullptr;
    editors::FieldLineEdit* NroItems = nullptr;
    editors::FieldCheckBox* Paginas = nullptr;
    editors::FieldLineEdit* Entrelinea = nullptr;
    editors::FieldLookupCombo* Fuente = nullptr;
    editors::FieldLineEdit* Tamano = nullptr;
    editors::FieldLineEdit* Ancho = nullptr;
    editors::FieldLineEdit* Alto = nullptr;
    grid::DataGrid* GrillaDatos = nullptr;
    grid::DataGrid* GrillaLineas = nullptr;
    editors::Navigator* NavegadorDatos = nullptr;
    editors::Navigator* NavegadorLineas = nullptr;
    QGroupBox* Grafico = nullptr;
    editors::FieldImage* Imagen = nullptr;

    // The installed printers and the fonts the items may take; a test may
    // replace the file dialog of the "Gráfico" box.
    const QStringList& impresoras() const { return impresoras_; }
    const QStringList& fuentes() const { return fuentes_; }
    using ElectorArchivo = std::function<QString(QWidget*, const QString& filtro)>;
    void setElectorArchivo(ElectorArchivo elector) { elector_ = std::move(elector); }

    // Loads a bitmap file into the current picture item; false (after a
    // message) when the file is not a bitmap.
    bool cargue_grafico(const QString& archivo);
    void muestre_grafico();

    static QString no_es_mapa_de_bits(const QString& archivo)
    {
        return QStringLiteral("El archivo ") + archivo + QStringLiteral(" no es un mapa de bits.");
    }

protected:
    EdicionFormato(Contexto& contexto, const QString& tituloLineas);

    // Writes what is pending and applies the format; false when refused.
    bool aplique();
    void grabe();
    void cancele();
    // The printer box offers the installed printers, and the stored one
    // when it is not installed here, so that a modification keeps it; an
    // empty one shows none chosen.
    void ofrezca_impresoras(const QString& guardada);

    QGridLayout* encabezado() const { return encabezado_; }
    QVBoxLayout* pieDatos() const { return pieDatos_; }
    QVBoxLayout* pieLineas() const { return pieLineas_; }
    QHBoxLayout* botones() const { return botones_; }

private:
    void cree_encabezado();
    grid::DataGrid* cree_grilla(dataset::RecordSet& registros, editors::Navigator*& navegador);
    void columnas_datos();
    void columnas_lineas();
    void pida_grafico();

    Contexto& c_;
    QStringList impresoras_;
    QStringList fuentes_;
    ElectorArchivo elector_;
    QGridLayout* encabezado_ = nullptr;
    QVBoxLayout* pieDatos_ = nullptr;
    QVBoxLayout* pieLineas_ = nullptr;
    QHBoxLayout* botones_ = nullptr;
};
