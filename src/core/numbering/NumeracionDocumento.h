#pragma once
// How a document entry window numbers its document: the prefixes offered to
// the clerk (those of the user's branch, or all when the user has none), the
// number proposed when a prefix is chosen, the check when the number
// changes, and the one rule at saving. The window keeps only the widgets:
// it shows prefijos() in its prefix box and reacts to the hooks.
//
// The handlers of the document's prefix and number fields are installed
// here (by nuevo_documento); a window that needs more on those fields uses
// the hooks.

#include "core/numbering/Numeracion.h"

#include <QString>

#include <functional>

class QObject;
namespace db { class Database; }
namespace dataset { class RecordSet; class Field; }
namespace widgets { class MessageService; }

namespace core::numeracion {

class NumeracionDocumento {
public:
    struct Campos {
        QString prefijo = QStringLiteral("PREF_PRE");
        QString numero;        // the document's _NUMERO column
        QString iva_incluido;  // taxes-included flag; empty when the document has none
    };

    // `dueno` owns the prefix set (the window, so that its error handlers
    // are installed with the window's); `titulo` is the window's caption.
    NumeracionDocumento(Numeracion& numeracion, widgets::MessageService& mensajes,
                        std::function<db::Database*()> compania, int sucursal, int tipo,
                        dataset::RecordSet& documento, Campos campos, QString titulo, QObject* dueno);

    // PREF_PRE, PREF_ACTUAL, PREF_IVAINC, PREF_AUTO, SUCU_ID of the active
    // prefixes offered; open after abra_prefijos().
    dataset::RecordSet& prefijos() const { return *prefijos_; }
    // Reads the prefixes; with none, makes sure the type's default prefix
    // exists and is active, and reads them again (for a user bound to a
    // branch the default prefix, which has none, still is not offered).
    void abra_prefijos();
    // The prefix box is enabled only with a choice to make.
    bool prefijo_elegible() const;

    // A new blank document (inserted by the window) takes the current prefix
    // row, which proposes its number. From here on the document's prefix and
    // number fields run cambio_prefijo and cambio_numero.
    void nuevo_documento();
    // What the prefix and number fields' handlers run.
    void cambio_prefijo();
    void cambio_numero();
    bool numero_editable() const { return editable_; }

    // Before the save: false, after telling the clerk, when the document
    // has no number (empty, or "000000" after the clerk declined a number).
    bool puede_grabar();
    // After a successful save: the prefixes as the database now holds them,
    // positioned on the prefix just used, for the next new document.
    void despues_de_grabar();

    // Hooks for the window.
    std::function<void(bool editable)> alCambiarEditable; // number box read-only when false
    std::function<void()> alConsultar;       // the clerk asked to see the stored document: its identifier is in its slot
    std::function<void()> alEnfocarNumero;   // the number box gets the focus
    std::function<void(const QString& prefijo)> alCambiarPrefijo; // after the proposal (accounting interface check)

    static QString sin_numero() { return QStringLiteral("Debe indicar el número del documento."); }

private:
    void enlace_campos();
    QString prefijo() const;
    QString actual_del_prefijo(const QString& prefijo) const;
    void ponga_editable(bool editable);

    Numeracion& numeracion_;
    widgets::MessageService& mensajes_;
    int sucursal_;
    int tipo_;
    dataset::RecordSet& documento_;
    Campos campos_;
    QString titulo_;
    dataset::RecordSet* prefijos_;
    bool editable_ = true;
    bool revisando_ = false;
    bool campos_enlazados_ = false;
};

} // namespace core::numeracion
