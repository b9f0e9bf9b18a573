#pragma once
// Calls of the company database's stored procedures from the module. Each
// call runs in its own short transaction, committed as soon as the procedure
// returns, so what the procedure did (a generator step, rows it wrote) holds
// whatever the caller does next. A failure reaches the caller as db::Error,
// for the shared error handler; nothing is committed then.

#include "platform/db/Row.h"
#include "platform/db/Value.h"

#include <QString>

#include <optional>
#include <vector>

namespace db { class Database; }

namespace core {

// Executable procedure: its output parameters, read by name.
db::Row ejecute_procedimiento(db::Database& compania, const QString& nombre,
                              const std::vector<db::Value>& entradas = {});

// Selectable procedure: every row it returns, fetched before the commit.
std::vector<db::Row> consulte_procedimiento(db::Database& compania, const QString& nombre,
                                            const std::vector<db::Value>& entradas = {});

// What a fresh identifier is for; each has its own procedure and sequence.
enum class TipoIdentificador {
    Compras,     // FACTURAS_COMPRA.FACO_ID, type 21
    RemiProv,    // REMISION_PROVEEDOR.REPR_ID, type 22
    OrdenComp,   // ORDENES_COMPRA.ORDC_ID, type 23
    DevolProv,   // DEVOLUCIONES_COMPRAS.DVCO_ID, type 24
    CotiComp,    // COTIZACION_PROVEEDOR.COPR_ID, type 25
    ApliProv,    // APLICACION_PROVEDOR.APPR_ID, type 53
    Egreso,      // EGRESOS.EGRE_ID, type 62
    InterCompra, // INTERFAZ_COMPRAS.INCO_ID
    Cons,        // CONSOLIDE_FALTANTES.CEFA_ID (and CONSOLIDADO_FALTANTES.COFA_ID)
};

inline constexpr TipoIdentificador todos_los_identificadores[] = {
    TipoIdentificador::Compras,   TipoIdentificador::RemiProv, TipoIdentificador::OrdenComp,
    TipoIdentificador::DevolProv, TipoIdentificador::CotiComp, TipoIdentificador::ApliProv,
    TipoIdentificador::Egreso,    TipoIdentificador::InterCompra, TipoIdentificador::Cons,
};

QString procedimiento_identificador(TipoIdentificador tipo); // "CAMBIE_ID_COMPRAS" ...

// The identifier kind of a numbered document type (21 to 25, 53, 62); none
// for any other type.
std::optional<TipoIdentificador> identificador_del_tipo(int tido_cod);

// A fresh identifier, never handed out before and above every stored one;
// never 0, which marks a document still being entered. db::Error when the
// procedure fails or does not return a positive ID.
int cambie_id(db::Database& compania, TipoIdentificador tipo);

inline int cambie_id_compras(db::Database& c) { return cambie_id(c, TipoIdentificador::Compras); }
inline int cambie_id_remiprov(db::Database& c) { return cambie_id(c, TipoIdentificador::RemiProv); }
inline int cambie_id_ordencomp(db::Database& c) { return cambie_id(c, TipoIdentificador::OrdenComp); }
inline int cambie_id_devolprov(db::Database& c) { return cambie_id(c, TipoIdentificador::DevolProv); }
inline int cambie_id_coticomp(db::Database& c) { return cambie_id(c, TipoIdentificador::CotiComp); }
inline int cambie_id_apliprov(db::Database& c) { return cambie_id(c, TipoIdentificador::ApliProv); }
inline int cambie_id_egreso(db::Database& c) { return cambie_id(c, TipoIdentificador::Egreso); }
inline int cambie_id_intercompra(db::Database& c) { return cambie_id(c, TipoIdentificador::InterCompra); }
inline int cambie_id_cons(db::Database& c) { return cambie_id(c, TipoIdentificador::Cons); }

} // namespace core
