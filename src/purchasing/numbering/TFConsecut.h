#pragma once
// The numbering series of the purchasing document types: for the type chosen
// at the top, its prefixes with the number each proposes next, whether that
// number is automatic, taxes included, the cost centre and sub-centre, the
// voucher type, the branch and whether the prefix is offered. F2 stores every
// change of every type in one transaction and closes; Esc discards them.

#include "core/windows/Ventana.h"

#include <QString>
#include <QStringList>

struct Contexto;
namespace dataset { class RecordSet; }
namespace editors { class FieldLookupCombo; class Navigator; }
namespace grid { class DataGrid; }

class TFConsecut : public core::Ventana {
    Q_OBJECT
public:
    explicit TFConsecut(Contexto& contexto);

    dataset::RecordSet* CTipos = nullptr;
    dataset::RecordSet* CPrefijos = nullptr;
    dataset::RecordSet* CProyectos = nullptr;
    dataset::RecordSet* CCentros = nullptr;
    dataset::RecordSet* CTipoComp = nullptr;
    dataset::RecordSet* CSucursales = nullptr;
    editors::FieldLookupCombo* Documento = nullptr;
    grid::DataGrid* Grilla = nullptr;
    editors::Navigator* Navegador = nullptr;

    int tipo() const { return tipo_; }
    // The sub-centres offered in the "Subc" column: those of the project of
    // the row last shown with one.
    const QStringList& subcentros() const { return subcentros_; }

    static QString pregunta_borrar(const QString& prefijo)
    {
        return QStringLiteral("Esta seguro de borrar el prefijo ") + prefijo + QStringLiteral("?");
    }
    static QString actual_no_valido() { return QStringLiteral("El número actual solo puede tener dígitos."); }

private:
    void elija_tipo();
    void cargue_subcentros(const QString& proyecto);
    void recuerde_actual();
    void muestre_todas_las_columnas();
    bool confirme_borrado();
    void grabe();
    void borre();
    void cancele();

    Contexto& c_;
    int tipo_ = 0;
    QStringList subcentros_;
    QString actualPrevio_;
    bool corrigiendo_ = false;
};
