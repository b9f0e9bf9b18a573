#pragma once
// The print engine every document print window drives: it lays a company's
// print format over the rows of one document (one row per line, the header
// repeated) and the lines of its accounting voucher, page by page. What a
// data item prints comes from the vocabulary (Vocabulario.h); the engine
// knows no document of its own.
//
// Page state: the page number, the document lines printed on the current
// page and the voucher row. A format with no line count (or, for the
// voucher, one of 1 or less) fits nothing on a page: the section then ends
// without breaking pages, and the closing pass follows.

#include "printing/engine/Formato.h"

#include "platform/amount/Amount.h"
#include "platform/db/Row.h"
#include "platform/report/Document.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class Tfdm;
namespace report { class PrintJob; }

namespace impresion {

// The workstation's currency form: what goes before and after the number.
struct FormaMoneda {
    QString antes;
    QString despues;
    static FormaMoneda del_sistema();
};

// Features of other areas' print windows; the purchasing windows keep the
// defaults.
struct OpcionesImpresion {
    // Zero amounts and quantities print ("0.00"); off, a zero prints nothing.
    bool valores_cero = true;
    // The window stays open after a job so that F2 prints another copy.
    bool esperar_copias = false;
    // After each job the window runs the copy counter procedure.
    bool contar_copias = false;
};

struct DocumentoImpresion {
    QChar letra;             // the vocabulary's document letter
    int tipo = 0;            // document type code, for the audit values
    int identificador = 0;
    bool anulado = false;
    std::vector<db::Row> filas;
    std::vector<db::Row> comprobante;
    bool con_comprobante = false;
    QString titulo;          // the job's title
};

struct EntornoImpresion {
    explicit EntornoImpresion(Tfdm& modulo) : dm(modulo) {}
    Tfdm& dm;
    bool vista_previa = false;   // "PREVISUALIZAR IMPRESION DE DOCUMENTOS" is "SI"
    QImage sello_anulado;        // the install folder's stamp; null when missing
    FormaMoneda moneda = FormaMoneda::del_sistema();
    OpcionesImpresion opciones;
};

// Horizontal and vertical page units per format unit: the page's size over
// 1500 and 2000, rounded half to even to four decimals.
Amount escala(double medida_pagina, int unidades_formato);

class MotorImpresion {
public:
    MotorImpresion(EntornoImpresion& entorno, const Formato& formato, const DocumentoImpresion& documento);
    ~MotorImpresion();

    // The job's preparation (printer, paper, title) and output (the pages).
    void prepare(report::PrintJob& job);
    void componga(report::PrintJob& job);
    // A job with both steps, run.
    report::Document imprima();
    // The installed printer the preparation chose; -1 the default one.
    int impresora() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

} // namespace impresion
