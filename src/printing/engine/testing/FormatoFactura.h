#pragma once
// A purchase invoice format as a company would lay it out on letter paper:
// the company and document block, the supplier, 20 lines a page, the
// voucher below them and the totals box on the last page. Written as rows
// of the format tables, for the benchmark and the printed sample.

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QString>

namespace impresion::prueba {

inline void escriba_formato_factura(db::Transaction& tr, const QString& prefijo)
{
    const QString fuente = QStringLiteral("DejaVu Sans");
    db::execute(tr, QStringLiteral("INSERT INTO FORMATOS (TIDO_COD, PREF_PRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, "
                                   "FORM_FONT, FORM_FSIZE) VALUES (21, :P, 20, 'S', 34, :F, 9)"),
                {{QStringLiteral("P"), prefijo}, {QStringLiteral("F"), fuente}});
    struct Dibujo { char tipo; int x, y, lx, ly; const char* texto; int tamano; bool liquida; };
    const Dibujo dibujos[] = {
        {'C', 60, 60, 1380, 250, "", 0, false},
        {'T', 980, 80, 0, 0, "FACTURA DE COMPRA", 13, false},
        {'T', 980, 135, 0, 0, "No.", 0, false},
        {'T', 980, 172, 0, 0, "Fecha:", 0, false},
        {'T', 980, 209, 0, 0, "Vence:", 0, false},
        {'T', 980, 246, 0, 0, "Página:", 0, false},
        {'C', 60, 330, 1380, 175, "", 0, false},
        {'T', 80, 345, 0, 0, "Proveedor:", 0, false},
        {'T', 80, 385, 0, 0, "NIT:", 0, false},
        {'T', 80, 425, 0, 0, "Dirección:", 0, false},
        {'T', 80, 465, 0, 0, "Teléfono:", 0, false},
        {'T', 820, 345, 0, 0, "Factura proveedor:", 0, false},
        {'T', 820, 385, 0, 0, "Bodega:", 0, false},
        {'T', 820, 425, 0, 0, "Ciudad:", 0, false},
        {'T', 820, 465, 0, 0, "Vencimiento (días):", 0, false},
        {'L', 60, 530, 1380, 0, "", 0, false},
        {'L', 60, 578, 1380, 0, "", 0, false},
        {'T', 70, 542, 0, 0, "Item", 0, false},
        {'T', 150, 542, 0, 0, "Código", 0, false},
        {'T', 350, 542, 0, 0, "Descripción", 0, false},
        {'T', 805, 542, 0, 0, "Cantidad", 0, false},
        {'T', 925, 542, 0, 0, "Und", 0, false},
        {'T', 1035, 542, 0, 0, "Precio unit.", 0, false},
        {'T', 1175, 542, 0, 0, "IVA %", 0, false},
        {'T', 1365, 542, 0, 0, "Total", 0, false},
        // Closing: below the last line printed, moved down with the lines.
        {'L', 60, 593, 1380, 0, "", 0, true},
        {'C', 880, 608, 560, 200, "", 0, true},
        {'T', 900, 620, 0, 0, "Subtotal sin impuestos", 0, true},
        {'T', 900, 655, 0, 0, "IVA", 0, true},
        {'T', 900, 690, 0, 0, "Retención en la fuente", 0, true},
        {'T', 900, 725, 0, 0, "Total factura", 0, true},
        {'T', 900, 765, 0, 0, "TOTAL A PAGAR", 10, true},
        {'T', 80, 620, 0, 0, "Son:", 0, true},
        {'T', 80, 708, 0, 0, "Observaciones:", 0, true},
        {'T', 80, 778, 0, 0, "Elaboró:", 0, true},
        // The voucher's place and the signature, on every page.
        {'T', 70, 1560, 0, 0, "Contabilización", 0, false},
        {'L', 60, 1595, 1380, 0, "", 0, false},
        {'L', 80, 1900, 500, 0, "", 0, false},
        {'T', 80, 1910, 0, 0, "Recibido y revisado", 0, false},
    };
    int item = 0;
    for (const Dibujo& d : dibujos)
        db::execute(tr, QStringLiteral("INSERT INTO FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, "
                                       "FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FSIZE, FOLI_LIQUIDA) "
                                       "VALUES (21, :P, :I, :T, :X, :Y, :LX, :LY, :C, :S, :Q)"),
                    {{QStringLiteral("P"), prefijo}, {QStringLiteral("I"), ++item}, {QStringLiteral("T"), QString(QChar(d.tipo))},
                     {QStringLiteral("X"), d.x}, {QStringLiteral("Y"), d.y}, {QStringLiteral("LX"), d.lx},
                     {QStringLiteral("LY"), d.ly}, {QStringLiteral("C"), QString::fromUtf8(d.texto)},
                     {QStringLiteral("S"), d.tamano ? db::Value(d.tamano) : db::Value()},
                     {QStringLiteral("Q"), d.liquida ? "S" : "N"}});
    struct Dato { const char* dato; int x, y, largo; const char* formato; bool repite; bool liquida; int tamano; };
    const Dato datos[] = {
        {"NOMBRE COMPANIA", 80, 80, 60, "", false, false, 13},
        {"NIT COMPANIA", 80, 135, 30, "", false, false, 0},
        {"DIR COMPANIA", 80, 172, 60, "", false, false, 0},
        {"TELS COMPANIA", 80, 209, 60, "", false, false, 0},
        {"PREFIJO", 1100, 135, 4, "", false, false, 0},
        {"NUMERO", 1170, 135, 6, "", false, false, 0},
        {"FECHA", 1100, 172, 10, "", false, false, 0},
        {"VENCE", 1100, 209, 10, "", false, false, 0},
        {"NUMERO PAGINA", 1100, 246, 4, "", false, false, 0},
        {"TERCERO NOMBRE", 250, 345, 40, "", false, false, 0},
        {"NIT", 250, 385, 20, "", false, false, 0},
        {"TERCERO DIRECCION", 250, 425, 40, "", false, false, 0},
        {"TERCERO TELEFONO", 250, 465, 30, "", false, false, 0},
        {"NUMERO PROVEEDOR", 1100, 345, 10, "", false, false, 0},
        {"NOMBRE BODEGA", 1100, 385, 20, "", false, false, 0},
        {"TERCERO CIUDAD", 1100, 425, 20, "", false, false, 0},
        {"DIAS VENCE", 1100, 465, 5, "", false, false, 0},
        {"NUMERO ITEM", 70, 592, 4, "", true, false, 0},
        {"ARTICULO CODIGO", 150, 592, 15, "", true, false, 0},
        {"ARTICULO DESCRIPCION", 350, 592, 32, "", true, false, 0},
        {"CANTIDAD", 905, 592, 0, "2", true, false, 0},
        {"UNIDAD", 920, 592, 8, "", true, false, 0},
        {"PRECIO UNITARIO", 1160, 592, 0, "2", true, false, 0},
        {"IVA ITEM PORCENTAJE", 1240, 592, 0, "0", true, false, 0},
        {"TOTAL ITEM", 1430, 592, 0, "2", true, false, 0},
        {"CUENTA CONTABLE", 70, 1570, 20, "", true, false, 8},
        {"NOMBRE CUENTA CONTABLE", 250, 1570, 40, "", true, false, 8},
        {"DEBITO CONTABLE", 1200, 1570, 0, "2", true, false, 8},
        {"CREDITO CONTABLE", 1430, 1570, 0, "2", true, false, 8},
        {"SUBTOTAL SIN IMPTOS", 1420, 620, 0, "2", false, true, 0},
        {"IVA TOTAL", 1420, 655, 0, "2", false, true, 0},
        {"RETEFUENTE MONTO", 1420, 690, 0, "2", false, true, 0},
        {"TOTAL FACTURA", 1420, 725, 0, "2", false, true, 0},
        {"TOTAL A PAGAR", 1420, 765, 0, "2", false, true, 10},
        {"TOTAL A PAGAR LETRAS", 80, 655, 78, "", false, true, 7},
        {"OBSERVACIONES", 80, 743, 70, "", false, true, 8},
        {"NOMBRE USUARIO", 200, 778, 40, "", false, true, 0},
    };
    item = 0;
    for (const Dato& d : datos)
        db::execute(tr, QStringLiteral("INSERT INTO FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_DATO, DAFO_ITEM, DAFO_IMPRIME, "
                                       "DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FSIZE, "
                                       "DAFO_LIQUIDA, DAFO_POSYVAR) VALUES (21, :P, :D, :I, 'S', :X, :Y, 1, :L, :F, :R, :S, :Q, :Q)"),
                    {{QStringLiteral("P"), prefijo}, {QStringLiteral("D"), QString::fromLatin1(d.dato)},
                     {QStringLiteral("I"), ++item}, {QStringLiteral("X"), d.x}, {QStringLiteral("Y"), d.y},
                     {QStringLiteral("L"), d.largo}, {QStringLiteral("F"), QString::fromLatin1(d.formato)},
                     {QStringLiteral("R"), d.repite ? "S" : "N"},
                     {QStringLiteral("S"), d.tamano ? db::Value(d.tamano) : db::Value()},
                     {QStringLiteral("Q"), d.liquida ? "S" : "N"}});
}

} // namespace impresion::prueba
